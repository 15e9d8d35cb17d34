#pragma once
// Everything a player owns, read back from a data directory with the game's own loaders (on a copy, so
// nothing in the directory itself is touched or set aside).
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace crash {

/// What must never be lost or paid twice.
struct Holdings {
  int diamonds = 0;
  std::vector<std::pair<std::string, int>> items;
  std::vector<std::string> balls;
  std::vector<std::string> specialItems;
  int normalBestScore = 0, itemBestScore = 0, normalBestTurn = 0, itemBestTurn = 0;
  float dragonBalls = 0;
  int fish = 0;  // records of every kind, alive or not

  bool operator==(const Holdings&) const = default;
};

struct Snapshot {
  /// One line per file a loader refused (set aside, unreadable, damaged).
  std::vector<std::string> problems;
  Holdings holdings;
  /// The run save's bytes, if there is one after the start-up repair; whether it resumes a run.
  std::optional<std::string> runSave;
  bool runResumable = false;
};

Snapshot ReadBack(const std::filesystem::path& dataDir);

/// "diamonds 43 -> 38, fish 4 -> 5" for what differs (`from` first); empty when equal.
std::string Differences(const Holdings& from, const Holdings& to);
/// Whether `b` holds more (> 0), less (< 0) or the same of anything countable (diamonds, item stock,
/// fish, Dragon Balls, best scores and turns, balls, special items) than `a`: +1, -1, both (2) or 0.
int MoreOrLess(const Holdings& a, const Holdings& b);
/// What `after` lacks of `before` among the things play never takes away: best scores and turns, balls,
/// special items, fish, Dragon Balls. Empty when nothing is missing.
std::string Missing(const Holdings& before, const Holdings& after);

}  // namespace crash
