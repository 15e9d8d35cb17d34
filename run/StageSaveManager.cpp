/*
 * Holds the record of the run in play and moves it between memory and the run save file. SetMode
 * creates a record of the right type, the setters fill it during play, and Save writes it as JSON.
 * Load goes the other way: it settles interrupted payments, reads the file, and keeps the record
 * only if it parses completely and passes FindDamage. A file that cannot be used is moved aside,
 * and if that fails, saving is blocked so the file is not overwritten. DiskDigest gives the
 * payment code a fingerprint of what is really on disk.
 */
#include "run/StageSaveManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

#include "boss/BossDataManager.h"
#include "core/GameTypesJson.h"
#include "engine/io/Crypto.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/platform/Logging.h"
#include "run/RunPayments.h"
#include "run/RunSaveChecks.h"

namespace qb {
namespace {

using engine::Json;
using engine::OrderedJson;

// The instance sits in a resettable pointer instead of being a plain static object, so that
// ResetForTests can destroy it and Instance can build a new one.
std::unique_ptr<StageSaveManager>& StageSaveSlot() {
  static std::unique_ptr<StageSaveManager> instance;
  return instance;
}

// Members a boss save must contain. ReadMembers does not notice an absent member, so without this
// list a missing field would silently keep its default. A new field that boss runs must have
// belongs here, in ToJsonText and in the readers.
constexpr const char* kBossRunMembers[] = {"ModeType",
                                           "Score",
                                           "Turn",
                                           "StartPositionX",
                                           "StartPositionY",
                                           "CharacterCount",
                                           "CharacterBonusValue",
                                           "CharacterFire",
                                           "CharacterShotAngles",
                                           "BossID",
                                           "BossScore",
                                           "PlaySeconds",
                                           "TurnLimit",
                                           "BoardClock",
                                           "BossBrickInfoList",
                                           "BossItemInfoList"};

// The same for endless runs. The two daily members are not listed because ToJsonText writes them
// for daily runs only; FromJsonText asks for them separately.
constexpr const char* kRunMembers[] = {"ModeType",
                                       "Score",
                                       "Turn",
                                       "StartPositionX",
                                       "StartPositionY",
                                       "CharacterCount",
                                       "CharacterBonusValue",
                                       "CharacterFire",
                                       "CharacterShotAngles",
                                       "CheckNewRecord",
                                       "CurrentLine",
                                       "NormalBrickInfoList"};

using MemberReader = std::function<bool(const Json&)>;
using Readers = std::map<std::string, MemberReader, std::less<>>;

// Builds a reader that converts a JSON value and stores it in the field. The field is captured by
// reference, so the record must outlive the reader. When the conversion fails, the field keeps its
// value and the reader returns false.
template <class T, class F>
MemberReader Into(T& field, F read) {
  return [&field, read](const Json& j) {
    auto v = read(j);
    if (!v) return false;
    field = std::move(*v);
    return true;
  };
}
MemberReader IntInto(int& f) {
  return Into(f, [](const Json& j) { return json::ReadInt(j); });
}
MemberReader FloatInto(float& f) {
  return Into(f, [](const Json& j) { return json::ReadFloat(j); });
}
MemberReader BoolInto(bool& f) {
  return Into(f, [](const Json& j) { return json::ReadBool(j); });
}

// Goes through the members of the file, not through the readers: unknown members are skipped, and
// absent ones go unnoticed and must be checked by the caller. It stops at the first bad value, so
// earlier fields may already be filled and the record has to be thrown away on failure.
bool ReadMembers(const Json& object, const Readers& readers, std::string* error) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const auto r = readers.find(it.key());
    if (r == readers.end()) continue;
    if (!r->second(it.value())) {
      if (error) *error = fmt::format("member \"{}\" has the wrong type or is out of range", it.key());
      return false;
    }
  }
  return true;
}

