#include "gameplay/balls/CharacterTemplates.h"

#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TrailRenderer.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/GameLayout.h"

namespace qb {

namespace {

using engine::Color;

/// A look: the ball picture (1..10) and the colour of its trail.
struct BallLook {
  int picture;
  unsigned trail;
};
constexpr BallLook kStripe{1, 0xffc23a}, kTwoStripes{2, 0x2ec4b6}, kFlame{3, 0xff7a2f}, kGem{4, 0xc77dff},
    kRings{5, 0x4895ef}, kStar{6, 0xffd166}, kSquare{7, 0x80ed99}, kIce{8, 0xbde0fe}, kCross{9, 0x5aa9ff},
    kSpin{10, 0x4cc9f0};

/// The catalogue's ten balls wear their own pictures; the four kinds without a catalogue row borrow ones
/// that fit their patterns (a pair, a widening fan, five and three cycling looks).
std::vector<BallLook> LooksOf(CharacterID id) {
  switch (id) {
    case CharacterID::Character_001:
      return {kStripe};
    case CharacterID::Character_002:
      return {kTwoStripes};
    case CharacterID::Character_003:
      return {kFlame};
    case CharacterID::Character_004:
      return {kGem};
    case CharacterID::Character_005:
      return {kRings};
    case CharacterID::Character_006:
      return {kStar};
    case CharacterID::Character_007:
      return {kSquare};
    case CharacterID::Character_008:
      return {kIce};
    case CharacterID::Character_009:
      return {kCross};
    case CharacterID::Character_010:
      return {kSpin};
    case CharacterID::Character_011:
      return {kTwoStripes};
    case CharacterID::Character_012:
      return {kRings};
    case CharacterID::Character_013:
      return {kFlame, kStripe, kSquare, kRings, kGem};
    case CharacterID::Character_014:
      return {kSpin, kIce, kCross};
    default:
      return {kStripe};
  }
}

engine::GameObject* BuildBall(CharacterID id, const std::string& name, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(name, parent);
  root->SetLayer(Layer::Ball);
  root->SetTag(std::string(Tag::Ball));
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetKinematic(true);
  root->AddComponent<engine::CircleCollider2D>()->SetRadius(layout::BALL_RADIUS);
  const std::vector<BallLook> looks = LooksOf(id);
  const Color base = Color::Hex(looks.front().trail);
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  trail->startWidth = layout::BALL_RADIUS * 1.6f;
  trail->time = 0.15f;
  trail->startColor = {base.r, base.g, base.b, 0.45f};
  trail->endColor = {base.r, base.g, base.b, 0.0f};
  trail->sortingOrder = layout::SORT_BALL - 1;
  trail->emitting = false;
  // One picture per look child; the ball components switch the children, nothing runs per frame here.
  const engine::Vec2 size{layout::BALL_PICTURE_SIZE, layout::BALL_PICTURE_SIZE};
  for (std::size_t i = 0; i < looks.size(); ++i) {
    auto* look = engine::GameObject::Create("Look" + std::to_string(i), root);
    auto* picture = look->AddComponent<engine::SpriteRenderer>(art::Ball(looks[i].picture), size);
    picture->sortingOrder = layout::SORT_BALL;
    look->SetActive(i == 0);
  }
  return root;
}

}  // namespace

void RegisterCharacterTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  for (int k = static_cast<int>(CharacterID::Character_001); k <= static_cast<int>(CharacterID::Character_014); ++k) {
    const auto id = static_cast<CharacterID>(k);
    const std::string path = CharacterFactory::TemplatePath(id);
    if (prefabs.Has(path)) continue;
    const std::string name = path.substr(std::string(CharacterFactory::TEMPLATE_FOLDER).size());
    prefabs.Register(path, [id, name](engine::GameObject* parent) { return BuildBall(id, name, parent); });
  }
}

}  // namespace qb
