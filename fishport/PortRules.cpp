/*
 * Applies the port's creature rules to the lists that PortInfo holds and hands the screens a
 * result value from which they pick sounds and popups. A typical rule recounts the dead through
 * NoDieFishReCount, checks its conditions, and only then charges Dragon Balls or takes fish away,
 * so a refusal costs nothing. Living reads the count left by the last recount, while TakeAwayTen
 * and the revival loops read DeleteCheck on the records themselves. Merging, evolving and clearing
 * erase records and shift those behind them, so callers pass a position and RecordAt looks it up
 * afresh.
 */
#include "fishport/PortRules.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "fishport/CreatureViews.h"

namespace qb::port {
namespace {

constexpr int kNoDragon = static_cast<int>(FishKind::NoDragon);
constexpr int kDragon = static_cast<int>(FishKind::Dragon);
constexpr int kLarge = static_cast<int>(FishKind::Large);

PortInfo& Port() { return *PortInfo::ins(); }

// Returns the list itself, so an erase here changes PortInfo directly. There is no range check:
// the kind must already be known to be valid.
std::vector<FishRecord>& List(int kind) { return Port().FishList[static_cast<std::size_t>(kind)]; }

bool IsDragonKind(int kind) { return kind == kNoDragon || kind == kDragon; }

void DestroyObject(FishData& record) {
  if (engine::GameObject* object = record.NowFishObject()) engine::GameObject::Destroy(object);
  record.NowFishObj = {};
}

// The balance is tested before it is written, so a price that cannot be met leaves it untouched.
// Callers grant nothing unless this returns true, which also covers a refusal by SetGamePoint.
bool Charge(int price) {
  PortInfo& port = Port();
  const float balance = port.GamePoint();
  if (balance < static_cast<float>(price)) return false;
  return port.SetGamePoint(balance - static_cast<float>(price));
}

void ShowAlive(FishData& record) {
  engine::GameObject* object = record.NowFishObject();
  if (!object) return;
  if (auto* look = object->GetComponentInChildren<FishLookView>(true)) look->InitFish(false);
}

/// Alive again with REVIVE_HOURS from now; a dragon's object gets its own look back. Does not save.
void Restore(int kind, FishData& record, engine::DateTime now) {
  // The deadline is set, not extended: whatever time was left before, the creature ends up with
  // exactly REVIVE_HOURS.
  record.LastTime = now.AddHours(REVIVE_HOURS);
  record.DeleteCheck = false;
  if (IsDragonKind(kind)) {
    if (engine::GameObject* object = record.NowFishObject())
      if (auto* body = object->GetComponent<DragonBodyView>()) body->Revive(static_cast<FishKind>(kind));
  } else {
    ShowAlive(record);
  }
}

}  // namespace

// Rows and popups keep a position that may have gone stale, so one past the end yields null
// instead of an out-of-range read. The sign test has to come before the cast to an unsigned size.
FishRecord RecordAt(int kind, int number) {
  if (kind < 0 || kind >= PortInfo::KIND_COUNT || number < 0) return nullptr;
  const auto& list = List(kind);
  return static_cast<std::size_t>(number) < list.size() ? list[static_cast<std::size_t>(number)] : nullptr;
}

int Living(int kind) { return Port().NoDieFishCount[static_cast<std::size_t>(kind)]; }

int EvolvableCount() {
  return static_cast<int>(std::count_if(List(kNoDragon).begin(), List(kNoDragon).end(),
                                        [](const FishRecord& r) { return r->FishLv > EVOLVE_LEVEL; }));
}

// Positions are gathered first and nothing is touched until ten are found, which is what lets a
// false result mean no change.
bool TakeAwayTen(int kind) {
  auto& list = List(kind);
  std::vector<std::size_t> taken;
  for (std::size_t i = 0; i < list.size() && taken.size() < MERGE_COUNT; ++i)
    if (!list[i]->DeleteCheck) taken.push_back(i);
  if (taken.size() < MERGE_COUNT) return false;
  // Erasing from the highest position down keeps the lower ones valid. With 0 and 2 taken, erasing
  // 0 first would move the fish at 2 to 1.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    DestroyObject(*list[*it]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  return true;
}

MergeResult ChangeFish(int slot, engine::GameObject* tank) {
  PortInfo& port = Port();
  port.NoDieFishReCount();
  if (slot == 0 || slot == 1) {
    // TakeAwayTen stands last in the condition because it is the step that changes the list; the
    // count has to pass first.
    if (Living(slot) < MERGE_COUNT || !TakeAwayTen(slot)) return MergeResult::None;
    port.Fish_Create(slot + 1, tank);
    return MergeResult::Merged;
  }
  if (slot == 2) {
    // The dragon limit is tested before TakeAwayTen, so a full list does not cost the player ten
    // large fish.
    if (Living(kLarge) < MERGE_COUNT || List(kNoDragon).size() >= MAX_DRAGONS || !TakeAwayTen(kLarge))
      return MergeResult::None;
    port.NoDragon_Create(tank);
    return MergeResult::NewDragon;
  }
  if (slot == 3) {
    auto& little = List(kNoDragon);
    const auto found = std::find_if(little.begin(), little.end(),
                                    [](const FishRecord& r) { return r->FishLv > EVOLVE_LEVEL && !r->DeleteCheck; });
    // Both refusals come before the little dragon is destroyed. The limit concerns dragons alone:
    // the little-dragon list loses one and gains one, so its length ends where it began.
    if (found == little.end() || List(kDragon).size() >= MAX_DRAGONS) return MergeResult::None;
    DestroyObject(**found);
    little.erase(found);
    port.Dragon_Create(tank);
    port.NoDragon_Create(tank);
    return MergeResult::NewDragon;
  }
  return MergeResult::None;
}

// Missing food is reported before missing fish, because the screen answers NoFood by opening the
// shop. The unit is used up even if no fish was short enough of time to gain any.
FeedResult FeedFish(int size, const std::function<void(const FishRecord&)>& onFed) {
  if (size < 0 || size > kLarge) return FeedResult::NothingToFeed;
  PortInfo& port = Port();
  port.NoDieFishReCount();
  const int stock = port.Food_ItemGet(size);
  if (stock <= 0) return FeedResult::NoFood;
  if (Living(size) == 0) return FeedResult::NothingToFeed;
  const auto now = engine::DateTime::Now();
  for (const FishRecord& record : List(size)) {
    if (record->DeleteCheck) continue;
    // The callback runs inside the loop over the list, so it must not add or remove fish of this
    // size.
    if (onFed) onFed(record);
    // A fish with 49 hours left goes to 64, while one with exactly 50 stays as it is. Feeding can
    // therefore never lift a deadline to 65 hours or more.
    if (engine::DateTime::SecondsBetween(now, record->LastTime) < FEED_LIMIT_HOURS * 3600) {
      record->LastTime = record->LastTime.AddHours(FEED_HOURS);
      port.ScheduleHungerReminder(size, record->LastTime);
    }
  }
  port.Food_ItemSet(size, stock - 1);
  port.saveingFish();
  return FeedResult::Fed;
}

FeedResult FeedDragon(int kind, int number) {
  if (!IsDragonKind(kind)) return FeedResult::NothingToFeed;
  PortInfo& port = Port();
  const int stock = port.Food_ItemGet(kind);
  if (stock <= 0) return FeedResult::NoFood;
  const FishRecord record = RecordAt(kind, number);
  if (!record || record->DeleteCheck) return FeedResult::NothingToFeed;
  const auto now = engine::DateTime::Now();
  if (engine::DateTime::SecondsBetween(now, record->LastTime) >= FEED_LIMIT_HOURS * 3600)
    return FeedResult::NothingToFeed;
  record->LastTime = record->LastTime.AddHours(FEED_HOURS);
  port.ScheduleHungerReminder(kind, record->LastTime);
  port.Food_ItemSet(kind, stock - 1);
  port.saveingFish();
  return FeedResult::Fed;
}

bool BuyFood(int kind) {
  // The range matches the five entries of FOOD_PRICE, which is indexed on the next line.
  if (kind < 0 || kind > kDragon) return false;
  if (!Charge(FOOD_PRICE[kind])) return false;
  PortInfo& port = Port();
  port.Food_ItemSet(kind, port.Food_ItemGet(kind) + 1);
  return true;
}

bool ReviveOne(int kind, int number) {
  const FishRecord record = RecordAt(kind, number);
  if (!record || !IsDragonKind(kind)) return false;
  if (!Charge(REVIVE_ONE_PRICE)) return false;
  Restore(kind, *record, engine::DateTime::Now());
  Port().saveingFish();
  return true;
}

// The balance is checked before the search for dead fish, so a poor player gets TooPoor even when
// nothing is dead. The charge waits until a dead fish is found.
ReviveResult ReviveAllFish() {
  PortInfo& port = Port();
  port.NoDieFishReCount();  // a fish whose deadline has just passed is dead now
  if (port.GamePoint() < static_cast<float>(REVIVE_FISH_PRICE)) return ReviveResult::TooPoor;
  bool anyDead = false;
  for (int k = 0; k <= kLarge; ++k)
    for (const FishRecord& r : List(k)) anyDead = anyDead || r->DeleteCheck;
  if (!anyDead) return ReviveResult::NothingDead;
  if (!Charge(REVIVE_FISH_PRICE)) return ReviveResult::TooPoor;
  // One reading of the clock serves the whole loop, so the revived fish share the same deadline.
  const auto now = engine::DateTime::Now();
  for (int k = 0; k <= kLarge; ++k)
    for (const FishRecord& r : List(k)) Restore(k, *r, now);
  // Restore changes the records but not the living counts, so they are recounted for the merge
  // slots.
  port.NoDieFishReCount();
  port.saveingFish();
  return ReviveResult::Revived;
}

ReviveResult ReviveEverything() {
  PortInfo& port = Port();
  port.NoDieFishReCount();
  if (port.GamePoint() < static_cast<float>(REVIVE_ALL_PRICE)) return ReviveResult::TooPoor;
  bool anyDead = false;
  for (int k = 0; k <= kDragon; ++k)
    for (const FishRecord& r : List(k)) anyDead = anyDead || r->DeleteCheck;
  if (!anyDead) return ReviveResult::NothingDead;
  if (!Charge(REVIVE_ALL_PRICE)) return ReviveResult::TooPoor;
  const auto now = engine::DateTime::Now();
  for (int k = 0; k <= kDragon; ++k)
    for (const FishRecord& r : List(k)) Restore(k, *r, now);
  port.NoDieFishReCount();
  port.saveingFish();
  return ReviveResult::Revived;
}

int ClearDeadFish() {
  Port().NoDieFishReCount();
  int cleared = 0;
  for (int k = 0; k <= kLarge; ++k) {
    auto& list = List(k);
    // Walking backwards means an erase shifts only fish that were already looked at, so none is
    // skipped.
    for (std::size_t i = list.size(); i-- > 0;) {
      if (!list[i]->DeleteCheck) continue;
      DestroyObject(*list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      ++cleared;
    }
  }
  Port().saveingFish();
  return cleared;
}

bool PayAndClearDeadFish() {
  if (!Charge(CLEAN_PRICE)) return false;
  ClearDeadFish();
  return true;
}

LevelUpResult LevelUp(int kind, int number) {
  const FishRecord record = RecordAt(kind, number);
  if (!record || !IsDragonKind(kind)) return LevelUpResult::TooFewFish;
  // A little dragon at 13 may still rise to 14, where it counts as evolvable and stops. Both level
  // limits are tested before the ten large fish are taken.
  if (kind == kNoDragon && record->FishLv > EVOLVE_LEVEL) return LevelUpResult::AtMaxLevel;
  if (record->FishLv >= fishsave::kHighestDragonLevel) return LevelUpResult::AtMaxLevel;
  if (Living(kLarge) < MERGE_COUNT || !TakeAwayTen(kLarge)) return LevelUpResult::TooFewFish;
  ++record->FishLv;
  PortInfo& port = Port();
  port.saveingFish();
  // Ten large fish have just gone, so the count that Living returns is brought up to date for the
  // rows that show it.
  port.NoDieFishReCount();
  if (engine::GameObject* object = record->NowFishObject())
    if (auto* body = object->GetComponent<DragonBodyView>()) body->AddBody();
  return LevelUpResult::LevelledUp;
}

std::string LevelText(int kind, const FishData& record) {
  if (kind == kNoDragon && record.FishLv > EVOLVE_LEVEL) return "MaxLv";
  // FishLv 5 reads "Lv : 1", and a little dragon at 13 reads "Lv : 9" before it turns to "MaxLv".
  return fmt::format("Lv : {}", record.FishLv - 4);
}

std::string TimeLeftText(engine::DateTime deadline, engine::DateTime now) {
  const std::int64_t left = engine::DateTime::SecondsBetween(now, deadline);
  if (left <= 0) return "00 : 00 : 00";
  // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1 : 02 : 05".
  return fmt::format("{} : {:02} : {:02}", left / 3600, left / 60 % 60, left % 60);
}

}  // namespace qb::port
