/*
 * Registers a builder for each creature path; a builder call creates a fresh object tree under the
 * given parent. A fish is one wandering swimmer that carries all its pictures, while a dragon gets
 * only a wandering head and two hidden sources from which DragonLogic later builds the body. Parts
 * refer to each other by object id, so the builders create the objects first and then fill in the
 * ids on the components.
 */
#include "fishport/tank/CreatureTemplates.h"

#include <fmt/format.h>

#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "fishport/CreaturePrefabs.h"
#include "fishport/tank/CreatureLooks.h"
#include "fishport/tank/DragonLogic.h"
#include "fishport/tank/GameCharterAni.h"

namespace qb {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kSparkle = "Textures/Effects/Sparkle";
constexpr const char* kRipple = "Textures/Effects/TouchRipple";

// An empty sprite gives a bare holder without a Picture. Pictures made here ignore touches until
// Touchable turns them on.
GameObject* Part(const char* name, GameObject* parent, Vec2 size, const std::string& sprite, Vec2 at = {}) {
  GameObject* o = GameObject::Create(name, parent);
  auto& rect = engine::RectTransform::Of(*o);
  rect.SetSizeDelta(size);
  o->transform().SetLocalPosition({at.x, at.y, 0});
  if (!sprite.empty()) o->AddComponent<engine::Picture>(sprite)->raycastTarget = false;
  return o;
}

/// The sparkle of a new creature and the ripple of a touch, both hidden until needed.
void Effects(GameCharterAni* wander, GameObject* holder, float size) {
  // Both scale with the creature: a fish of 1.5 gets a sparkle of 1.65 and a ripple of 1.95.
  GameObject* sparkle = Part("NewEffect", holder, {size * 1.1f, size * 1.1f}, kSparkle);
  sparkle->GetComponent<engine::Picture>()->SetColor({1, 1, 1, 0.8f});
  GameObject* ripple = Part("Touch", holder, {size * 1.3f, size * 1.3f}, kRipple);
  wander->NewEffect = sparkle->id();
  wander->touchEffect = ripple->id();
}

/// The picture the finger touches: the creature pays when it is pressed.
void Touchable(GameObject* picture, GameCharterAni* wander) {
  picture->GetComponent<engine::Picture>()->raycastTarget = true;
  auto* button = picture->AddComponent<engine::Button>();
  button->transition = engine::Button::Transition::None;
  // The value is copied when the listener is made, so touchValue has to be set before Touchable is
  // called; a later change to it does not alter what a touch pays.
  button->onClick.AddListener([wander, value = wander->touchValue] { wander->OnfishTouch(value); });
}

GameObject* BuildFish(int look, GameObject* parent) {
  // Looks count from 0 but names from 1: look 0 becomes "Fish_01".
  const std::string name = fmt::format("Fish_{:02}", look + 1);
  const std::string frames = fmt::format("Textures/FishingPort/Fish/Fish_{:02}_", look + 1);
  GameObject* root = GameObject::Create(name, parent);
  engine::RectTransform::Of(*root).SetSizeDelta({0, 0});
  auto* state = root->AddComponent<FishStateScript>();
  GameObject* swimmer = Part("CharterAni", root, {1.0f, 1.5f}, "");
  auto* wander = swimmer->AddComponent<GameCharterAni>();
  // The middle frame comes twice, so the strip swings 0, 1, 2, 1 and loops without a jump; at 0.15
  // s a frame, a round takes about 0.6 s.
  wander->Image_Ani = {frames + "0", frames + "1", frames + "2", frames + "1"};
  wander->ImageSpeed = 0.15f;
  // Despite its name this is the duration handed to the move tween, so a larger value swims
  // slower: 4.0 for look 0, 5.5 for look 3.
  wander->MoveSpeed = 4.0f + static_cast<float>(look) * 0.5f;
  wander->touchValue = 1;
  GameObject* shadow = Part("Shadow", swimmer, {1.0f, 1.5f}, frames + "0", {0.12f, -0.12f});
  shadow->GetComponent<engine::Picture>()->SetColor({0.02f, 0.08f, 0.12f, 0.35f});
  GameObject* alive = Part("NoDie", swimmer, {1.0f, 1.5f}, frames + "0");
  GameObject* dead = Part("DieFihs", swimmer, {1.0f, 1.5f}, frames + "Die");
  dead->SetActive(false);
  Effects(wander, swimmer, 1.5f);
  // Only the living picture takes touches. A dead fish has it hidden and so pays nothing.
  Touchable(alive, wander);
  wander->MyImage = alive->id();
  wander->ShadowSpr = shadow->id();
  state->NoDie = alive->id();
  state->DieFihs = dead->id();
  return root;
}

GameObject* BuildDragon(FishKind kind, int look, GameObject* parent) {
  const bool little = kind == FishKind::NoDragon;
  GameObject* root = GameObject::Create(fmt::format("{}_{}", little ? "NoDragon" : "Dragon", look), parent);
  engine::RectTransform::Of(*root).SetSizeDelta({0, 0});
  auto* logic = root->AddComponent<DragonLogic>();
  logic->Kind = kind;
  logic->Type = little ? 0 : 1;
  GameObject* bodies = Part("Bodies", root, {0, 0}, "");
  GameObject* segment =
      Part("Body_2", root, {1.0f, 1.0f},
           fmt::format("Textures/FishingPort/dragon_body/{}DragonBody_{}", little ? "No_" : "", look));
  GameObject* tail = Part("Tail", root, {0.7f, 1.05f},
                          fmt::format("Textures/FishingPort/dragon_tail/{}DragonTail_{}", little ? "No_" : "", look));
  // These two stay hidden: CreateDragonBody copies their sprite and size into new objects under
  // "Bodies".
  segment->SetActive(false);
  tail->SetActive(false);
  // HeadBox and Bodies both sit at the root's origin. The body follows the head by comparing local
  // positions across the two holders, so moving or scaling just one of them would pull the body
  // away from the head.
  GameObject* box = Part("HeadBox", root, {0, 0}, "");
  const float head = little ? 1.0f : 1.2f;
  GameObject* headPicture = Part("HeadAni", box, {head, head},
                                 little ? fmt::format("Textures/FishingPort/No_DragonHead_{}", look)
                                        : fmt::format("Textures/FishingPort/dragon_Head/DragonHead_{}", look));
  auto* wander = headPicture->AddComponent<GameCharterAni>();
  wander->MoveSpeed = little ? 6.0f : 7.0f;
  wander->touchValue = little ? 3.0f : 5.0f;
  wander->MyImage = headPicture->id();
  Effects(wander, headPicture, head);
  Touchable(headPicture, wander);
  logic->HeadPos = headPicture->id();
  logic->BodyTemplate = segment->id();
  logic->TailTemplate = tail->id();
  logic->Bodies = bodies->id();
  return root;
}

}  // namespace

void RegisterCreatureTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  // The look is captured by value because the builder runs after the loop variable is gone.
  for (int look = 0; look < 4; ++look)
    prefabs.Register(FishPrefabPath(look), [look](GameObject* parent) { return BuildFish(look, parent); });
  for (int look = 0; look < 5; ++look) {
    prefabs.Register(NoDragonPrefabPath(look),
                     [look](GameObject* parent) { return BuildDragon(FishKind::NoDragon, look, parent); });
    prefabs.Register(DragonPrefabPath(look),
                     [look](GameObject* parent) { return BuildDragon(FishKind::Dragon, look, parent); });
  }
}

}  // namespace qb
