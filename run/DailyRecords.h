#pragma once
// The daily runs of this machine, day by day, in "daily/records.json" in the data folder.
//
// The first daily run started on a day is that day's attempt: its score and turn (the last it reached,
// continues included) are the day's result, and when it ends its replay is kept beside the records as
// "daily/<date>.replay.json". Every later start on the same day is practice: it is counted, and it
// changes nothing else.
//
// Every change rewrites the file atomically. A file that cannot be read as daily records is kept aside
// (".bad") before anything is written, and DamagedCopy() says where; the days start empty then.
// Loaded on first use. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class DailyRecords {
 public:
  static constexpr const char* kFolder = "daily";
  static constexpr const char* kFileName = "records.json";
  static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

  struct Day {
    std::string date;
    int score = 0;  // of the day's attempt
    int turn = 0;
    int practice = 0;  // practice runs started that day
    bool operator==(const Day&) const = default;
  };

  static DailyRecords& Instance();
  /// Forgets what was loaded; the next use reads the data folder again.
  static void ResetForTests();

  /// A daily run starts on `date`: true when it is the day's attempt, false for practice.
  bool StartRun(std::string_view date);
  /// Would a run started on `date` now be the day's attempt?
  bool AttemptOpen(std::string_view date) const;
  /// The day's attempt reached `score` at `turn` (kept when it is the furthest it got).
  void KeepResult(std::string_view date, int score, int turn);
  /// Keeps the run's replay ("replay.json" in the data folder), when there is one, as the day's.
  bool KeepReplay(std::string_view date);

  std::optional<Day> Find(std::string_view date) const;
  /// Every day played, the newest first.
  std::vector<Day> Days() const;

  const std::optional<std::filesystem::path>& DamagedCopy() const { return _damagedCopy; }

  static std::filesystem::path Folder();
  static std::filesystem::path ReplayPath(std::string_view date);

 private:
  DailyRecords() = default;
  void Load() const;
  void Save() const;
  Day* Entry(std::string_view date) const;

  mutable bool _loaded = false;
  mutable std::vector<Day> _days;
  mutable std::optional<std::filesystem::path> _damagedCopy;
};

}  // namespace qb
