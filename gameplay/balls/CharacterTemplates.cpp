/*
 * Builds the ball templates in code and registers them under the paths that CharacterFactory
 * spawns from. RegisterCharacterTemplates stores one builder per path; when a builder runs,
 * BuildBall makes the body, collider and trail and adds one child per entry from LooksOf. The
 * templates carry no ball component, since the factory adds the one that suits the use.
 */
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

/// A look: the ball picture and the colour of its trail.
struct BallLook {
  std::string picture;
  // Given to Color::Hex. BuildBall reads this from the first look only, so a ball with cycling
  // looks keeps one trail colour.
  unsigned trail;
};
BallLook KindLook(int kind, unsigned trail) { return {art::Ball(kind), trail}; }
BallLook KindLook(int kind, int index, unsigned trail) { return {art::BallLook(kind, index), trail}; }

/// Every kind wears its own pictures; the kinds without a shop row too (a pair of orbs, a widening fan,
/// five and three cycling looks).
std::vector<BallLook> LooksOf(CharacterID id) {
  // Each branch returns at least one look, which BuildBall relies on when it takes the front
  // entry. The order matters too: an entry's position becomes its child index, and that is the
  // number CharacterVarious shows it by. Kinds 13 and 14 must therefore list five and three looks,
  // the counts their components are constructed with.
  switch (id) {
    case CharacterID::Character_002:
      return {KindLook(2, 0x2ec4b6)};
    case CharacterID::Character_003:
      return {KindLook(3, 0xff7a2f)};
    case CharacterID::Character_004:
      return {KindLook(4, 0xc77dff)};
    case CharacterID::Character_005:
      return {KindLook(5, 0x4895ef)};
    case CharacterID::Character_006:
      return {KindLook(6, 0xffd166)};
    case CharacterID::Character_007:
      return {KindLook(7, 0x80ed99)};
    case CharacterID::Character_008:
      return {KindLook(8, 0xbde0fe)};
    case CharacterID::Character_009:
      return {KindLook(9, 0x5aa9ff)};
    case CharacterID::Character_010:
      return {KindLook(10, 0x4cc9f0)};
    case CharacterID::Character_011:
      return {KindLook(11, 0xff6f9f)};
    case CharacterID::Character_012:
      return {KindLook(12, 0xa8dc32)};
    case CharacterID::Character_013:
      return {KindLook(13, 0, 0xff5a4a), KindLook(13, 1, 0xff9a2a), KindLook(13, 2, 0xf5d21e),
              KindLook(13, 3, 0x3fd46a), KindLook(13, 4, 0x4f7bf5)};
    case CharacterID::Character_014:
      return {KindLook(14, 0, 0xa35cf0), KindLook(14, 1, 0xf04fb8), KindLook(14, 2, 0x2fd0e0)};
    // Character_001 and any kind not named above get the first picture.
    default:
      return {KindLook(1, 0xffc23a)};
  }
}

engine::GameObject* BuildBall(CharacterID id, const std::string& name, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(name, parent);
  root->SetLayer(Layer::Ball);
  // A starting value; the factory sets the tag again on each object it hands out, as Ball or
  // Ball_Item.
  root->SetTag(std::string(Tag::Ball));
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetKinematic(true);
  root->AddComponent<engine::CircleCollider2D>()->SetRadius(layout::BALL_RADIUS);
  const std::vector<BallLook> looks = LooksOf(id);
  const Color base = Color::Hex(looks.front().trail);
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  // The trail starts at 0.8 of the ball's diameter, fades from 0.45 opacity to nothing and is
  // drawn one step behind the ball.
  trail->startWidth = layout::BALL_RADIUS * 1.6f;
  trail->time = 0.15f;
  trail->startColor = {base.r, base.g, base.b, 0.45f};
  trail->endColor = {base.r, base.g, base.b, 0.0f};
  trail->sortingOrder = layout::SORT_BALL - 1;
  // Off until a component switches it on, as CharacterItem::Get does when a pick-up starts to
  // fall.
  trail->emitting = false;
  // One picture per look child; the ball components switch the children, nothing runs per frame here.
  const engine::Vec2 size{layout::BALL_PICTURE_SIZE, layout::BALL_PICTURE_SIZE};
  for (std::size_t i = 0; i < looks.size(); ++i) {
    auto* look = engine::GameObject::Create("Look" + std::to_string(i), root);
    auto* picture = look->AddComponent<engine::SpriteRenderer>(looks[i].picture, size);
    picture->sortingOrder = layout::SORT_BALL;
    // Only the first look is visible on a new object, matching what CharacterItem::Start and
    // CharacterVarious::Init show.
    look->SetActive(i == 0);
  }
  return root;
}

}  // namespace

void RegisterCharacterTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  // Walks the kinds by number, both ends included, so the enumerators between them must follow one
  // another without gaps.
  for (int k = static_cast<int>(CharacterID::Character_001); k <= static_cast<int>(CharacterID::Character_014); ++k) {
    const auto id = static_cast<CharacterID>(k);
    const std::string path = CharacterFactory::TemplatePath(id);
    // A second call, or a kind whose ObjectName was already used by an earlier one, keeps the
    // first registration.
    if (prefabs.Has(path)) continue;
    // Drops the folder to get the object's name: "Prefabs/Characters/Character_013" becomes
    // "Character_013".
    const std::string name = path.substr(std::string(CharacterFactory::TEMPLATE_FOLDER).size());
    // Both values are captured by copy because the builder runs after this loop has ended.
    prefabs.Register(path, [id, name](engine::GameObject* parent) { return BuildBall(id, name, parent); });
  }
}

}  // namespace qb