// Used twice per load: for the plain record that reveals the mode, and again for the boss or
// normal record that is kept.
void AddBaseReaders(Readers& r, SaveData& d) {
  r.emplace("ModeType", Into(d.ModeType, [](const Json& j) { return json::ReadEnum<ModeType>(j); }));
  r.emplace("Score", Into(d.Score, [](const Json& j) { return json::ReadInt64(j); }));
  r.emplace("Turn", IntInto(d.Turn));
  r.emplace("StartPositionX", FloatInto(d.StartPositionX));
  r.emplace("StartPositionY", FloatInto(d.StartPositionY));
  r.emplace("CharacterCount", IntInto(d.CharacterCount));
  r.emplace("CharacterBonusValue", FloatInto(d.CharacterBonusValue));
  r.emplace("CharacterFire", BoolInto(d.CharacterFire));
  r.emplace("CharacterShotAngles", Into(d.CharacterShotAngles, [](const Json& j) {
              return json::ReadArray<float>(j, [](const Json& e) { return json::ReadFloat(e); });
            }));
}

// Bricks are the bulk of the file (up to 105 of them), so their members are matched directly.
// Every brick the game writes carries all eight members.
constexpr std::size_t kBrickMembers = 8;

std::optional<NormalBrickInfo> ReadBrick(const Json& j) {
  if (!j.is_object() || j.size() < kBrickMembers) return std::nullopt;
  NormalBrickInfo b;
  std::size_t seen = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    bool ok = true;
    // The helpers write the field only when the conversion succeeds and report the outcome through
    // ok, which is checked once after the chain of names.
    const auto setInt = [&](int& f) {
      const auto r = json::ReadInt(v);
      if (r) f = *r;
      ok = r.has_value();
    };
    const auto setFloat = [&](float& f) {
      const auto r = json::ReadFloat(v);
      if (r) f = *r;
      ok = r.has_value();
    };
    if (key == "Number") {
      setInt(b.Number);
    } else if (key == "RowIndex") {
      setInt(b.RowIndex);
    } else if (key == "BrickType") {
      const auto r = json::ReadEnum<BrickType>(v);
      if (r) b.BrickType = *r;
      ok = r.has_value();
    } else if (key == "CurrentHP") {
      setFloat(b.CurrentHP);
    } else if (key == "MaxHP") {
      setFloat(b.MaxHP);
    } else if (key == "PositionX") {
      setFloat(b.PositionX);
    } else if (key == "PositionY") {
      setFloat(b.PositionY);
    } else if (key == "IsSideRemove") {
      const auto r = json::ReadBool(v);
      if (r) b.IsSideRemove = *r;
      ok = r.has_value();
    } else {
      // Jumps over the count below, so an unknown member neither fails the brick nor stands in for
      // a known one.
      continue;
    }
    if (!ok) return std::nullopt;
    ++seen;
  }
  // A brick with eight members of which one is unknown passes the size test at the top but ends
  // with seen at 7 and is refused here.
  if (seen != kBrickMembers) return std::nullopt;
  return b;
}

// A boss board's entries carry both their members.
std::optional<BossBrickInfo> ReadBossBrick(const Json& j) {
  if (!j.is_object() || !j.contains("Number") || !j.contains("CurrentHP")) return std::nullopt;
  const auto number = json::ReadInt(j["Number"]);
  const auto hp = json::ReadFloat(j["CurrentHP"]);
  if (!number || !hp) return std::nullopt;
  return BossBrickInfo{*number, *hp};
}

std::optional<BossItemInfo> ReadBossItem(const Json& j) {
  if (!j.is_object() || !j.contains("Number") || !j.contains("IsRemove")) return std::nullopt;
  const auto number = json::ReadInt(j["Number"]);
  const auto removed = json::ReadBool(j["IsRemove"]);
  if (!number || !removed) return std::nullopt;
  return BossItemInfo{*number, *removed};
}

}  // namespace

StageSaveManager& StageSaveManager::Instance() {
  auto& slot = StageSaveSlot();
  if (!slot) slot.reset(new StageSaveManager());
  return *slot;
}

// References obtained from Instance before this call are no longer valid. The next Instance call
// creates an empty manager, which asks for the data directory again.
void StageSaveManager::ResetForTests() { StageSaveSlot().reset(); }

StageSaveManager::StageSaveManager() : _path(engine::DataDirectory::Path() / STAGE_SAVE_FILE) {}

// Null while there is no run. The setters below test for this and then do nothing, so they may be
// called without a run, but the value is lost.
SaveData* StageSaveManager::Writable() const { return _saveData.get(); }

