/*
 * Keeps the fishing port's creature lists in memory and in the settings store, and builds scene
 * objects for them. Loading decrypts and parses the stored text, then derives dead flags, living
 * counts and earliest deadlines from the clock. Creating a creature appends a record to its kind's
 * list and saves the whole collection again as one text. LoadingFish therefore has to run before a
 * creature is created, because a save replaces the stored text with whatever the lists hold. The
 * balance, food stock and show switch bypass the lists and go straight to the store.
 */
#include "fishport/PortInfo.h"

#include <fmt/format.h>
#include <quellbrand/BuildSecrets.h>

#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "fishport/CreaturePrefabs.h"
#include "fishport/CreatureViews.h"
#include "fishport/FishCrypto.h"

namespace qb {
namespace {

// One set of callbacks for the process, built on first use. The slots start empty, so callers test
// each one before calling it.
PortInfo::Services& ServiceSlot() {
  static PortInfo::Services services;
  return services;
}

constexpr float kCreatedScale[5] = {0.5f, 0.8f, 1.2f, 1.0f, 1.0f};
// Indexed by kind like the table above, and different only for kind 3: a little dragon has scale
// 1.0 when created and 0.8 when rebuilt from its record.
constexpr float kRebuiltScale[5] = {0.5f, 0.8f, 1.2f, 0.8f, 1.0f};

constexpr const char* kFishTitle = "물고기가 배고파요~!!";
constexpr const char* kFishSize[3] = {"소형", "중형", "대형"};
constexpr const char* kFishText = "물고기 생존시간이 3시간 남았어요!";
constexpr const char* kNoDragonTitle = "이무기가 배고파요~!!";
constexpr const char* kNoDragonText = "이무기 생존시간이 3시간 남았어요!";
constexpr const char* kDragonTitle = "용이 배고파요~!!";
constexpr const char* kDragonText = "용 생존시간이 3시간 남았어요!";
constexpr const char* kTenFishAchievement[3] = {"AchievementTenSmallFish", "AchievementTenMediumFish",
                                                "AchievementTenLargeFish"};

void SetUniformScale(engine::GameObject* object, float scale) {
  if (object) object->transform().SetLocalScale({scale, scale, scale});
}

void StartSparkle(engine::GameObject* object, std::string_view child) {
  if (!object) return;
  if (auto* holder = object->FindChild(child))
    if (auto* sparkle = holder->GetComponent<SparkleView>()) sparkle->StartNewCharter();
}

// An object with a FishLookView shows its own state. Otherwise the two children are switched in
// opposition; they are found by name, so the spelling here must match theirs.
void ShowFishState(engine::GameObject* object, bool dead) {
  if (!object) return;
  if (auto* look = object->GetComponentInChildren<FishLookView>(true)) {
    look->InitFish(dead);
    return;
  }
  if (auto* alive = object->FindChild("NoDie")) alive->SetActive(!dead);
  if (auto* corpse = object->FindChild("DieFihs")) corpse->SetActive(dead);
}

}  // namespace

void PortInfo::SetServices(Services services) { ServiceSlot() = std::move(services); }

// Used for both directions, so after a change of password the existing stored text no longer
// decrypts and LoadingFish treats it as unreadable.
std::string_view PortInfo::AmHo_KeyCode() { return QUELLBRAND_PORT_PASSWORD; }

std::optional<std::string> PortInfo::_Encoding_Procces(std::string_view text) {
  return fishcrypto::EncryptString(text, AmHo_KeyCode());
}

std::optional<std::string> PortInfo::_Decoding_Procces(std::string_view text, std::string* error) {
  return fishcrypto::DecryptString(text, AmHo_KeyCode(), error);
}

// ---- loading and saving ------------------------------------------------------------------------------

void PortInfo::Init() {
  DieTime.fill(-1);
  LoadingFish();
}

// Copies `value` to the first free name: with ".bad" taken it tries ".bad1", and so on up to
// ".bad999". Existing copies are never replaced.
bool PortInfo::MoveAside(const char* key, const std::string& value) {
  auto& store = engine::Settings();
  for (int n = 0; n < 1000; ++n) {
    const std::string aside = std::string(key) + (n == 0 ? std::string(".bad") : ".bad" + std::to_string(n));
    if (store.HasKey(aside)) continue;
    // The copy is stored before the original is deleted, so a failure at either step leaves the
    // original in place and returns false.
    if (store.SetString(aside, value) && store.DeleteKey(key)) {
      engine::log::Warn("Unreadable setting '{}' kept as '{}'", key, aside);
      return true;
    }
    break;
  }
  return false;
}

void PortInfo::LoadingFish() {
  // A fresh start for the derived values: positions from an earlier load must not point into lists
  // that are being rebuilt.
  DieTime.fill(-1);
  NoDieFishCount.fill(0);
  for (auto& list : FishList) list.clear();
  _loaded = true;
  // Must be cleared before the saveingFish call below, which refuses to write while it is set.
  _saveBlocked = false;

  auto& store = engine::Settings();
  if (!store.HasKey(FISH_SAVE_DATA)) {
    saveingFish();
    return;
  }
  const std::string stored = store.GetString(FISH_SAVE_DATA);
  std::string error;
  std::optional<fishsave::Lists> lists;
  // Each way to fail leaves `lists` empty and the reason in `error`, so one branch below handles
  // them all.
  if (stored.size() > fishsave::kMaxStoredTextBytes)
    error = fmt::format("{} bytes, more than a collection ever holds", stored.size());
  else if (auto plain = _Decoding_Procces(stored, &error))
    lists = fishsave::Read(*plain, &error);
  if (!lists) {
    engine::log::Error("Fishing port records are unreadable ({}); starting with none", error);
    // Nothing is saved here. Once the old text is aside, the next save creates the key anew; if it
    // could not be moved, _saveBlocked keeps later saves from replacing it.
    if (!MoveAside(FISH_SAVE_DATA, stored)) {
      _saveBlocked = true;
      engine::log::Error("Fishing port records could not be kept aside; they will not be overwritten");
    }
    return;
  }

  const auto now = engine::DateTime::Now();
  for (std::size_t k = 0; k < FishList.size(); ++k) {
    auto& list = FishList[k];
    for (auto& record : (*lists)[k]) {
      // The index this record will have after the push_back below, which is what DieTime stores.
      const int i = static_cast<int>(list.size());
      record->DeleteCheck = record->IsDeadAt(now);
      // Dead records stay in the list but take no part in the living count or DieTime.
      if (!record->DeleteCheck) {
        ++NoDieFishCount[k];
        // The test for -1 comes first so that it is never used as an index. The strict comparison
        // keeps the earlier record on a tie: living deadlines 14:00, 12:00, 12:00 give index 1.
        if (DieTime[k] < 0 || record->LastTime < list[static_cast<std::size_t>(DieTime[k])]->LastTime) DieTime[k] = i;
      }
      list.push_back(std::move(record));
    }
  }
}

bool PortInfo::saveingFish() { return SaveFishRecords(nullptr); }

bool PortInfo::SaveFishRecords(const ExtraSetting* extra) {
  if (_saveBlocked) {
    engine::log::Error("Fishing port records not saved: the unreadable stored text could not be kept aside");
    return false;
  }
  const auto cipher = _Encoding_Procces(fishsave::Write(FishList));
  if (!cipher) {
    engine::log::Error("Fishing port records not saved: encryption failed");
    return false;
  }
  // With `extra`, both values go into one write, so the store cannot end up with the setting but
  // not the fish.
  const bool stored = extra ? engine::Settings().SetStrings({{FISH_SAVE_DATA, *cipher}, {extra->key, extra->text}})
                            : engine::Settings().SetString(FISH_SAVE_DATA, *cipher);
  if (!stored) {
    engine::log::Error("Fishing port records not saved");
    return false;
  }
  return true;
}

// Compares all kinds with the same moment. Dead records are only flagged, not removed, so list
// positions stay valid.
void PortInfo::NoDieFishReCount() {
  const auto now = engine::DateTime::Now();
  for (std::size_t k = 0; k < FishList.size(); ++k) {
    int living = 0;
    for (auto& record : FishList[k]) {
      record->DeleteCheck = record->IsDeadAt(now);
      if (!record->DeleteCheck) ++living;
    }
    NoDieFishCount[k] = living;
  }
}

// The returned records have DeleteCheck false even past their deadline; use IsDeadAt to tell which
// are alive.
std::optional<fishsave::Lists> PortInfo::PeekStoredRecords() {
  auto& store = engine::Settings();
  if (!store.HasKey(FISH_SAVE_DATA)) return std::nullopt;
  const auto plain = _Decoding_Procces(store.GetString(FISH_SAVE_DATA));
  if (!plain) return std::nullopt;
  return fishsave::Read(*plain);
}

// ---- scene objects -----------------------------------------------------------------------------------

engine::GameObject* PortInfo::BuildFishObject(const FishData& record, float scale, engine::GameObject* container) {
  RegisterCreaturePlaceholders();
  // The path depends on the look alone, so fish of different sizes share a prefab and differ by
  // `scale`.
  auto* object = engine::Engine::Get().prefabs().Instantiate(FishPrefabPath(record.FishId), container);
  SetUniformScale(object, scale);
  return object;
}

engine::GameObject* PortInfo::BuildDragonObject(FishKind kind, const FishRecord& record, float scale,
                                                engine::GameObject* container) {
  RegisterCreaturePlaceholders();
  const auto path = kind == FishKind::NoDragon ? NoDragonPrefabPath(record->FishId) : DragonPrefabPath(record->FishId);
  auto* object = engine::Engine::Get().prefabs().Instantiate(path, container);
  if (!object) return nullptr;
  // The body receives the shared pointer, not a copy of the record, so both refer to the same
  // level and deadline.
  if (auto* body = object->GetComponent<DragonBodyView>()) body->Init(record);
  SetUniformScale(object, scale);
  return object;
}

// Adds an object for every record of kinds 0 to 4 and destroys none, so the container should hold
// no creatures yet. The dead look follows DeleteCheck as last computed; recount first if time has
// passed.
void PortInfo::ShowFishObjects(engine::GameObject* container) {
  for (int k = 0; k <= static_cast<int>(FishKind::Dragon); ++k) {
    for (const auto& record : FishList[static_cast<std::size_t>(k)]) {
      engine::GameObject* object = nullptr;
      if (k <= static_cast<int>(FishKind::Large)) {
        object = BuildFishObject(*record, kRebuiltScale[k], container);
        ShowFishState(object, record->DeleteCheck);
      } else {
        object = BuildDragonObject(static_cast<FishKind>(k), record, kRebuiltScale[k], container);
      }
      // A failed build clears the id, so the record does not keep pointing at an earlier object.
      record->NowFishObj = object ? object->id() : engine::ObjectId{};
    }
  }
}

// ---- new records -------------------------------------------------------------------------------------

FishRecord PortInfo::NewRecord(int fishId, int level, Lifetime lifetime) const {
  auto record = std::make_shared<FishData>();
  record->FishId = fishId;
  record->FishLv = level;
  const auto now = engine::DateTime::Now();
  // A fresh creature made at 10:00 lasts until 04:00 the next day. An AlreadyDead one gets a
  // deadline an hour back; its DeleteCheck stays false until a recount or load.
  record->LastTime = lifetime == Lifetime::Fresh ? now.AddHours(LIFE_HOURS) : now.AddHours(-1);
  return record;
}

void PortInfo::ScheduleReminder(int id, const std::string& title, const std::string& text,
                                engine::DateTime deadline) const {
  // A deadline 18 hours off gives 1080 - 180 = 900 minutes. With 2 hours left the result is 120 -
  // 180 = -60, which the next line raises to 0, so the reminder is due at once.
  const auto minutes = engine::DateTime::SecondsBetween(engine::DateTime::Now(), deadline) / 60 - REMINDER_LEAD_MINUTES;
  const int delay = static_cast<int>(std::max<std::int64_t>(0, minutes));
  if (ServiceSlot().scheduleReminder)
    ServiceSlot().scheduleReminder(id, title, text, delay);
  else
    engine::log::Debug("Hunger reminder {} in {} minutes", id, delay);
}

void PortInfo::ScheduleHungerReminder(int kind, engine::DateTime deadline) const {
  // The reminder id equals the kind, so each kind has one pending reminder, set by the latest
  // call. Kinds outside 0 to 4 schedule nothing.
  if (kind >= 0 && kind <= static_cast<int>(FishKind::Large))
    ScheduleReminder(kind, kFishTitle, std::string(kFishSize[kind]) + kFishText, deadline);
  else if (kind == static_cast<int>(FishKind::NoDragon))
    ScheduleReminder(3, kNoDragonTitle, kNoDragonText, deadline);
  else if (kind == static_cast<int>(FishKind::Dragon))
    ScheduleReminder(4, kDragonTitle, kDragonText, deadline);
}

void PortInfo::Unlock(const std::string& achievement) const {
  if (ServiceSlot().unlockAchievement)
    ServiceSlot().unlockAchievement(achievement);
  else
    engine::log::Debug("Achievement {} unlocked", achievement);
}

// Builds the object, appends the record and then saves, so the written text includes the new fish.
// NoDieFishCount and DieTime are not updated here; they keep their values until a recount or load.
void PortInfo::CreateFish(int size, engine::GameObject* container, Lifetime lifetime, const ExtraSetting* extra) {
  if (size < 0 || size > static_cast<int>(FishKind::Large)) {
    if (size >= 0) engine::log::Warn("Fish_Create: there is no fish of size {}", size);
    return;
  }
  auto record = NewRecord(CreateNumber, 1, lifetime);
  // The looks cycle through 0 to 3, the range Read accepts. The counter is shared by all three
  // sizes and is not saved.
  CreateNumber = (CreateNumber + 1) % 4;
  if (lifetime == Lifetime::Fresh) ScheduleHungerReminder(size, record->LastTime);

  auto* object = BuildFishObject(*record, kCreatedScale[size], container);
  ShowFishState(object, false);
  StartSparkle(object, "CharterAni");
  // Has to be set before the push_back below, because the move leaves `record` empty.
  record->NowFishObj = object ? object->id() : engine::ObjectId{};

  auto& list = FishList[static_cast<std::size_t>(size)];
  list.push_back(std::move(record));
  // The equality fires on the fish that makes the list ten long, not on the eleventh. Dead records
  // still in the list count too.
  if (lifetime == Lifetime::Fresh && list.size() == 10) Unlock(kTenFishAchievement[size]);
  SaveFishRecords(extra);
  if (lifetime == Lifetime::Fresh) {
    if (ServiceSlot().refreshFoodTimer) ServiceSlot().refreshFoodTimer();
  }
}

void PortInfo::CreateDragon(FishKind kind, engine::GameObject* container, Lifetime lifetime) {
  const bool little = kind == FishKind::NoDragon;
  // Level 5 is the lowest that Read accepts for either dragon kind, and is shown as level 1.
  auto record = NewRecord(engine::Random().Range(0, 5), 5, lifetime);
  if (lifetime == Lifetime::Fresh) ScheduleHungerReminder(static_cast<int>(kind), record->LastTime);
  auto* object = BuildDragonObject(kind, record, kCreatedScale[static_cast<int>(kind)], container);
  record->NowFishObj = object ? object->id() : engine::ObjectId{};
  StartSparkle(object, "HeadBox/HeadAni");

  auto& list = FishList[static_cast<std::size_t>(kind)];
  list.push_back(std::move(record));
  // Tests the length of the list, so the unlock is sent again if the list has been emptied and
  // gets a new first dragon.
  if (lifetime == Lifetime::Fresh && list.size() == 1)
    Unlock(little ? "AchievementFirstLittleDragon" : "AchievementFirstDragon");
  saveingFish();
}

void PortInfo::Fish_Create(int size, engine::GameObject* container) { CreateFish(size, container, Lifetime::Fresh); }
void PortInfo::Fish_CreateWith(int size, engine::GameObject* container, std::string_view key, std::string_view text) {
  // Holds views only, so `key` and `text` need to live just until this call returns; CreateFish
  // writes them before it does.
  const ExtraSetting extra{key, text};
  CreateFish(size, container, Lifetime::Fresh, &extra);
}
void PortInfo::NoDragon_Create(engine::GameObject* container) {
  CreateDragon(FishKind::NoDragon, container, Lifetime::Fresh);
}
void PortInfo::Dragon_Create(engine::GameObject* container) {
  CreateDragon(FishKind::Dragon, container, Lifetime::Fresh);
}
void PortInfo::Die_Fish_Create(int size, engine::GameObject* container) {
  CreateFish(size, container, Lifetime::AlreadyDead);
}
void PortInfo::Die_NoDragon_Create(engine::GameObject* container) {
  CreateDragon(FishKind::NoDragon, container, Lifetime::AlreadyDead);
}
void PortInfo::Die_Dragon_Create(engine::GameObject* container) {
  CreateDragon(FishKind::Dragon, container, Lifetime::AlreadyDead);
}

float PortInfo::LookAt2D(engine::Vec2 target, engine::Vec2 from) {
  const double dy = static_cast<double>(target.y) - from.y;
  const double dx = static_cast<double>(target.x) - from.x;
  // Subtracting 90 makes straight up zero: a target above gives 90 - 90 = 0, one to the right 0 -
  // 90 = -90, one to the left 180 - 90 = 90. Equal points give -90.
  return static_cast<float>(std::atan2(dy, dx) * 180.0 / std::numbers::pi - 90.0);
}

// ---- stored values -----------------------------------------------------------------------------------

int PortInfo::FishShow() const { return engine::Settings().GetInt(FISH_ONOFF, 1); }
void PortInfo::SetFishShow(int value) { engine::Settings().SetInt(FISH_ONOFF, value); }

std::string PortInfo::GamePointText(float value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the length comes from r.ptr. The buffer is larger than
  // any float's shortest form.
  return std::string(buffer, r.ptr);
}

std::optional<float> PortInfo::ParseGamePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", hence the isfinite test. The end check refuses
  // trailing text, such as the comma in "12,5".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  // Dragon Balls are earned and spent down to zero, never below.
  if (value < 0) return std::nullopt;
  return value;
}

