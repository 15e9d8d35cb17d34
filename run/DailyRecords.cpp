/*
 * Keeps one entry per day played in memory and mirrors the list to a JSON file. Lookups go through
 * Entry, which loads the file on first use; StartRun and KeepResult change the list and then have
 * Save rewrite the whole document. StartRun decides between attempt and practice, and KeepResult
 * cannot tell them apart, so its caller must pass only the attempt's results. KeepReplay copies a
 * file and leaves the list alone.
 */
#include "run/DailyRecords.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/platform/Logging.h"
#include "run/DailyDate.h"

namespace qb {

namespace fs = std::filesystem;
using DailyJson = nlohmann::json;

namespace {

std::unique_ptr<DailyRecords>& Slot() {
  static std::unique_ptr<DailyRecords> instance;
  return instance;
}

fs::path RecordsPath() { return DailyRecords::Folder() / DailyRecords::kFileName; }

// Leaves `out` untouched on failure. The value is range-checked as 64 bits before it is narrowed,
// so a huge number is refused instead of being cut down to a plausible int.
bool ReadCount(const DailyJson& j, const char* key, int& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < 0 || v > 100'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

// All or nothing: one bad entry refuses the whole text, so Load never takes over half a list.
std::optional<std::vector<DailyRecords::Day>> Parse(const std::string& text) {
  // With exceptions off, broken JSON gives a discarded value, which is not an object and fails the
  // next test.
  const DailyJson doc = DailyJson::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("days") || !doc["days"].is_array()) return std::nullopt;
  std::vector<DailyRecords::Day> days;
  for (const DailyJson& e : doc["days"]) {
    if (!e.is_object() || !e.contains("date") || !e["date"].is_string()) return std::nullopt;
    DailyRecords::Day d;
    d.date = e["date"].get<std::string>();
    if (!daily::IsDate(d.date)) return std::nullopt;
    if (!ReadCount(e, "score", d.score) || !ReadCount(e, "turn", d.turn) || !ReadCount(e, "practice", d.practice))
      return std::nullopt;
    // Entry returns the first match, so a second entry for the same date could never be reached.
    if (std::any_of(days.begin(), days.end(), [&](const auto& o) { return o.date == d.date; })) return std::nullopt;
    days.push_back(std::move(d));
  }
  return days;
}

}  // namespace

DailyRecords& DailyRecords::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new DailyRecords());
  return *slot;
}

// References obtained from Instance before this call dangle afterwards.
void DailyRecords::ResetForTests() { Slot().reset(); }

fs::path DailyRecords::Folder() { return engine::DataDirectory::Path() / kFolder; }

fs::path DailyRecords::ReplayPath(std::string_view date) { return Folder() / (std::string(date) + ".replay.json"); }

void DailyRecords::Load() const {
  if (_loaded) return;
  // Set before reading, so a failed load is not tried again and cannot replace days added since.
  _loaded = true;
  const fs::path path = RecordsPath();
  // The symlink test looks at the link itself: a link whose target is gone is not taken for a
  // missing file.
  if (!engine::Files::Exists(path) && !fs::is_symlink(path)) return;
  std::error_code ec;
  const auto size = fs::is_regular_file(fs::symlink_status(path, ec)) ? fs::file_size(path, ec) : 0;
  std::optional<std::string> text;
  if (!ec && size <= MAX_FILE_BYTES) text = engine::Files::ReadSaved(path);
  if (text) {
    if (auto days = Parse(*text)) {
      _days = std::move(*days);
      return;
    }
  }
  // An unreadable, oversized or refused file ends up here.
  _damagedCopy = engine::Files::SetAside(path);
  engine::log::Error("The daily records '{}' cannot be read; {}", path.string(),
                     _damagedCopy ? "kept as '" + _damagedCopy->string() + "', starting with no days"
                                  : std::string("it could not be moved aside, and is left as it is"));
  // The original path serves as the mark that the file could not be moved; Save compares against
  // it and then writes nothing, so changes stay in memory.
  if (!_damagedCopy) _damagedCopy = path;
}

void DailyRecords::Save() const {
  if (_damagedCopy && *_damagedCopy == RecordsPath()) {
    engine::log::Warn("Daily records not saved: the damaged file is still in the way");
    return;
  }
  DailyJson days = DailyJson::array();
  for (const Day& d : _days)
    days.push_back({{"date", d.date}, {"score", d.score}, {"turn", d.turn}, {"practice", d.practice}});
  const DailyJson doc = {{"version", 1}, {"days", days}};
  std::error_code ec;
  // The error code is not looked at: without the folder the write below fails, and that is logged.
  fs::create_directories(Folder(), ec);
  if (!engine::Files::WriteAtomic(RecordsPath(), doc.dump(1)))
    engine::log::Error("Daily records not saved to '{}'", RecordsPath().string());
}

// The pointer leads into _days, so adding a day may invalidate it. nullptr means no run was
// started on that date.
DailyRecords::Day* DailyRecords::Entry(std::string_view date) const {
  Load();
  const auto it = std::find_if(_days.begin(), _days.end(), [&](const Day& d) { return d.date == date; });
  return it == _days.end() ? nullptr : &*it;
}

bool DailyRecords::AttemptOpen(std::string_view date) const { return Entry(date) == nullptr; }

bool DailyRecords::StartRun(std::string_view date) {
  if (Day* d = Entry(date)) {
    ++d->practice;
    Save();
    return false;
  }
  // Saved at the start, not at the end, so an abandoned run still uses up the day's attempt. Three
  // starts on one day return true, false, false and leave `practice` at 2.
  _days.push_back(Day{std::string(date)});
  Save();
  return true;
}

void DailyRecords::KeepResult(std::string_view date, int score, int turn) {
  Day* d = Entry(date);
  if (!d) {
    // The attempt was started before this file was lost or set aside: its result still counts.
    _days.push_back(Day{std::string(date)});
    d = &_days.back();
  }
  // Score decides first, turn breaks a tie. With 40 points at turn 7 stored, 40 at turn 8 replaces
  // it, while 39 at turn 12 does not.
  if (score < d->score || (score == d->score && turn <= d->turn)) return;
  d->score = score;
  d->turn = turn;
  Save();
}

// False covers both no replay to keep and a failed read or write. The bytes are copied without
// being parsed.
bool DailyRecords::KeepReplay(std::string_view date) {
  const fs::path replay = engine::DataDirectory::Path() / "replay.json";
  if (!engine::Files::Exists(replay)) return false;
  const auto bytes = engine::Files::ReadSaved(replay);
  if (!bytes) return false;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  return engine::Files::WriteAtomic(ReplayPath(date), *bytes);
}

std::optional<DailyRecords::Day> DailyRecords::Find(std::string_view date) const {
  const Day* d = Entry(date);
  return d ? std::optional<Day>(*d) : std::nullopt;
}

std::vector<DailyRecords::Day> DailyRecords::Days() const {
  Load();
  std::vector<Day> days = _days;
  // Year, month and day are zero-padded in that order, so comparing text compares dates:
  // "2024-10-01" sorts ahead of "2024-09-30". Only the copy is sorted.
  std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.date > b.date; });
  return days;
}

}  // namespace qb
