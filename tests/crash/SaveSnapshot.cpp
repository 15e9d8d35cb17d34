/*
 * Turns a save folder into a plain snapshot and compares two such snapshots. Reading works on a
 * temporary copy: the data directory override is pointed at it, the cached managers are dropped,
 * and the real loaders fill the holdings and a list of problems. The managers and the override are
 * process-wide state, so the order of reset, load, reset and restore matters, and two reads must
 * not overlap in one process. The comparison functions touch no files and rely on the name lists
 * having been sorted during the read.
 */
#include "SaveSnapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "core/GameTypesJson.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace crash {

namespace fs = std::filesystem;

namespace {

// Runs on both sides of the directory switch, so state loaded from one folder is not reported as
// the content of another.
void ResetManagers() {
  qb::UserManager::ResetForTests();
  qb::StageSaveManager::ResetForTests();
  engine::SettingsStore::ResetForTests();
}

// Sorting makes equality independent of the stored order and meets the precondition of
// std::includes in Missing.
template <class E>
std::vector<std::string> Names(const std::vector<E>& values) {
  std::vector<std::string> out;
  for (E e : values) out.emplace_back(qb::json::EnumText(e));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

Snapshot ReadBack(const fs::path& dataDir) {
  Snapshot s;
  std::random_device rd;
  const fs::path copy = fs::temp_directory_path() / ("qb-readback-" + std::to_string(rd()));
  fs::create_directories(copy);
  // Only regular files directly in the folder are copied; subfolders and what they hold stay out
  // of the snapshot.
  for (const auto& e : fs::directory_iterator(dataDir)) {
    if (e.is_regular_file()) fs::copy_file(e.path(), copy / e.path().filename());
  }
  // The bytes are taken before any loader runs, because loading may discard or set aside the file.
  s.runSave = engine::Files::ReadAll(copy / qb::StageSaveManager::STAGE_SAVE_FILE);

  const fs::path previous = engine::DataDirectory::Resolve();
  engine::DataDirectory::SetOverride(copy);
  ResetManagers();
  {
    // These references point into the managers, so the block ends before the managers are reset.
    auto& user = qb::UserManager::Instance();
    const auto& d = user.GetDefaultData();
    const auto& sc = user.GetScoreData();
    Holdings& h = s.holdings;
    h.diamonds = d.Diamond;
    h.items = d.ItemCount;
    std::sort(h.items.begin(), h.items.end());
    h.balls = Names(d.BallList);
    h.specialItems = Names(d.SpecialItemList);
    h.normalBestScore = sc.NormalModeBestScore;
    h.itemBestScore = sc.ItemModeBestScore;
    h.normalBestTurn = sc.NormalModeBestTurn;
    h.itemBestTurn = sc.ItemModeBestTurn;

    s.runResumable = qb::StageSaveManager::Instance().Load();
    // A run recorded as over (paid for) is discarded by the start-up repair: no run save is left behind.
    if (!engine::Files::Exists(copy / qb::StageSaveManager::STAGE_SAVE_FILE)) s.runSave.reset();

    auto& store = engine::Settings();
    if (!store.IsPersistent()) s.problems.push_back("the settings store cannot be opened");
    // An absent key simply leaves fish at 0; only a key whose records fail to parse is a problem.
    if (store.HasKey(qb::PortInfo::FISH_SAVE_DATA)) {
      if (const auto lists = qb::PortInfo::PeekStoredRecords()) {
        for (const auto& list : *lists) h.fish += static_cast<int>(list.size());
      } else {
        s.problems.push_back("the fishing port records do not read");
      }
    }
    // A missing balance reads as "0" and so is no problem, unlike text that does not parse.
    const std::string balance = store.GetString(qb::PortInfo::GAMEPOINT, "0");
    if (const auto value = qb::PortInfo::ParseGamePoint(balance))
      h.dragonBalls = *value;
    else
      s.problems.push_back("the Dragon Ball balance '" + balance + "' does not read");
  }
  ResetManagers();
  engine::DataDirectory::SetOverride(previous);

  // A loader that refuses a file keeps it aside under a ".bad" name.
  for (const auto& e : fs::directory_iterator(copy)) {
    const std::string name = e.path().filename().string();
    if (name.find(".bad") != std::string::npos) s.problems.push_back(name + ": refused by its loader");
  }
  // With an error code, a failed clean-up does not throw and the snapshot is still returned.
  std::error_code ec;
  fs::remove_all(copy, ec);
  return s;
}

namespace {

template <class T>
void Note(std::string& out, const char* what, const T& a, const T& b) {
  if (a == b) return;
  if (!out.empty()) out += ", ";
  out += fmt::format("{} {} -> {}", what, a, b);
}

std::string Text(const std::vector<std::string>& v) { return "[" + fmt::format("{}", fmt::join(v, " ")) + "]"; }

// Pairs such as ("a", 2) and ("b", 1) become "[a=2 b=1]"; an empty list gives "[]".
std::string Text(const std::vector<std::pair<std::string, int>>& v) {
  std::string out;
  for (const auto& [name, count] : v) out += (out.empty() ? "" : " ") + name + "=" + std::to_string(count);
  return "[" + out + "]";
}

}  // namespace

std::string Differences(const Holdings& a, const Holdings& b) {
  std::string out;
  Note(out, "diamonds", a.diamonds, b.diamonds);
  Note(out, "items", Text(a.items), Text(b.items));
  Note(out, "balls", Text(a.balls), Text(b.balls));
  Note(out, "special items", Text(a.specialItems), Text(b.specialItems));
  Note(out, "normal best score", a.normalBestScore, b.normalBestScore);
  Note(out, "item best score", a.itemBestScore, b.itemBestScore);
  Note(out, "normal best turn", a.normalBestTurn, b.normalBestTurn);
  Note(out, "item best turn", a.itemBestTurn, b.itemBestTurn);
  Note(out, "Dragon Balls", a.dragonBalls, b.dragonBalls);
  Note(out, "fish", a.fish, b.fish);
  return out;
}

// The two flags only ever switch on, so opposite changes cannot cancel out: diamonds 43 -> 38 with
// fish 4 -> 5 sets both and returns 2.
int MoreOrLess(const Holdings& a, const Holdings& b) {
  bool more = false, less = false;
  const auto count = [&](auto x, auto y) {
    more = more || y > x;
    less = less || y < x;
  };
  count(a.diamonds, b.diamonds);
  count(a.fish, b.fish);
  count(a.dragonBalls, b.dragonBalls);
  count(a.normalBestScore, b.normalBestScore);
  count(a.itemBestScore, b.itemBestScore);
  count(a.normalBestTurn, b.normalBestTurn);
  count(a.itemBestTurn, b.itemBestTurn);
  // Balls and special items count by number alone, so one exchanged for another does not register
  // here, though Differences shows it.
  count(a.balls.size(), b.balls.size());
  count(a.specialItems.size(), b.specialItems.size());
  const auto stock = [](const Holdings& h, const std::string& name) {
    for (const auto& [n, c] : h.items)
      if (n == name) return c;
    return 0;
  };
  // Both directions are needed, since an item may be listed on one side only; stock gives 0 for
  // the absent side. Names on both sides are compared twice, which changes nothing.
  for (const auto& [name, c] : a.items) count(c, stock(b, name));
  for (const auto& [name, c] : b.items) count(stock(a, name), c);
  return more && less ? 2 : more ? 1 : less ? -1 : 0;
}

std::string Missing(const Holdings& before, const Holdings& after) {
  std::string out;
  const auto less = [&](const char* what, auto a, auto b) {
    if (b < a) Note(out, what, a, b);
  };
  less("normal best score", before.normalBestScore, after.normalBestScore);
  less("item best score", before.itemBestScore, after.itemBestScore);
  less("normal best turn", before.normalBestTurn, after.normalBestTurn);
  less("item best turn", before.itemBestTurn, after.itemBestTurn);
  less("Dragon Balls", before.dragonBalls, after.dragonBalls);
  less("fish", before.fish, after.fish);
  // Duplicates matter to std::includes: two equal names before and one after count as lacking.
  // Extra names after do not.
  const auto lacks = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return !std::includes(b.begin(), b.end(), a.begin(), a.end());
  };
  if (lacks(before.balls, after.balls)) Note(out, "balls", Text(before.balls), Text(after.balls));
  if (lacks(before.specialItems, after.specialItems))
    Note(out, "special items", Text(before.specialItems), Text(after.specialItems));
  return out;
}

}  // namespace crash
