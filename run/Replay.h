#pragma once
// A replay: the seed of an endless run and every input that shaped it, enough to play the run again and
// reach the same score. Kept as `replay.json` in the data directory beside the run save.
//
// File format (JSON, one object):
//   {"format":"quellbrand-replay","version":2,"mode":"Normal"|"Item"|"Daily","ball":1..14,"startBalls":N|null,
//    "date":"YYYY-MM-DD" (a daily run only: the day whose board it played),
//    "seed":"<decimal u64>","score":S,"turn":T,
//    "events":[{"kind":"shot","turn":T,"angles":[deg,…]},
//              {"kind":"item","turn":T,"item":"ItemA"…"ItemD","step":-1|N},
//              {"kind":"continue","turn":T},
//              {"kind":"resume","turn":T,"pending":true|false}, …]}
// "score" and "turn" are the run's claim at the last write. An item's "step" is the fixed physics steps
// since its volley was fired, -1 when used while aiming. Since version 2 every shot, item and continue
// also has "tick": the fixed physics steps since its run started or came back in that play scene (a run
// in play takes one step per frame, so the tick is also the frame the input arrived in), and "at" when it
// did not come where a finger's does (inside the frame, before the components' updates): "gap" between
// two frames (a script's click, the bot's tap), "key" in the updates (a key of the play field). A recall
// of the balls is an event of its own: {"kind":"recall","turn":T,"tick":N}.
// Version 1 files (no ticks, no recalls) are still read and played back as before. A resume marks where the run was cut
// short and came back from its save: "pending" when that save was the last volley's (written as it was fired),
// otherwise the last turn start's. Angles are written with round-trip precision.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace qb {

struct ReplayEvent {
  enum class Kind { Shot, Item, Continue, Resume, Recall };
  /// Where in the frame an input came: a finger's turn, between frames, a key's turn.
  enum class At { Pointer, Gap, Key };
  Kind kind = Kind::Shot;
  int turn = 0;
  std::vector<float> angles;   // Shot
  ItemID item = ItemID::None;  // Item
  long step = -1;              // Item: fixed steps after the volley's fire, -1 before the shot
  int score = -1;              // Shot: the run's score as it was fired (-1: not recorded)
  bool pending = false;        // Resume: the save it came back from was written as a volley was fired
  long tick = -1;              // not Resume: fixed steps since the run started in its scene (-1: not recorded)
  At at = At::Pointer;
};

struct Replay {
  static constexpr int kVersion = 2;
  int version = kVersion;  // as read (files are always written in kVersion)
  ModeType mode = ModeType::Normal;
  int ball = 1;  // CharacterID
  std::optional<int> startBalls;
  std::string dailyDate;  // a daily run: the day it was played on (its board comes from it)
  std::uint64_t seed = 0;
  int score = 0;
  int turn = 1;
  std::vector<ReplayEvent> events;

  std::string ToJson() const;
  /// nullopt with a one-line reason for anything that is not a whole, valid replay.
  static std::optional<Replay> Parse(const std::string& text, std::string& error);
};

/// Where the current run's replay lives: `replay.json` in the data directory.
std::filesystem::path ReplayPath();

/// The generator's seed for the stretch of the run after its `index`-th input (0: the run's start).
std::uint64_t ReplayStreamSeed(std::uint64_t runSeed, std::uint64_t index);

}  // namespace qb