// Also null when the run in play is a boss run, which keeps endless-only setters from touching a
// record of the other type. WritableBoss works the same way in reverse.
NormalSaveData* StageSaveManager::WritableNormal() const { return dynamic_cast<NormalSaveData*>(Writable()); }

BossSaveData* StageSaveManager::WritableBoss() const { return dynamic_cast<BossSaveData*>(Writable()); }

// Starts a new record with default values and drops the previous one, so it must come before the
// other setters. The type chosen here decides which of them take effect and which members Save
// writes.
void StageSaveManager::SetMode(ModeType mode) {
  std::unique_ptr<SaveData> fresh;
  if (IsEndlessMode(mode))
    fresh = std::make_unique<NormalSaveData>();
  else
    fresh = std::make_unique<BossSaveData>();
  fresh->ModeType = mode;
  _saveData = std::move(fresh);
}

void StageSaveManager::SetBossStage(int bossID, int turnLimit) {
  if (auto* d = WritableBoss()) {
    d->BossID = bossID;
    d->TurnLimit = turnLimit;
  }
}
void StageSaveManager::SetBossScore(std::int64_t score) {
  if (auto* d = WritableBoss()) d->BossScore = score;
}
void StageSaveManager::SetBossPlaySeconds(int seconds) {
  if (auto* d = WritableBoss()) d->PlaySeconds = seconds;
}
void StageSaveManager::SetBossBoardClock(float seconds) {
  if (auto* d = WritableBoss()) d->BoardClock = seconds;
}
void StageSaveManager::SetBossBoard(std::vector<BossBrickInfo> bricks, std::vector<BossItemInfo> items) {
  if (auto* d = WritableBoss()) {
    d->BossBrickInfoList = std::move(bricks);
    d->BossItemInfoList = std::move(items);
  }
}

void StageSaveManager::SetScore(std::int64_t score) {
  if (auto* d = Writable()) d->Score = score;
}
void StageSaveManager::SetTurn(int turn) {
  if (auto* d = Writable()) d->Turn = turn;
}
void StageSaveManager::SetCharacterStartPosition(engine::Vec2 position) {
  if (auto* d = Writable()) {
    d->StartPositionX = position.x;
    d->StartPositionY = position.y;
  }
}
void StageSaveManager::SetCharacterCount(int count) {
  if (auto* d = Writable()) d->CharacterCount = count;
}
void StageSaveManager::SetCharacterBonusCount(float count) {
  if (auto* d = Writable()) d->CharacterBonusValue = count;
}
void StageSaveManager::SetFire(bool fire) {
  if (auto* d = Writable()) d->CharacterFire = fire;
}
void StageSaveManager::SetShotDir(std::span<const float> angles) {
  // Copies the angles, since a span does not own them and the caller's list may be gone by the
  // time the record is saved.
  if (auto* d = Writable()) d->CharacterShotAngles.assign(angles.begin(), angles.end());
}
void StageSaveManager::SetNormalCurrentLine(int line) {
  if (auto* d = WritableNormal()) d->CurrentLine = line;
}
void StageSaveManager::SetNormalNewRecord(bool newRecord) {
  if (auto* d = WritableNormal()) d->CheckNewRecord = newRecord;
}

void StageSaveManager::SetDaily(const std::string& date, bool practice) {
  auto* d = WritableNormal();
  // Takes effect only after SetMode has created a daily record; in other modes the two values
  // would not be written anyway.
  if (!d || d->ModeType != qb::ModeType::Daily) return;
  d->DailyDate = date;
  d->DailyPractice = practice;
}

// Adds, updates or removes the brick with this number. A brick first reported with strength 5 and
// later with 3 ends with MaxHP 5 and CurrentHP 3: row, type, position and MaxHP are taken from the
// first report, and later ones change only the strength and IsSideRemove.
void StageSaveManager::SetNormalBrickInfo(int number, int rowIndex, BrickType brickType, engine::Vec2 pos, float HP,
                                          bool isSideRemove, bool isRemove) {
  auto* d = WritableNormal();
  if (!d) return;
  auto& list = d->NormalBrickInfoList;
  auto it = std::find_if(list.begin(), list.end(), [number](const NormalBrickInfo& b) { return b.Number == number; });
  if (isRemove) {
    // Removing a number that is not in the list is allowed and changes nothing.
    if (it != list.end()) list.erase(it);
    return;
  }
  if (it == list.end()) {
    NormalBrickInfo b;
    b.Number = number;
    b.RowIndex = rowIndex;
    b.BrickType = brickType;
    b.PositionX = pos.x;
    b.PositionY = pos.y;
    b.MaxHP = HP;
    list.push_back(b);
    // Adding to the vector may move its elements, so the iterator is taken anew before it is used
    // below.
    it = std::prev(list.end());
  }
  it->IsSideRemove = isSideRemove;
  it->CurrentHP = HP;
}

