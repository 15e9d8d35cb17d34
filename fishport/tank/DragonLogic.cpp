/*
 * Builds a dragon's body piece by piece and switches it between its own and the frozen pictures.
 * Init clears the old body and starts a timed chain in which each CreateDragonBody call adds one
 * entry and schedules the next, until the tail ends it. Body holds the entries from head to tail,
 * and each entry's DragonBodyLogic follows the id before it. BodyCreatCount against DragonLv tells
 * what comes next: below the level a segment, at the level the tail, above it nothing.
 */
#include "fishport/tank/DragonLogic.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "fishport/PortInfo.h"
#include "fishport/tank/GameCharterAni.h"

namespace qb {
namespace {

engine::Picture* DragonPicture(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o ? o->GetComponent<engine::Picture>() : nullptr;
}

std::string HeadSprite(FishKind kind, int look) {
  return kind == FishKind::NoDragon ? fmt::format("Textures/FishingPort/No_DragonHead_{}", look)
                                    : fmt::format("Textures/FishingPort/dragon_Head/DragonHead_{}", look);
}
std::string BodySprite(FishKind kind, int look) {
  return fmt::format("Textures/FishingPort/dragon_body/{}DragonBody_{}", kind == FishKind::NoDragon ? "No_" : "", look);
}
std::string TailSprite(FishKind kind, int look) {
  return fmt::format("Textures/FishingPort/dragon_tail/{}DragonTail_{}", kind == FishKind::NoDragon ? "No_" : "", look);
}
// Both kinds and every look share this one frozen set.
constexpr const char* kFrozenHead = "Textures/FishingPort/dragon_Head/DragonHead_6";
constexpr const char* kFrozenBody = "Textures/FishingPort/dragon_body/DragonBody_6";
constexpr const char* kFrozenTail = "Textures/FishingPort/dragon_tail/DragonTail_6";

}  // namespace

void DragonBodyLogic::FixedUpdate() {
  engine::GameObject* target = engine::Live(Target);
  if (!target) return;
  const engine::Vec3 here = transform().localPosition();
  const engine::Vec3 there = target->transform().localPosition();
  transform().SetLocalRotation(PortInfo::LookAt2D({here.x, here.y}, {there.x, there.y}));
  // The target's heading: where its local -y side faces. The segment closes the given share of its
  // distance to the point one segment behind it.
  const float r = target->transform().localRotation() * 3.14159265f / 180.0f;
  const engine::Vec2 forward{std::sin(r), -std::cos(r)};
  // With the target at (0, 0), rotation 0 and a spacing of 0.45, the goal is (0, 0.45). A segment
  // at (0, 1.45) with a share of 0.25 moves to (0, 1.2) in this step, and by a quarter of what is
  // left in the next.
  const engine::Vec2 goal{there.x - forward.x * Spacing, there.y - forward.y * Spacing};
  const float t = std::clamp(MOVlerpTime, 0.0f, 1.0f);
  transform().SetLocalPosition({here.x + (goal.x - here.x) * t, here.y + (goal.y - here.y) * t, ZPos});
}

// Runs one step once after the delay. The returned sequence has to be handed to StartSequence, as
// the callers here do.
engine::Sequence DragonLogic::After(double seconds, void (DragonLogic::*step)()) {
  co_await engine::WaitSeconds(seconds);
  (this->*step)();
}

void DragonLogic::Init(const FishRecord& record) {
  NowData = record;
  DragonLv = record ? record->FishLv : 0;
  for (engine::ObjectId id : Body)
    if (engine::GameObject* o = engine::Live(id)) engine::GameObject::Destroy(o);
  Body.clear();
  BodyCreatCount = 0;
  Frozen = false;
  SetPictures(false);
  // A creature in a hidden tank builds its body once the tank shows.
  if (gameObject().activeInHierarchy()) StartBuilding();
}

void DragonLogic::StartBuilding() {
  if (NowData && NowData->DeleteCheck && !Frozen)
    StartSequence(After(FREEZE_DELAY_SECONDS, &DragonLogic::FreezeIfDead));
  // The comparison includes equality because a body has DragonLv + 1 entries: at level 3 the
  // counts 0, 1 and 2 give segments, 3 gives the tail, and 4 stops the building.
  if (NowData && BodyCreatCount <= DragonLv) StartSequence(After(BUILD_STEP_SECONDS, &DragonLogic::CreateDragonBody));
}

// Picks up a body that Init left unbuilt in a hidden tank. A finished body has a count above
// DragonLv and gets no further entry.
void DragonLogic::OnEnable() { StartBuilding(); }

void DragonLogic::CreateDragonBody() {
  const bool segment = BodyCreatCount < DragonLv;
  engine::GameObject* source = engine::Live(segment ? BodyTemplate : TailTemplate);
  engine::GameObject* parent = engine::Live(Bodies);
  if (!source || !parent) return;
  // Scheduled before the count goes up, but the step runs 0.05 s later and so sees the raised
  // count. The tail schedules nothing, which ends the chain.
  if (segment) StartSequence(After(BUILD_STEP_SECONDS, &DragonLogic::CreateDragonBody));

  auto* entry = engine::GameObject::Create(segment ? "Body" : "TailPart", parent);
  auto& rect = engine::RectTransform::Of(*entry);
  rect.SetSizeDelta(engine::RectTransform::Of(*source).sizeDelta());
  auto* picture = entry->AddComponent<engine::Picture>(source->GetComponent<engine::Picture>()->sprite());
  picture->raycastTarget = false;
  if (segment) entry->transform().SetLocalScale({Type == 0 ? 0.5f : 0.7f, 0.7f, 1});
  // It starts where it will follow from: on the previous entry (or the head).
  engine::GameObject* previous = engine::Live(Body.empty() ? HeadPos : Body.back());
  if (previous) entry->transform().SetLocalPosition(previous->transform().localPosition());
  auto* follower = entry->AddComponent<DragonBodyLogic>();
  follower->MOVlerpTime = MOVlerpTime;
  // Each entry gets its own depth, 0.0001 beyond the one before, so no two entries of the body
  // share one.
  StartZPos += 0.0001f;
  follower->ZPos = StartZPos;
  follower->Target = Body.empty() ? HeadPos : Body.back();
  if (!segment) follower->Spacing = 0.6f;
  Body.push_back(entry->id());
  ++BodyCreatCount;
  // A long body is still growing when the freeze comes: level 30 needs 31 steps of 0.05 s, about
  // 1.55 s, against a delay of 1 s. Later entries start with the template's colours and are
  // repainted here.
  if (Frozen) SetPictures(true);
}

// Grows a finished body to the record's new level, which must be raised before the call. Going
// from level 3 to 4, the tail is removed and the count drops from 4 to 3; the next step adds a
// segment, since 3 is below 4, and the one after it adds a new tail.
void DragonLogic::AddBody() {
  if (NowData) DragonLv = NowData->FishLv;
  if (BodyCreatCount > 0 && !Body.empty()) {
    --BodyCreatCount;
    if (engine::GameObject* tail = engine::Live(Body.back())) engine::GameObject::Destroy(tail);
    Body.pop_back();
  }
  StartSequence(After(BUILD_STEP_SECONDS, &DragonLogic::CreateDragonBody));
}

void DragonLogic::SetPictures(bool frozen) {
  const int look = NowData ? NowData->FishId : 0;
  if (auto* head = DragonPicture(HeadPos)) head->SetSprite(frozen ? kFrozenHead : HeadSprite(Kind, look));
  for (std::size_t i = 0; i < Body.size(); ++i) {
    // The last entry is the tail only once the count has passed the level; while the body is still
    // being built, the last entry is a segment.
    const bool tail = i + 1 == Body.size() && BodyCreatCount > DragonLv;
    if (auto* picture = DragonPicture(Body[i]))
      picture->SetSprite(tail ? (frozen ? kFrozenTail : TailSprite(Kind, look))
                              : (frozen ? kFrozenBody : BodySprite(Kind, look)));
  }
}

void DragonLogic::FreezeIfDead() {
  if (NowData && NowData->DeleteCheck) NowFreezing();
}

void DragonLogic::NowFreezing() {
  Frozen = true;
  // GameCharterAni reads MoveSpeed when it chooses a target, so the new speed applies from the
  // next target on and not to the move under way.
  if (engine::GameObject* head = engine::Live(HeadPos))
    if (auto* wander = head->GetComponent<GameCharterAni>()) wander->MoveSpeed = DEAD_MOVE_SPEED;
  SetPictures(true);
}

void DragonLogic::Revive(FishKind kind) {
  // Set before SetPictures, which picks the head, body and tail sprites by kind.
  Kind = kind;
  Frozen = false;
  if (engine::GameObject* head = engine::Live(HeadPos))
    if (auto* wander = head->GetComponent<GameCharterAni>()) wander->MoveSpeed = REVIVED_MOVE_SPEED;
  SetPictures(false);
}

}  // namespace qb
