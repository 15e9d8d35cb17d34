#pragma once
// Achievements and leaderboards kept on this machine, in "records.json" in the data folder.
//
// An achievement is unlocked once, with the local date and time it happened; unlocking it again changes
// nothing. A leaderboard holds runs: each run that ends is kept with its score, its turn, its mode and
// its date. The best-score board shows them by score, the best-turn board by turn. A value reported to a
// board on its own (the menus report the profile's best before they open the lists) is kept only when no
// run on that board reaches it, as a run of which only that number is known.
//
// Every change rewrites the file atomically (Files::WriteAtomic, so a failed write reaches the
// "cannot save" notice). A file that cannot be read as records (not JSON, wrong shapes, larger than
// MAX_FILE_BYTES, a link) is kept aside with a ".bad" suffix before anything is written, so nothing in
// it is lost, and DamagedCopy() says where it went; the game goes on with empty records.
//
// Loaded on first use. Main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "engine/platform/DateTime.h"

namespace qb {

class LocalRecords {
 public:
  static constexpr const char* kFileName = "records.json";
  static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;
  /// Runs kept: the best MAX_RUNS_PER_BOARD of each board (a run may be on both).
  static constexpr std::size_t MAX_RUNS_PER_BOARD = 50;

  struct Run {
    std::int64_t score = -1;  // -1: not known (a value reported on its own)
    std::int64_t turn = -1;
    std::optional<ModeType> mode;
    engine::DateTime date;
    bool operator==(const Run&) const = default;
  };

  /// `file`: where the records live; empty: kFileName in the data folder.
  explicit LocalRecords(std::function<std::filesystem::path()> file = {});

  /// Unlocks `id` now; false when it was unlocked already.
  bool Unlock(std::string_view id);
  std::optional<engine::DateTime> UnlockedAt(std::string_view id) const;
  /// Every unlocked id with its date, in the order they were unlocked.
  std::vector<std::pair<std::string, engine::DateTime>> Unlocked() const;

  /// A run that ended now. `continued`: it is the run added last in this session, ended again after a
  /// continue: that entry takes the new values instead of a second one.
  void AddRun(std::int64_t score, std::int64_t turn, ModeType mode, bool continued = false);
  /// A value reported to `board` alone: kept unless a run on that board reaches it, or it is 1 or less
  /// (a new profile's best). An id that is not one of the two boards is ignored (logged).
  void ReportScore(std::string_view board, std::int64_t value);
  /// The runs of `board`, best first (ties: the earlier run first); empty for an unknown board.
  std::vector<Run> Board(std::string_view board) const;

  /// Where a damaged records file was kept aside in this session, if one was.
  const std::optional<std::filesystem::path>& DamagedCopy() const;

  /// Board ids of this build.
  static bool IsScoreBoard(std::string_view board);
  static bool IsTurnBoard(std::string_view board);

 private:
  struct Achievement {
    std::string id;
    engine::DateTime date;
  };
  void Load() const;
  void Save() const;
  void Prune();
  std::filesystem::path FilePath() const;

  std::function<std::filesystem::path()> _file;
  mutable bool _loaded = false;
  mutable std::vector<Achievement> _achievements;
  mutable std::vector<Run> _runs;
  mutable std::optional<std::filesystem::path> _damagedCopy;
  std::optional<Run> _lastAdded;  // the run this session added last, as stored
};

/// The records of the installed game-services backend; nullptr when it keeps none (the null backend).
LocalRecords* InstalledRecords();

}  // namespace qb