void StageSaveManager::ArrangeNormalBricks(int currentLine) {
  auto* d = WritableNormal();
  if (!d) return;
  // The row exactly KEPT_ROWS behind the current line still stays; only older ones go. The wider
  // type keeps the subtraction from overflowing, and early in a run the result is negative, so
  // nothing is removed.
  const long long oldest = static_cast<long long>(currentLine) - KEPT_ROWS;
  std::erase_if(d->NormalBrickInfoList, [oldest](const NormalBrickInfo& b) { return b.RowIndex < oldest; });
}

// For a loaded endless run this is one less than its row count: a CurrentLine of 8 gives 7. It is
// 0 if no run was loaded or the record is not a normal one.
int StageSaveManager::TurnLockStart() const {
  if (!_isLoadedData) return 0;
  const auto* d = NormalData();
  return d ? d->CurrentLine - 1 : 0;
}

// The names written here must match those in the readers and in the member lists above, or the
// game refuses its own save. The text also feeds DiskDigest through the file, so any change to its
// format changes the digest of the same run.
std::string StageSaveManager::ToJsonText(const SaveData& data) {
  OrderedJson j;
  j["ModeType"] = json::EnumValue<OrderedJson>(data.ModeType);
  j["Score"] = data.Score;
  j["Turn"] = data.Turn;
  j["StartPositionX"] = json::FloatValue(data.StartPositionX);
  j["StartPositionY"] = json::FloatValue(data.StartPositionY);
  j["CharacterCount"] = data.CharacterCount;
  j["CharacterBonusValue"] = json::FloatValue(data.CharacterBonusValue);
  j["CharacterFire"] = data.CharacterFire;
  // Created as an array so that a run without stored angles writes an empty list and not null. The
  // brick and item lists are built the same way.
  OrderedJson angles = OrderedJson::array();
  for (float a : data.CharacterShotAngles) angles.push_back(json::FloatValue(a));
  j["CharacterShotAngles"] = std::move(angles);
  if (const auto* n = dynamic_cast<const NormalSaveData*>(&data)) {
    j["CheckNewRecord"] = n->CheckNewRecord;
    j["CurrentLine"] = n->CurrentLine;
    OrderedJson bricks = OrderedJson::array();
    for (const auto& b : n->NormalBrickInfoList) {
      OrderedJson e;
      e["Number"] = b.Number;
      e["RowIndex"] = b.RowIndex;
      e["BrickType"] = json::EnumValue<OrderedJson>(b.BrickType);
      e["CurrentHP"] = json::FloatValue(b.CurrentHP);
      e["MaxHP"] = json::FloatValue(b.MaxHP);
      e["PositionX"] = json::FloatValue(b.PositionX);
      e["PositionY"] = json::FloatValue(b.PositionY);
      e["IsSideRemove"] = b.IsSideRemove;
      bricks.push_back(std::move(e));
    }
    j["NormalBrickInfoList"] = std::move(bricks);
    // FromJsonText demands both members under the same condition, so the two tests have to stay in
    // step.
    if (n->ModeType == qb::ModeType::Daily) {
      j["DailyDate"] = n->DailyDate;
      j["DailyPractice"] = n->DailyPractice;
    }
  }
  if (const auto* b = dynamic_cast<const BossSaveData*>(&data)) {
    j["BossID"] = b->BossID;
    j["BossScore"] = b->BossScore;
    j["PlaySeconds"] = b->PlaySeconds;
    j["TurnLimit"] = b->TurnLimit;
    j["BoardClock"] = json::FloatValue(b->BoardClock);
    OrderedJson bricks = OrderedJson::array();
    for (const auto& e : b->BossBrickInfoList)
      bricks.push_back(OrderedJson{{"Number", e.Number}, {"CurrentHP", json::FloatValue(e.CurrentHP)}});
    j["BossBrickInfoList"] = std::move(bricks);
    OrderedJson items = OrderedJson::array();
    for (const auto& e : b->BossItemInfoList)
      items.push_back(OrderedJson{{"Number", e.Number}, {"IsRemove", e.IsRemove}});
    j["BossItemInfoList"] = std::move(items);
  }
  return engine::JsonToText(j);
}

