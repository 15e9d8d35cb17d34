/*
 * Holds the player's profile as three in-memory records (defaults, scores, boss records) and keeps
 * each one in its own encrypted file. The constructor fixes the file paths, loads the records and
 * then fills empty lists with starting values. Later calls read or change memory, and the Save
 * methods turn a record into JSON, encrypt it and write it. Some changes save at once, such as
 * those to diamonds, while others, such as play items, balls and boss records, stay in memory
 * until a caller saves. Badge and star balances are not stored: they are worked out from the boss
 * records, the stage catalogue and counters in the defaults record. Cloud texts carry the same
 * three records as one encrypted string.
 */
#include "profile/UserManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "boss/BossDataManager.h"
#include "core/GameTypesJson.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Logging.h"
#include "profile/Catalogues.h"
#include "profile/Encrypt.h"

namespace qb {
namespace {

std::unique_ptr<UserManager>& Slot() {
  // The instance is a function-local static, so it exists from the first call on, whatever order
  // other statics are set up in.
  static std::unique_ptr<UserManager> instance;
  return instance;
}

UserManager::AnalyticsSink& Sink() {
  static UserManager::AnalyticsSink sink;
  return sink;
}

// Both tables are indexed by FileIndex, as are _paths and _writeBlocked, so their order must match
// that enum. A changed file name would make an existing profile look like a missing one, and the
// player would start from defaults.
constexpr const char* kFileNames[3] = {"Dragon_data_e", "Dragon_data_score_e", "Dragon_data_boss_e"};
constexpr const char* kRecordNames[3] = {"defaults", "scores", "boss records"};

// Wallet arithmetic saturates: a wild reward must not wrap a balance negative.
int SaturatingAdd(int a, long long b) {
  // The sum is formed in 64 bits before it is clamped: 2147483647 + 1 gives 2147483648 here and
  // comes back as 2147483647.
  const long long r = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // The builtin returns true on overflow. That can only happen when both operands have the same
  // sign, so the sign of b alone tells which limit was passed.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

int ClampToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// JSON can only carry '#' inside strings, so escaping it there keeps the record's meaning and keeps the
// cloud text's "#" separators unambiguous whatever a text value holds.
std::string EscapeHash(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (char c : json) {
    if (c == '#')
      out += "\\u0023";
    else
      out += c;
  }
  return out;
}

// Drops line ends after the stored text so that the decryptor gets the bare Base64 line. Other
// white space is kept.
std::string TrimLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

UserManager& UserManager::Instance() {
  auto& slot = Slot();
  // The slot stays empty until the constructor returns, so nothing on the loading path may call
  // Instance(): it would start a second construction.
  if (!slot) slot.reset(new UserManager());
  return *slot;
}

void UserManager::ResetForTests() {
  // Destroys the object, so references taken from Instance() earlier dangle and changes not yet
  // saved are lost.
  Slot().reset();
  Sink() = nullptr;
}

void UserManager::SetAnalyticsSink(AnalyticsSink sink) { Sink() = std::move(sink); }

UserManager::UserManager() {
  // The order matters: loading needs the paths, and InitData must come after loading because it
  // fills only what is still empty.
  const auto dir = engine::DataDirectory::Path();
  for (int i = 0; i < 3; ++i) _paths[i] = dir / kFileNames[i];
  LoadData();
  InitData();
}

void UserManager::InitData() {
  // Only a wholly empty list is filled, so a loaded list with a single entry stays as it is. The
  // starting values are not written here; they reach the file with the next save of this record.
  auto& d = _defaultData;
  if (d.SelectedItem.empty()) d.SelectedItem = {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD};
  if (d.BallList.empty()) d.BallList = {CharacterID::Character_001};
  if (d.ItemCount.empty()) d.ItemCount = {{"ItemA", 0}, {"ItemB", 0}, {"ItemC", 0}, {"ItemD", 0}};
}

void UserManager::Analytics(const std::string& event, const std::string& label) const {
  // An empty sink is a normal state, both before SetAnalyticsSink and after ResetForTests, and
  // events then go to the debug log.
  if (Sink()) {
    Sink()(event, label);
  } else {
    engine::log::Debug("Analytics event '{}' ({})", event, label);
  }
}

// ---- wallet ------------------------------------------------------------------------------------------

bool UserManager::CheckDiamond(int n) const { return static_cast<long long>(Diamond()) - n >= 0; }

// A price above the balance changes nothing and is not reported, so a caller that hands something
// over in return must call CheckDiamond first, as CurrentRun::TakeContinuePrice does.
void UserManager::UseDiamond(int n) {
  if (!CheckDiamond(n)) return;
  // The cast comes before the minus because negating the smallest int would overflow as an int.
  _defaultData.Diamond = SaturatingAdd(_defaultData.Diamond, -static_cast<long long>(n));
  SaveDefaultData();
}

void UserManager::AddDiamond(int n) {
  _defaultData.Diamond = SaturatingAdd(_defaultData.Diamond, n);
  SaveDefaultData();
}

std::int64_t UserManager::BossBadgeSum() const {
  std::int64_t sum = 0;
  const auto& catalogue = BossDataManager::Instance();
  // The walk steps through the numeric enum values, so the boss series must stay consecutive from
  // BossA to BossJ.
  for (int m = static_cast<int>(ModeType::BossA); m <= static_cast<int>(ModeType::BossJ); ++m) {
    // A series without stages is skipped, not the end of the walk: badges of later series still count.
    const auto* stages = catalogue.GetBossEnumerator(static_cast<ModeType>(m));
    if (!stages) continue;
    for (const BossData* stage : *stages) {
      const int shots = GetBossClearShotCount(stage->BossID());
      // A stage cleared in 1 turn is worth 3 badges, in 2 turns 2, in 3 turns 1, and in more turns
      // none. A count of 0 means no record or no clear yet, and the range check keeps it from
      // earning 4.
      if (shots >= 1 && shots <= 3) sum += 4 - shots;
    }
  }
  return sum;
}

std::int64_t UserManager::BossStarSum() const {
  std::int64_t sum = 0;
  const auto& catalogue = BossDataManager::Instance();
  for (int m = static_cast<int>(ModeType::BossA); m <= static_cast<int>(ModeType::BossJ); ++m) {
    const auto* stages = catalogue.GetBossEnumerator(static_cast<ModeType>(m));
    if (!stages) continue;
    // The stage itself turns the fewest turns into stars. Stages without a record are asked too,
    // with a count of 0.
    for (const BossData* stage : *stages) sum += stage->StarCount(GetBossClearShotCount(stage->BossID()));
  }
  return sum;
}

int UserManager::BadgeCount() const {
  // Badges earned from boss records, less those spent, plus those granted in other ways: 7 earned,
  // 5 used and 2 acquired leave 4. The earned part is recomputed on each call, so a better clear
  // raises the balance with no further bookkeeping. The sum runs in 64 bits and is clamped at the
  // end.
  return ClampToInt(BossBadgeSum() - _defaultData.UsedBadgeCount + _defaultData.AcquiredBadgeCount);
}

int UserManager::StarCount() const {
  return ClampToInt(BossStarSum() - _defaultData.UsedStarCount + _defaultData.AcquiredStarCount);
}

void UserManager::GetBadgeCountAndStarCount(int& badgeCount, int& starCount) const {
  // Adds to what the caller passes in instead of replacing it, so both variables must be set
  // before the call.
  badgeCount = SaturatingAdd(badgeCount, BadgeCount());
  starCount = SaturatingAdd(starCount, StarCount());
}

bool UserManager::CheckBadge(int n) const { return static_cast<long long>(BadgeCount()) - n >= 0; }
bool UserManager::CheckStar(int n) const { return static_cast<long long>(StarCount()) - n >= 0; }

void UserManager::UseBadge(int n) {
  if (!CheckBadge(n)) return;
  // Spending raises a counter, since the earned part comes from the boss records and cannot be
  // lowered there.
  _defaultData.UsedBadgeCount = SaturatingAdd(_defaultData.UsedBadgeCount, n);
  SaveDefaultData();
}

void UserManager::UseStar(int n) {
  if (!CheckStar(n)) return;
  _defaultData.UsedStarCount = SaturatingAdd(_defaultData.UsedStarCount, n);
  SaveDefaultData();
}

void UserManager::AddBadge(int n) {
  // Unlike AddDiamond this does not save; the grant stays in memory until the defaults record is
  // written.
  _defaultData.AcquiredBadgeCount = SaturatingAdd(_defaultData.AcquiredBadgeCount, n);
}
void UserManager::AddStar(int n) { _defaultData.AcquiredStarCount = SaturatingAdd(_defaultData.AcquiredStarCount, n); }

// ---- play items --------------------------------------------------------------------------------------

int UserManager::GetItemCount(ItemID id) const {
  // Stock is keyed by the item's name, not its enum value, so renaming an item would separate it
  // from counts already stored.
  const auto name = ToName(id);
  for (const auto& [key, count] : _defaultData.ItemCount)
    if (key == name) return count;
  return 0;
}

void UserManager::AddItem(ItemID id, int count, bool newMark) {
  engine::log::Debug("AddItem {} x{} (new mark {})", json::EnumText(id), count, newMark);
  // Diamonds belong to the wallet and get no stock entry here. This is the one path through
  // AddItem that saves, and it leaves NewItemGot alone.
  if (id == ItemID::Diamond) {
    AddDiamond(count);
    return;
  }
  const auto name = ToName(id);
  // An item without a name must stop here, or it would create a stock entry with an empty key.
  if (id == ItemID::None || name.empty()) {
    engine::log::Warn("AddItem ignored for item {}", static_cast<int>(id));
    return;
  }
  auto& stock = _defaultData.ItemCount;
  auto it = std::find_if(stock.begin(), stock.end(), [&](const auto& e) { return e.first == name; });
  if (it == stock.end()) {
    stock.emplace_back(std::string(name), 0);
    // Growing the vector may move its elements, so the iterator is taken afresh after the
    // insertion.
    it = std::prev(stock.end());
  }
  it->second = SaturatingAdd(it->second, count);
  // The mark is only ever raised here. A later item with newMark false does not hide an earlier
  // one; ConfirmNewItem clears it.
  if (!_defaultData.NewItemGot) _defaultData.NewItemGot = newMark;
}

void UserManager::UseItem(ItemID id) {
  const auto name = ToName(id);
  for (auto& [key, count] : _defaultData.ItemCount) {
    if (key == name) {
      // Stock stops at 0, and an item with no entry is ignored. Nothing is saved, so the caller
      // must do that.
      if (count > 0) --count;
      return;
    }
  }
}

bool UserManager::IsSelectedItem(ItemID id) const { return Contains(_defaultData.SelectedItem, id); }

void UserManager::SelectItem(ItemID id) {
  auto& list = _defaultData.SelectedItem;
  // An item that is already selected keeps its place in the list; it does not become the newest
  // choice.
  if (Contains(list, id)) return;
  // The list keeps its length: the oldest choice makes room.
  list.push_back(id);
  // With ItemA, ItemB, ItemC and ItemD selected, choosing another item X leaves ItemB, ItemC,
  // ItemD, X. This relies on InitData having filled the list: on an empty one the push and the
  // erase would cancel out.
  list.erase(list.begin());
  const ItemData* row = ItemDataManager::Instance().GetData(id);
  Analytics("선택한 아이템", row ? row->Name() : json::EnumText(id));
}

// ---- balls -------------------------------------------------------------------------------------------

bool UserManager::IsBossModeBuy(ModeType series) const { return Contains(_defaultData.BossModeBuyList, series); }

bool UserManager::IsBossModePlayed(ModeType series) const { return Contains(_defaultData.BossModePlayList, series); }

void UserManager::SetBossModeBuy(ModeType series) {
  // Modes that are not boss series are ignored, and the lookup keeps each series from being added
  // twice.
  if (IsBossMode(series) && !IsBossModeBuy(series)) _defaultData.BossModeBuyList.push_back(series);
}

void UserManager::SetBossModePlayed(ModeType series) {
  if (IsBossMode(series) && !IsBossModePlayed(series)) _defaultData.BossModePlayList.push_back(series);
}

bool UserManager::HasBall(CharacterID id) const { return Contains(_defaultData.BallList, id); }

bool UserManager::AddCharacter(CharacterID id, bool newMark) {
  // False means the ball was already owned, in which case the new mark is not raised either.
  if (HasBall(id)) return false;
  _defaultData.BallList.push_back(id);
  if (!_defaultData.NewItemGot) _defaultData.NewItemGot = newMark;
  return true;
}

bool UserManager::SelectBall(CharacterID id) {
  if (!HasBall(id)) return false;
  // The choice takes effect even when the catalogue has no row for the ball; only the analytics
  // event is then left out. It is not saved here.
  _defaultData.CurrentBallID = id;
  if (const CharacterData* row = CharacterDataManager::Instance().GetData(id)) Analytics("선택한 공", row->Name);
  return true;
}

// ---- special items -----------------------------------------------------------------------------------

bool UserManager::HasSpecialItem(SpecialItemID id) const { return Contains(_defaultData.SpecialItemList, id); }

bool UserManager::IsSelectedSpecialItem(SpecialItemID id) const {
  return Contains(_defaultData.SelectedSpecialItemList, id);
}

void UserManager::AddSpecialItem(SpecialItemID id) {
  if (!HasSpecialItem(id)) _defaultData.SpecialItemList.push_back(id);
}

// Works as a toggle and returns whether the item is selected after the call. With forceSelect a
// selected item stays on, and an item the player does not own gives false either way.
bool UserManager::SelectSpecialItem(SpecialItemID id, bool forceSelect) {
  if (!HasSpecialItem(id)) return false;
  auto& on = _defaultData.SelectedSpecialItemList;
  if (!Contains(on, id)) {
    on.push_back(id);
    return true;
  }
  if (forceSelect) return true;
  on.erase(std::remove(on.begin(), on.end(), id), on.end());
  return false;
}

// ---- flags -------------------------------------------------------------------------------------------

void UserManager::ConfirmNewItem() {
  _defaultData.NewItemGot = false;
  SaveDefaultData();
}

void UserManager::ConfirmItemModeFirstPlay() {
  _defaultData.ItemModePlay = true;
  SaveDefaultData();
}

void UserManager::SetFacebookReward() {
  if (_defaultData.CheckFacebookReward) return;
  // The flag is set before the diamonds are added because AddDiamond saves the record that holds
  // both. One write then carries the reward and the mark that it was given.
  _defaultData.CheckFacebookReward = true;
  AddDiamond(5);  // saves
}

bool UserManager::IsAgree() const {
  return engine::SystemLanguage() != "ko" || engine::Settings().GetInt("Agree", 0) == 1;
}

void UserManager::SetIsAgree(bool) { engine::Settings().SetInt("Agree", 1); }

// ---- scores ------------------------------------------------------------------------------------------

void UserManager::SetNormalModeBestScore(int v) {
  _scoreData.NormalModeBestScore = std::max(_scoreData.NormalModeBestScore, v);
}
void UserManager::SetItemModeBestScore(int v) {
  _scoreData.ItemModeBestScore = std::max(_scoreData.ItemModeBestScore, v);
}
void UserManager::SetNormalModeBestTurn(int v) {
  _scoreData.NormalModeBestTurn = std::max(_scoreData.NormalModeBestTurn, v);
}
void UserManager::SetItemModeBestTurn(int v) { _scoreData.ItemModeBestTurn = std::max(_scoreData.ItemModeBestTurn, v); }

// Adds up the stage scores plus 1000 for each star and each quick-clear point. A single record
// with score 5000, 2 turns and 3 stars gives 5000 + 1000 * (3 + 2) = 10000. A record whose stage
// is not in the catalogue still counts its score and quick-clear points, but no stars.
std::int64_t UserManager::BossModeBestScore() const {
  const auto& catalogue = BossDataManager::Instance();
  std::int64_t scores = 0, stars = 0, bonus = 0;
  for (const auto& r : _bossClearData.DataList) {
    scores = SaturatingAdd64(scores, r.Score);
    if (const BossData* stage = catalogue.GetBossData(r.BossNewID)) stars += stage->StarCount(r.ClearShotCount);
    if (r.ClearShotCount >= 1 && r.ClearShotCount <= 3) bonus += 4 - r.ClearShotCount;
  }
  return SaturatingAdd64(scores, 1000 * (stars + bonus));
}

// Sums the turn count kept for each stage, which ClearBoss holds at the fewest, so this is not the
// number of turns played over all attempts.
int UserManager::BossPlayedTotalTurn() const {
  std::int64_t sum = 0;
  for (const auto& r : _bossClearData.DataList) sum += r.ClearShotCount;
  return ClampToInt(sum);
}

// ---- boss records ------------------------------------------------------------------------------------

BossClearData::BossStageData* UserManager::FindBossRecord(int bossID) {
  // The returned pointer goes into DataList and is good only until a record is added or the list
  // is replaced.
  for (auto& r : _bossClearData.DataList)
    if (r.BossNewID == bossID) return &r;
  return nullptr;
}

const BossClearData::BossStageData* UserManager::FindBossRecord(int bossID) const {
  for (const auto& r : _bossClearData.DataList)
    if (r.BossNewID == bossID) return &r;
  return nullptr;
}

int UserManager::GetBossClearTime(int bossID) const {
  const auto* r = FindBossRecord(bossID);
  // -1 means there is no record at all. A stage that was tried but not cleared can have a record
  // with time 0, so only a positive value is a clear time.
  return r ? r->ClearTime : -1;
}

int UserManager::GetBossClearShotCount(int bossID) const {
  const auto* r = FindBossRecord(bossID);
  return r ? r->ClearShotCount : 0;
}

std::int64_t UserManager::GetBossScore(int bossID) const {
  const auto* r = FindBossRecord(bossID);
  return r ? r->Score : 0;
}

int UserManager::GetBossClearStageCount(ModeType bossType) const {
  const auto& catalogue = BossDataManager::Instance();
  int count = 0;
  for (const auto& r : _bossClearData.DataList) {
    // Failed runs leave records with a turn count of 0, which must not count as cleared stages.
    if (r.ClearShotCount <= 0) continue;
    const BossData* stage = catalogue.GetBossData(r.BossNewID);
    if (!stage) continue;
    // The catalogue holds the series without its prefix: a Type of "A" becomes "BossA" and is
    // matched against the ModeType names.
    if (FromName<ModeType>("Boss" + stage->Type) == bossType) ++count;
  }
  return count;
}

void UserManager::UpdateBossScore(int bossID, std::int64_t score) {
  if (auto* r = FindBossRecord(bossID)) {
    if (score > r->Score) r->Score = score;
    return;
  }
  // Time and turns start at 0, which ClearBoss reads as not set yet, so the first real clear
  // replaces them.
  _bossClearData.DataList.push_back({bossID, 0, 0, score});
}

void UserManager::ClearBoss(int bossID, int clearTime, int clearShotCount, std::int64_t score) {
  auto* r = FindBossRecord(bossID);
  if (!r) {
    // The first result is stored as given, zeros included; the comparisons below apply from the
    // second one on.
    _bossClearData.DataList.push_back({bossID, clearTime, clearShotCount, score});
    return;
  }
  engine::log::Debug("ClearBoss {} time {} turns {} score {}", bossID, clearTime, clearShotCount, score);
  // A stored 0 counts as unset: 0 then 40 stores 40, a later 55 changes nothing, and 35 replaces
  // it. Time, score and turns are judged separately, so one record can combine values from
  // different runs.
  if (clearTime > 0 && (clearTime < r->ClearTime || r->ClearTime <= 0)) r->ClearTime = clearTime;
  if (score > r->Score) r->Score = score;
  if (clearShotCount > 0 && (clearShotCount < r->ClearShotCount || r->ClearShotCount <= 0))
    r->ClearShotCount = clearShotCount;
}

// ---- lifecycle and storage ---------------------------------------------------------------------------

void UserManager::Init(long long gameVersion, ResultLogin callback) {
  // Only the first call stores the callback and the version; a later call just reports success to
  // its own callback. The flag is set before the callback runs, so a callback that calls Init
  // again takes the short path below.
  if (!_initialised) {
    _loginCallback = std::move(callback);
    _initialised = true;
    _gameVersion = std::to_string(gameVersion);
    if (_loginCallback) _loginCallback(true, false);
    return;
  }
  if (callback) callback(true, false);
}

// Gives the decrypted JSON of one record, or nullopt for a missing file as well as for a damaged
// one. Only the damaged one goes through RecordUnreadable, since a missing file is normal for a
// new player.
std::optional<std::string> UserManager::ReadRecordText(FileIndex file) {
  const auto& path = _paths[file];
  if (!engine::Files::Exists(path)) {
    engine::log::Info("Profile {}: no file yet, starting from defaults", kRecordNames[file]);
    return std::nullopt;
  }
  std::error_code ec;
  // The error_code overload does not throw. If the size cannot be found, the code goes on to the
  // read, which reports its own failure.
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > MAX_FILE_BYTES) {
    RecordUnreadable(file, fmt::format("{} bytes, more than a profile file ever holds", size));
    return std::nullopt;
  }
  const auto raw = engine::Files::ReadSaved(path);
  if (!raw) {
    RecordUnreadable(file, "the file cannot be read");
    return std::nullopt;
  }
  std::string error;
  auto plain = Encrypt::AESDecrypt256(TrimLineEnd(*raw), ProfileStorageKey(), &error);
  if (!plain) {
    RecordUnreadable(file, error);
    return std::nullopt;
  }
  return plain;
}

void UserManager::RecordUnreadable(FileIndex file, const std::string& reason) {
  engine::log::Error("Profile {} file '{}' is unreadable ({}); using defaults", kRecordNames[file],
                     _paths[file].string(), reason);
  // Moving the file away frees its path for the next save. If that fails the path is blocked
  // instead, and both WriteRecordText and RemoveData then leave the file alone for as long as this
  // object lives.
  if (!engine::Files::SetAside(_paths[file])) {
    _writeBlocked[file] = true;
    engine::log::Error("Profile {} file could not be kept aside; it will not be overwritten this session",
                       kRecordNames[file]);
  }
}

void UserManager::LoadDefaultData() {
  const auto text = ReadRecordText(kDefault);
  if (!text) return;
  std::string error;
  if (auto d = profiletext::ReadDefaultData(*text, &error)) {
    // Memory is replaced only after the whole text has parsed, so a failure leaves the record as
    // it was, which at start-up means the defaults.
    _defaultData = std::move(*d);
    engine::log::Info("Profile loaded: {} diamonds", _defaultData.Diamond);
  } else {
    RecordUnreadable(kDefault, error);
  }
}

void UserManager::LoadScoreData() {
  const auto text = ReadRecordText(kScore);
  if (!text) return;
  std::string error;
  if (auto d = profiletext::ReadScoreData(*text, &error))
    _scoreData = *d;
  else
    RecordUnreadable(kScore, error);
}

void UserManager::LoadStageClearData() {
  const auto text = ReadRecordText(kBoss);
  if (!text) return;
  std::string error;
  if (auto d = profiletext::ReadBossClearData(*text, &error))
    _bossClearData = std::move(*d);
  else
    RecordUnreadable(kBoss, error);
}

void UserManager::LoadData() {
  // Each record is loaded on its own, so a damaged score file does not cost the player the wallet
  // or the boss records.
  LoadDefaultData();
  LoadScoreData();
  LoadStageClearData();
}

bool UserManager::WriteRecordText(FileIndex file, const std::string& json) {
  if (_writeBlocked[file]) {
    engine::log::Error("Profile {} not saved: the damaged file there could not be kept aside", kRecordNames[file]);
    return false;
  }
  // Encryption comes before the file is touched, so a failure here leaves the previous save in
  // place.
  const auto cipher = Encrypt::AESEncrypt256(json, ProfileStorageKey());
  if (!cipher) {
    engine::log::Error("Profile {} not saved: encryption failed", kRecordNames[file]);
    return false;
  }
  if (!engine::Files::WriteAtomic(_paths[file], *cipher)) {
    engine::log::Error("Profile {} not saved to '{}'", kRecordNames[file], _paths[file].string());
    return false;
  }
  return true;
}

bool UserManager::SaveDefaultData() { return WriteRecordText(kDefault, profiletext::Write(_defaultData)); }
bool UserManager::SaveScoreData() { return WriteRecordText(kScore, profiletext::Write(_scoreData)); }
bool UserManager::SaveStageClearData() { return WriteRecordText(kBoss, profiletext::Write(_bossClearData)); }

bool UserManager::SaveData() {
  // The results go into separate variables so that all three files are attempted; chaining the
  // calls with && would stop at the first failure.
  const bool a = SaveDefaultData();
  const bool b = SaveScoreData();
  const bool c = SaveStageClearData();
  return a && b && c;
}

std::optional<std::string> UserManager::GetSaveData() {
  SaveData();
  // The text is built from memory, not from the files, so it can be made even when a write has
  // failed. The order of defaults, scores and boss records is the one ReadCloudText expects.
  const std::string joined = EscapeHash(profiletext::Write(_defaultData)) + "#" +
                             EscapeHash(profiletext::Write(_scoreData)) + "#" +
                             EscapeHash(profiletext::Write(_bossClearData));
  auto cloud = Encrypt::AESEncrypt256(joined, ProfileStorageKey());
  if (!cloud) engine::log::Error("Cloud text could not be made: encryption failed");
  return cloud;
}

std::optional<UserManager::CloudProfile> UserManager::ReadCloudText(std::string_view loadData, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<CloudProfile> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The size is checked before decryption, so an oversized text costs no further work.
  if (loadData.size() > MAX_CLOUD_TEXT_BYTES)
    return fail(fmt::format("{} bytes, more than a profile", loadData.size()));
  std::string why;
  const auto plain = Encrypt::AESDecrypt256(loadData, ProfileStorageKey(), &why);
  if (!plain) return fail(why);
  std::vector<std::string_view> parts;
  std::string_view rest = *plain;
  for (;;) {
    const auto hash = rest.find('#');
    // When no '#' is left, find gives npos and substr takes the whole remainder as the last part:
    // "a#b#c" yields a, b and c. The parts are views into the decrypted text, which must outlive
    // them.
    parts.push_back(rest.substr(0, hash));
    if (hash == std::string_view::npos) break;
    rest.remove_prefix(hash + 1);
  }
  // Fewer than three parts is an error; anything after the third is ignored.
  if (parts.size() < 3) return fail(fmt::format("{} parts instead of 3", parts.size()));
  CloudProfile cloud;
  auto d = profiletext::ReadDefaultData(parts[0], &why);
  if (!d) return fail("defaults part: " + why);
  auto s = profiletext::ReadScoreData(parts[1], &why);
  if (!s) return fail("scores part: " + why);
  auto b = profiletext::ReadBossClearData(parts[2], &why);
  if (!b) return fail("boss records part: " + why);
  return CloudProfile{std::move(*d), *s, std::move(*b)};
}

bool UserManager::OverwriteData(const std::string& loadData) {
  std::string error;
  // All parsing happens in a separate object, so the profile in memory is untouched until the
  // complete cloud text has been accepted.
  auto cloud = ReadCloudText(loadData, &error);
  if (!cloud) {
    engine::log::Error("Cloud profile not taken: {}", error);
    return false;
  }
  _defaultData = std::move(cloud->defaults);
  _scoreData = cloud->scores;
  _bossClearData = std::move(cloud->boss);
  // A cloud profile may carry empty lists, and these must be filled before the save below writes
  // them out.
  InitData();
  return SaveData();
}

void UserManager::RemoveData() {
  for (int i = 0; i < 3; ++i) {
    if (_writeBlocked[i]) continue;  // a damaged file that could not be kept aside stays where it is
    if (!engine::Files::Delete(_paths[i]))
      engine::log::Error("Profile file '{}' could not be deleted", _paths[i].string());
  }
  // Memory is reset even when a file could not be deleted. InitData then gives back the starting
  // ball and item lists that a plain default record may lack.
  _defaultData = DefaultData{};
  _scoreData = ScoreData{};
  _bossClearData = BossClearData{};
  InitData();
}

std::filesystem::path UserManager::BackupPath(int file) const {
  std::filesystem::path backup = _paths[file];
  // Appends to the file name itself, where the / operator would add a path component:
  // Dragon_data_e becomes Dragon_data_e.bak.
  backup += BACKUP_SUFFIX;
  return backup;
}

bool UserManager::KeepBackup() {
  bool kept = true;
  for (int i = 0; i < 3; ++i) {
    // A record that has not been saved yet has nothing to copy and does not count as a failure.
    if (!engine::Files::Exists(_paths[i])) continue;
    const auto content = engine::Files::ReadSaved(_paths[i]);
    // The stored text is copied as it is, without decrypting, so a backup can be made even of a
    // file that would not parse. A failure is noted and the loop goes on to the remaining files.
    if (!content || !engine::Files::WriteAtomic(BackupPath(i), *content)) {
      engine::log::Error("Profile {} could not be copied to '{}'", kRecordNames[i], BackupPath(i).string());
      kept = false;
    }
  }
  return kept;
}

bool UserManager::RemoveBackup() {
  bool removed = true;
  // Delete stands before the && so that it runs for each backup even after an earlier one has
  // failed.
  for (int i = 0; i < 3; ++i) removed = engine::Files::Delete(BackupPath(i)) && removed;
  return removed;
}

}  // namespace qb