// Can write to the store although it is const. After an unreadable value has been moved aside the
// key is gone, so the next call reads the default "0" without logging again.
float PortInfo::GamePoint() const {
  auto& store = engine::Settings();
  const std::string text = store.GetString(GAMEPOINT, "0");
  if (const auto value = ParseGamePoint(text)) return *value;
  engine::log::Error("Dragon Ball balance '{}' is unreadable; it counts as 0", text);
  if (!MoveAside(GAMEPOINT, text)) engine::log::Error("The unreadable Dragon Ball balance could not be kept aside");
  return 0.0f;
}

bool PortInfo::SetGamePoint(float value) {
  // NaN is not below 0, so isfinite is needed to refuse it.
  if (!std::isfinite(value) || value < 0) {
    engine::log::Error("Dragon Ball balance not stored: {} is not a number of balls", value);
    return false;
  }
  return engine::Settings().SetString(GAMEPOINT, GamePointText(value));
}

bool PortInfo::SetGamePointWith(float value, const std::vector<std::pair<std::string_view, std::string_view>>& also) {
  if (!std::isfinite(value) || value < 0) {
    engine::log::Error("Dragon Ball balance not stored: {} is not a number of balls", value);
    return false;
  }
  // Needs a name of its own: `values` holds only views, and this string must outlive the
  // SetStrings call.
  const std::string balance = GamePointText(value);
  std::vector<std::pair<std::string_view, std::string_view>> values{{GAMEPOINT, balance}};
  values.insert(values.end(), also.begin(), also.end());
  return engine::Settings().SetStrings(values);
}

// A food that was never stored counts as 1. PortDumpSection reads the same keys with the same
// default, so keep the two in step.
int PortInfo::Food_ItemGet(int index) const { return engine::Settings().GetInt("Food" + std::to_string(index), 1); }
void PortInfo::Food_ItemSet(int index, int value) { engine::Settings().SetInt("Food" + std::to_string(index), value); }

}  // namespace qb
