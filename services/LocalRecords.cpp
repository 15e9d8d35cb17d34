/*
 * Keeps achievements and finished runs in one JSON file and ranks the runs for two leaderboards,
 * by score and by turn. The file is read once, by the first call that needs the records; after
 * that the lists in memory count, and a change writes the whole file again. New runs are pruned
 * before writing, which keeps their number bounded. A file that cannot be read is moved aside and
 * the records start empty; if it cannot be moved, saving is blocked.
 */
#include "services/LocalRecords.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/platform/Logging.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"
#include "services/backends/FolderPlayGames.h"

namespace qb {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The highest mode number accepted from a file. A mode added after Daily must raise this, or files
// that hold it are refused as damaged.
constexpr int kHighestMode = static_cast<int>(ModeType::Daily);
// Far beyond any run (scores stop at 10^9), so a file holding more was not written by the game.
constexpr std::int64_t kMaxValue = 1'000'000'000'000LL;

// Null stands for a value the run does not have. The type is tested before get, which would throw
// on a text, for example.
bool ValidValue(const json& v) {
  return v.is_null() || (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= kMaxValue);
}

// In memory -1 stands for the file's null, and ValueJson turns it back, so the two must change
// together. Ranked leaves such values out.
std::int64_t ValueOr(const json& v) { return v.is_null() ? -1 : v.get<std::int64_t>(); }

json ValueJson(std::int64_t v) { return v < 0 ? json(nullptr) : json(v); }

/// The records in `text`, or nullopt when it is not a file the game wrote.
bool ParseRecords(const std::string& text, std::vector<std::pair<std::string, engine::DateTime>>& achievements,
                  std::vector<LocalRecords::Run>& runs) {
  // With exceptions turned off, broken text gives a discarded value instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  // A missing list counts as empty, but one that is present and not an array refuses the file.
  const json achieved = doc.value("achievements", json::array());
  const json played = doc.value("runs", json::array());
  if (!achieved.is_array() || !played.is_array()) return false;
  // One bad entry refuses the whole file. The output lists may be partly filled by then, so the
  // caller must drop them on false.
  for (const json& a : achieved) {
    if (!a.is_object() || !a.contains("id") || !a["id"].is_string() || !a.contains("date") || !a["date"].is_string())
      return false;
    const auto date = engine::DateTime::FromText(a["date"].get<std::string>());
    const std::string id = a["id"].get<std::string>();
    if (!date || id.empty()) return false;
    achievements.emplace_back(id, *date);
  }
  for (const json& r : played) {
    if (!r.is_object() || !r.contains("date") || !r["date"].is_string()) return false;
    const json score = r.value("score", json(nullptr));
    const json turn = r.value("turn", json(nullptr));
    const json mode = r.value("mode", json(nullptr));
    if (!ValidValue(score) || !ValidValue(turn)) return false;
    if (!mode.is_null() && (!mode.is_number_integer() || mode.get<int>() < 0 || mode.get<int>() > kHighestMode))
      return false;
    const auto date = engine::DateTime::FromText(r["date"].get<std::string>());
    if (!date) return false;
    LocalRecords::Run run;
    run.score = ValueOr(score);
    run.turn = ValueOr(turn);
    if (!mode.is_null()) run.mode = static_cast<ModeType>(mode.get<int>());
    run.date = *date;
    runs.push_back(run);
  }
  return true;
}

/// Best first by `value`; equal values keep the earlier run first. Runs without that value are left out.
std::vector<LocalRecords::Run> Ranked(const std::vector<LocalRecords::Run>& runs,
                                      std::int64_t LocalRecords::Run::*value) {
  std::vector<LocalRecords::Run> out;
  for (const auto& r : runs)
    if (r.*value >= 0) out.push_back(r);
  std::stable_sort(out.begin(), out.end(), [value](const auto& a, const auto& b) {
    if (a.*value != b.*value) return a.*value > b.*value;
    return a.date < b.date;
  });
  return out;
}

}  // namespace

LocalRecords::LocalRecords(std::function<fs::path()> file) : _file(std::move(file)) {}