// Works in two passes because the record type depends on a member of the file: the first reads the
// shared fields to learn the mode, the second fills a record of the matching type. Returns null on
// any problem; error may be null, otherwise it receives the reason.
std::unique_ptr<SaveData> StageSaveManager::FromJsonText(std::string_view text, std::string* error) {
  const auto fail = [error](std::string why) -> std::unique_ptr<SaveData> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Size and nesting are tested on the raw text, before the parser spends memory and stack on it.
  if (text.size() > runsave::MAX_FILE_BYTES)
    return fail(fmt::format("{} bytes, more than a run ever writes", text.size()));
  if (!json::NestingAtMost(text, runsave::MAX_NESTING)) return fail("nested deeper than a run save");
  const auto root = engine::ParseJsonObject(text, error);
  if (!root) return nullptr;
  // First as a plain record, to learn the mode.
  SaveData base;
  Readers baseReaders;
  AddBaseReaders(baseReaders, base);
  if (!ReadMembers(*root, baseReaders, error)) return nullptr;
  // Without this test a file lacking the member would be read with whatever mode a new SaveData
  // starts with.
  if (!root->contains("ModeType")) return fail("member \"ModeType\" is missing");
  if (!IsEndlessMode(base.ModeType)) {
    for (const char* member : kBossRunMembers)
      if (!root->contains(member)) return fail(fmt::format("member \"{}\" is missing", member));
    auto boss = std::make_unique<BossSaveData>();
    Readers readers;
    AddBaseReaders(readers, *boss);
    readers.emplace("BossID", IntInto(boss->BossID));
    readers.emplace("BossScore", Into(boss->BossScore, [](const Json& j) { return json::ReadInt64(j); }));
    readers.emplace("PlaySeconds", IntInto(boss->PlaySeconds));
    readers.emplace("TurnLimit", IntInto(boss->TurnLimit));
    readers.emplace("BoardClock", FloatInto(boss->BoardClock));
    readers.emplace("BossBrickInfoList", Into(boss->BossBrickInfoList, [](const Json& j) {
                      return json::ReadArray<BossBrickInfo>(j, ReadBossBrick);
                    }));
    readers.emplace("BossItemInfoList", Into(boss->BossItemInfoList, [](const Json& j) {
                      return json::ReadArray<BossItemInfo>(j, ReadBossItem);
                    }));
    // Runs over the whole file again, so the shared fields are now read into the record that is
    // returned. The readers point into the heap object, which stays in place until they are gone.
    if (!ReadMembers(*root, readers, error)) return nullptr;
    // Up to here only presence and types were checked. This refuses values that are well formed
    // but impossible, such as a score below zero or a piece listed twice.
    if (auto why = runsave::FindDamage(*boss)) return fail(*why);
    return boss;
  }
  // A normal or item run is written whole; a member left out is a damaged file, not a default.
  for (const char* member : kRunMembers)
    if (!root->contains(member)) return fail(fmt::format("member \"{}\" is missing", member));

  auto normal = std::make_unique<NormalSaveData>();
  Readers readers;
  AddBaseReaders(readers, *normal);
  readers.emplace("CheckNewRecord", BoolInto(normal->CheckNewRecord));
  readers.emplace("CurrentLine", IntInto(normal->CurrentLine));
  readers.emplace("NormalBrickInfoList", Into(normal->NormalBrickInfoList, [](const Json& j) {
                    return json::ReadArray<NormalBrickInfo>(j, ReadBrick);
                  }));
  if (base.ModeType == ModeType::Daily) {
    // A daily board without its day could not be drawn again.
    for (const char* member : {"DailyDate", "DailyPractice"})
      if (!root->contains(member)) return fail(fmt::format("member \"{}\" is missing", member));
    // Only the type is checked here; whether the text is a real date is left to FindDamage.
    readers.emplace("DailyDate", Into(normal->DailyDate, [](const Json& j) -> std::optional<std::string> {
                      if (!j.is_string()) return std::nullopt;
                      return j.get<std::string>();
                    }));
    readers.emplace("DailyPractice", BoolInto(normal->DailyPractice));
  }
  if (!ReadMembers(*root, readers, error)) return nullptr;
  if (auto why = runsave::FindDamage(*normal)) return fail(*why);
  return normal;
}

