#include "gameplay/balls/CharacterTemplates.h"

#include <array>
#include <string>

#include "core/Constants.h"
#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TrailRenderer.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/scene/GameLayout.h"
#include "gameplay/scene/WorldShapes.h"

namespace qb {

namespace {

using engine::Color;

constexpr std::array<unsigned, 15> kColours{0xffffff, 0xffffff, 0xffd166, 0x06d6a0, 0xef476f,
                                            0x4cc9f0, 0x4895ef, 0x80ed99, 0x3a86ff, 0x90e0ef,
                                            0x00b4d8, 0xf4a261, 0xe76f51, 0xc77dff, 0xff9f1c};
constexpr std::array<unsigned, 5> kCycle{0xff595e, 0xffca3a, 0x8ac926, 0x1982c4, 0x6a4c93};

int LookCount(CharacterID id) {
  if (id == CharacterID::Character_013) return 5;
  if (id == CharacterID::Character_014) return 3;
  return 1;
}

engine::GameObject* BuildBall(CharacterID id, const std::string& name, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(name, parent);
  root->SetLayer(Layer::Ball);
  root->SetTag(std::string(Tag::Ball));
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetKinematic(true);
  root->AddComponent<engine::CircleCollider2D>()->SetRadius(layout::BALL_RADIUS);
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  const Color base = Color::Hex(kColours[static_cast<std::size_t>(id)]);
  trail->startWidth = layout::BALL_RADIUS * 1.6f;
  trail->time = 0.15f;
  trail->startColor = {base.r, base.g, base.b, 0.45f};
  trail->endColor = {base.r, base.g, base.b, 0.0f};
  trail->sortingOrder = layout::SORT_BALL - 1;
  trail->emitting = false;
  const int looks = LookCount(id);
  for (int i = 0; i < looks; ++i) {
    auto* look = engine::GameObject::Create("Look" + std::to_string(i), root);
    const Color c = looks > 1 ? Color::Hex(kCycle[static_cast<std::size_t>(i)]) : base;
    auto* dot = look->AddComponent<DotRenderer>(layout::BALL_RADIUS, c);
    dot->sortingOrder = layout::SORT_BALL;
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