bool LocalRecords::IsScoreBoard(std::string_view board) { return board == ServiceSettings::LeaderboardBestScore; }
bool LocalRecords::IsTurnBoard(std::string_view board) { return board == ServiceSettings::LeaderboardBestTurn; }

fs::path LocalRecords::FilePath() const { return _file ? _file() : engine::DataDirectory::Path() / kFileName; }

const std::optional<fs::path>& LocalRecords::DamagedCopy() const {
  // The damage is only found by reading the file, so that has to happen before the answer is
  // given.
  Load();
  return _damagedCopy;
}

void LocalRecords::Load() const {
  if (_loaded) return;
  // Set before the work, so that a failed read is not tried again by the next call.
  _loaded = true;
  const fs::path path = FilePath();
  // A link counts as present even when Exists says no, so it is not taken for a missing file.
  if (!engine::Files::Exists(path) && !fs::is_symlink(path)) return;
  std::error_code ec;
  // symlink_status looks at the path itself, not at a link's target. Anything but a regular file
  // gets size 0 here and is left to ReadSaved. A regular file's size is checked first, so an
  // oversized one is not read into memory.
  const auto size = fs::is_regular_file(fs::symlink_status(path, ec)) ? fs::file_size(path, ec) : 0;
  std::optional<std::string> text;
  if (!ec && size <= MAX_FILE_BYTES) text = engine::Files::ReadSaved(path);
  std::vector<std::pair<std::string, engine::DateTime>> achievements;
  std::vector<Run> runs;
  if (text && ParseRecords(*text, achievements, runs)) {
    for (auto& entry : achievements) {
      const std::string& id = entry.first;
      // An id listed twice keeps its first date.
      if (std::none_of(_achievements.begin(), _achievements.end(), [&](const Achievement& a) { return a.id == id; }))
        _achievements.push_back({id, entry.second});
    }
    _runs = std::move(runs);
    return;
  }
  // Not ours to overwrite: keep it aside, then start with empty records.
  _damagedCopy = engine::Files::SetAside(path);
  engine::log::Error("The records file '{}' cannot be read; {}", path.string(),
                     _damagedCopy ? "kept as '" + _damagedCopy->string() + "', starting with empty records"
                                  : std::string("it could not be moved aside, and is left as it is"));
  // The file's own path marks it as still in place; Save compares against it and then refuses to
  // write.
  if (!_damagedCopy) _damagedCopy = path;
}

void LocalRecords::Save() const {
  // A damaged file that could not be moved aside is never written over.
  if (_damagedCopy && *_damagedCopy == FilePath()) {
    engine::log::Warn("Records not saved: the damaged records file is still in the way");
    return;
  }
  json achieved = json::array();
  for (const auto& a : _achievements) achieved.push_back({{"id", a.id}, {"date", a.date.ToText()}});
  json played = json::array();
  for (const auto& r : _runs)
    played.push_back({{"score", ValueJson(r.score)},
                      {"turn", ValueJson(r.turn)},
                      {"mode", r.mode ? json(static_cast<int>(*r.mode)) : json(nullptr)},
                      {"date", r.date.ToText()}});
  const json doc = {{"version", 1}, {"achievements", achieved}, {"runs", played}};
  // A failed write takes nothing from memory, and the next change tries to write everything again.
  if (!engine::Files::WriteAtomic(FilePath(), doc.dump(1)))
    engine::log::Error("Records not saved to '{}'", FilePath().string());
}

bool LocalRecords::Unlock(std::string_view id) {
  Load();
  // An empty id must not get into the list: ParseRecords would refuse the whole file on the next
  // start because of it.
  if (id.empty() || UnlockedAt(id)) return false;
  _achievements.push_back({std::string(id), engine::DateTime::Now()});
  engine::log::Info("Achievement {} unlocked", id);
  Save();
  // Says that the achievement is new, whether or not the file could be written.
  return true;
}

std::optional<engine::DateTime> LocalRecords::UnlockedAt(std::string_view id) const {
  Load();
  for (const auto& a : _achievements)
    if (a.id == id) return a.date;
  return std::nullopt;
}

