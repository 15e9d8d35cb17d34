/*
 * Hands out pooled ball objects and takes them back. Take gets the kind's pool path from PoolFor,
 * spawns a copy and switches its collider on; CreateCharacter and CreateItemBall then see to the
 * ball component, point it at this factory and tag the object. A kind's pool is set up on its
 * first request and its path kept in _paths. Awake must have run before a Play_Ball_Item_Create
 * message can produce an item ball. DespawnObject is the way back and needs no factory instance.
 */
#include "gameplay/balls/CharacterFactory.h"

#include "core/Constants.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Logging.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/balls/CharacterNormal.h"
#include "profile/Catalogues.h"

namespace qb {

std::string CharacterFactory::TemplatePath(CharacterID ball) {
  const CharacterData* data = CharacterDataManager::Instance().GetData(ball);
  // A missing row and a row with an empty ObjectName both fall back on the member name.
  // RegisterCharacterTemplates builds its keys with this same function, so templates and pools
  // agree on the path.
  const std::string name = data && !data->ObjectName.empty() ? data->ObjectName : std::string(ToName(ball));
  return std::string(TEMPLATE_FOLDER) + name;
}

void CharacterFactory::Awake() {
  MessageManager::Instance().Subscribe<MessageID::Play_Ball_Item_Create>(this,
                                                                         &CharacterFactory::MessagePlayBallItemCreate);
}

const std::string& CharacterFactory::PoolFor(CharacterID ball) {
  const auto i = static_cast<std::size_t>(ball);
  static const std::string none;
  // A kind numbered 16 or more has no slot. The static empty string gives the returned reference
  // something that outlives the call, and Take turns it into an error and a null object.
  if (i >= _paths.size()) return none;
  std::string& path = _paths[i];
  if (path.empty()) {
    path = TemplatePath(ball);
    auto& pools = engine::Pools();
    // The pools are shared, and two kinds with the same ObjectName share a path, so the pool may
    // exist already.
    if (!pools.HasPool(path)) pools.CreatePool(path);
    pools.Preload(path, 1);
  }
  return path;
}

engine::GameObject* CharacterFactory::Take(CharacterID ball) {
  const std::string& path = PoolFor(ball);
  if (path.empty()) {
    engine::log::Error("No ball template for kind {}", static_cast<int>(ball));
    return nullptr;
  }
  engine::GameObject* object = engine::Pools().Spawn(path);
  if (!object) return nullptr;
  // A recall may have left the collider switched off when the ball was removed in between.
  if (auto* collider = object->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
  return object;
}

namespace {

template <class T>
T* EnsureComponent(engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) {
    // GetComponent may hand back a subclass, such as a CharacterVarious01 when CharacterNormal is
    // asked for. Comparing the exact type stops that one from being reused in place of a plain T.
    if (typeid(*existing) == typeid(T)) {
      existing->SetEnabled(true);
      return existing;
    }
  }
  return object.AddComponent<T>();
}

}  // namespace

engine::GameObject* CharacterFactory::CreateCharacter(CharacterID ball) {
  engine::GameObject* object = Take(ball);
  if (!object) return nullptr;
  CharacterBase* c = nullptr;
  if (ball == CharacterID::Character_013)
    c = EnsureComponent<CharacterVarious01>(*object);
  else if (ball == CharacterID::Character_014)
    c = EnsureComponent<CharacterVarious02>(*object);
  else
    c = EnsureComponent<CharacterNormal>(*object);
  c->CharacterFactory = this;
  object->SetTag(std::string(Tag::Ball));
  return object;
}

engine::GameObject* CharacterFactory::CreateItemBall(CharacterID ball) {
  engine::GameObject* object = Take(ball);
  if (!object) return nullptr;
  auto* c = EnsureComponent<CharacterItem>(*object);
  c->CharacterFactory = this;
  object->SetTag(std::string(Tag::Ball_Item));
  return object;
}

void CharacterFactory::Despawn(engine::GameObject* ball, float delay) { DespawnObject(ball, delay); }

void CharacterFactory::DespawnObject(engine::GameObject* ball, float delay) {
  if (!ball) return;
  auto& pools = engine::Pools();
  // Objects that did not come from a pool are left untouched.
  if (!pools.IsPooled(ball)) return;
  // A zero or negative delay returns the ball at once.
  if (delay > 0)
    pools.Despawn(ball, delay);
  else
    pools.Despawn(ball);
}

void CharacterFactory::MessagePlayBallItemCreate(MessageSender, const BallItemSpawn& args) {
  const CharacterID kind = args.kind;
  engine::GameObject* anchor = args.anchor;
  engine::GameObject* item = CreateItemBall(kind);
  if (!item || !anchor) return;
  item->SetParent(anchor, false);
  item->transform().SetLocalPosition({0, 0, 0});
}

}  // namespace qb