// Returns true only when the record has reached the disk. Without a run it returns false and
// leaves the existing file alone.
bool StageSaveManager::Save() {
  const SaveData* d = Writable();
  if (!d) return false;
  // Set by Load when a bad file could not be moved away. Writing now would destroy the only copy
  // of it.
  if (_writeBlocked) {
    engine::log::Error("Run save not written: the unreadable file there could not be kept aside");
    return false;
  }
  if (!engine::Files::WriteAtomic(_path, ToJsonText(*d))) {
    engine::log::Error("Run save not written to '{}'", _path.string());
    return false;
  }
  // Called only after a successful write: it drops the continue journal, and doing so earlier
  // would leave a continue that was paid but never saved with nothing to repair it from.
  runpay::RunSaved();
  return true;
}

// Hashes the file, not the record in memory, because the payment notes must name what a later
// start will find. An empty result means that there is no file, or that it is too large or cannot
// be read.
std::string StageSaveManager::DiskDigest() const {
  if (!engine::Files::Exists(_path)) return {};
  std::error_code ec;
  const auto size = std::filesystem::file_size(_path, ec);
  if (ec || size > runsave::MAX_FILE_BYTES) return {};
  const auto text = engine::Files::ReadSaved(_path);
  return text ? engine::crypto::ToHex(engine::crypto::Sha1(*text)) : std::string();
}

bool StageSaveManager::Load() {
  // Cleared first, so each early return below leaves the manager without a run.
  _saveData.reset();
  _isLoadedData = false;
  // A payment cut short by the end of the process is finished or undone before the run is looked at.
  runpay::RepairAtStart();
  // Looked up only after the repair, which may have discarded a save that was already paid for.
  if (!engine::Files::Exists(_path)) {
    engine::log::Info("No saved run");
    return false;
  }
  std::string error = "the file cannot be read";
  std::unique_ptr<SaveData> record;
  std::error_code ec;
  const auto size = std::filesystem::file_size(_path, ec);
  // If the size cannot be determined, the read below decides. Its failure leaves the default error
  // text in place, while FromJsonText replaces it with its own reason.
  if (!ec && size > runsave::MAX_FILE_BYTES) {
    error = fmt::format("{} bytes, more than a run ever writes", size);
  } else if (const auto text = engine::Files::ReadSaved(_path)) {
    record = FromJsonText(*text, &error);
  }
  if (!record) {
    engine::log::Error("Saved run '{}' is unreadable ({}); starting without it", _path.string(), error);
    // Kept aside, never overwritten: if it cannot be moved, this session does not save over it.
    if (!engine::Files::SetAside(_path)) _writeBlocked = true;
    return false;
  }
  if (const auto* boss = dynamic_cast<const BossSaveData*>(record.get());
      boss && !BossDataManager::Instance().GetBossData(boss->BossID)) {
    // Written by a version with other stages: nothing to resume, and nothing damaged either.
    engine::log::Warn("Saved boss run of stage {}, which this version does not have", boss->BossID);
    return false;
  }
  // The record is taken over only after all checks, so no half-read run can be seen from outside.
  _saveData = std::move(record);
  _isLoadedData = true;
  return true;
}

// Ends the run in memory and on disk. A missing file or a failed deletion is only logged; the
// record is cleared in either case, and later setters do nothing until SetMode or Load provides a
// new one.
void StageSaveManager::Reset() {
  if (_writeBlocked) {
    _saveData.reset();
    _isLoadedData = false;
    return;  // the unreadable file stays where it is
  }
  if (!engine::Files::Exists(_path))
    engine::log::Warn("Run save reset: there was no file '{}'", _path.string());
  else if (!engine::Files::Delete(_path))
    engine::log::Error("Run save file '{}' could not be deleted", _path.string());
  _saveData.reset();
  _isLoadedData = false;
}

}  // namespace qb