std::vector<std::pair<std::string, engine::DateTime>> LocalRecords::Unlocked() const {
  Load();
  std::vector<std::pair<std::string, engine::DateTime>> out;
  for (const auto& a : _achievements) out.emplace_back(a.id, a.date);
  return out;
}

void LocalRecords::AddRun(std::int64_t score, std::int64_t turn, ModeType mode, bool continued) {
  Load();
  // A continued run replaces the entry made when it first ended: listed with 120 and then
  // continued to 180, it appears once, with 180. _lastAdded is not restored from the file, so
  // after a restart a continued run is simply added.
  if (continued && _lastAdded) {
    const auto last = std::find(_runs.begin(), _runs.end(), *_lastAdded);
    if (last != _runs.end()) _runs.erase(last);  // gone only if it has been pruned meanwhile
  }
  Run run;
  // Held to the range ValidValue accepts; a value outside it would make the next load refuse the
  // file.
  run.score = std::clamp<std::int64_t>(score, 0, kMaxValue);
  run.turn = std::clamp<std::int64_t>(turn, 0, kMaxValue);
  run.mode = mode;
  run.date = engine::DateTime::Now();
  _runs.push_back(run);
  _lastAdded = run;
  Prune();
  Save();
}

void LocalRecords::ReportScore(std::string_view board, std::int64_t value) {
  Load();
  const bool score = IsScoreBoard(board);
  if (!score && !IsTurnBoard(board)) {
    engine::log::Warn("No local leaderboard '{}'; value {} not kept", board, value);
    return;
  }
  // A new profile's bests are 1, and a run that ends has scored and turned at least twice: 1 is "nothing
  // played yet", not a run to list.
  if (value <= 1) return;
  const auto member = score ? &Run::score : &Run::turn;
  // A listed run may already cover the value: with 340 on the list, a report of 340 or less adds
  // nothing. Only a best that no kept run reaches gets an entry of its own.
  if (std::any_of(_runs.begin(), _runs.end(), [&](const Run& r) { return r.*member >= value; })) return;
  Run run;
  // Only this board's value is known, so the other value and the mode stay as Run sets them by
  // default.
  run.*member = std::min(value, kMaxValue);
  run.date = engine::DateTime::Now();
  _runs.push_back(run);
  Prune();
  Save();
}

// Keeps the best runs of both boards together, so up to twice MAX_RUNS_PER_BOARD can remain. With
// a limit of 2 and runs of score/turn 10/1, 9/5, 8/9 and 7/2, the score board keeps the first two,
// the turn board adds 8/9, and 7/2 is dropped.
void LocalRecords::Prune() {
  // With no more runs than one board holds, none can fall off either board.
  if (_runs.size() <= MAX_RUNS_PER_BOARD) return;
  std::vector<Run> keep;
  const auto keepBest = [&](std::int64_t Run::*value) {
    // Ranked from the full list for each board; the search in keep stops a run that is good on
    // both from being kept twice.
    const auto ranked = Ranked(_runs, value);
    for (std::size_t i = 0; i < ranked.size() && i < MAX_RUNS_PER_BOARD; ++i)
      if (std::find(keep.begin(), keep.end(), ranked[i]) == keep.end()) keep.push_back(ranked[i]);
  };
  keepBest(&Run::score);
  keepBest(&Run::turn);
  // Back in the order they were played.
  std::stable_sort(keep.begin(), keep.end(), [](const Run& a, const Run& b) { return a.date < b.date; });
  _runs = std::move(keep);
}

std::vector<LocalRecords::Run> LocalRecords::Board(std::string_view board) const {
  Load();
  // Runs kept for the other board are ranked here too if they have this value, so the list can be
  // longer than MAX_RUNS_PER_BOARD.
  if (IsScoreBoard(board)) return Ranked(_runs, &Run::score);
  if (IsTurnBoard(board)) return Ranked(_runs, &Run::turn);
  return {};
}

LocalRecords* InstalledRecords() {
  // The cast gives null when the installed backend is not the folder one, so callers must check.
  // The pointer is borrowed from that backend and must not be deleted or kept after the backend is
  // replaced.
  auto* folder = dynamic_cast<FolderPlayGames*>(Backends().playGames.get());
  return folder ? &folder->Records() : nullptr;
}

}  // namespace qb
