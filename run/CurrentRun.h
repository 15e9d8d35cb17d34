#pragma once
// The run in play, in one place: its mode, score, turn, best-record flag, ball count, launch point and
// extra-ball share. The play controller changes these values as the run goes; the screens, the bot and
// the state dump read them here. It is also the only writer of the run save: every moment that records
// the run, writes it, discards it or pays for its end goes through one of its operations (the board
// still records its own bricks into the record, StageSaveManager::SetNormalBrickInfo).
//
// Process-wide, created on first use; a new play scene starts the values afresh. Main thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/GameTypes.h"
#include "engine/math/Vec.h"

namespace engine {
class GameObject;
}

namespace qb {

struct SaveData;

struct RunValues {
  ModeType mode = ModeType::Normal;
  int score = 0;
  int turn = 1;
  bool bestScoreBeaten = false;  // the run has beaten the mode's best (the notice is not shown again)
  int ballCount = 0;             // balls owned in the run
  engine::Vec3 launchPoint{};    // where the next volley leaves, world units
  float bonusBallValue = 0.1f;   // fractional extra-ball credit carried between turns
  // Daily runs: the day whose board is played, and whether this run is practice (not the day's attempt).
  std::string dailyDate;
  bool dailyPractice = false;
};

class CurrentRun {
 public:
  /// Never destroyed: the play controller keeps a reference to the values.
  static CurrentRun& Instance();

  RunValues& values() { return _values; }
  const RunValues& values() const { return _values; }
  int score() const { return _values.score; }
  int turn() const { return _values.turn; }

  /// A new play scene: the values of a run that has not started.
  void Restart();

  // --- the turn cycle (the caller publishes the messages)
  /// One more turn; a new best turn of the normal or item mode is kept (saved when `save`). True when
  /// the best turn changed.
  bool AddTurn(bool save);
  /// One more point. True when this point first beats the mode's best score (the new-record notice is
  /// due); the record remembers it.
  bool AddScorePoint();
  /// Keeps a new best score of the mode (saved when `save`). True when the best score changed.
  bool KeepBestScore(bool save);
  /// The mode's best score, as the game-over screen shows it (a daily run: the day's attempt).
  int ModeBestScore() const;

  // --- the run save
  /// A new run of `mode`: a fresh record (a boss mode makes none); what an earlier run was paid for no
  /// longer applies. A daily run takes today's date and is the day's attempt or practice.
  void BeginNewRun(ModeType mode);
  /// A fresh record for the run going on (a continue).
  void BeginRecord(ModeType mode);
  /// What a new run has from its start: launch point, balls, turn and score.
  void RecordStart();
  /// The values of the saved run being resumed (score and turn one short: the first turn start adds
  /// them back); the record, for its volley. nullptr when there is no loaded record.
  const SaveData* Resume();
  /// A volley fired along `angles`: it must be fired again if the run is cut short before the next turn.
  void RecordVolley(std::span<const float> angles);
  /// A turn has started: every run value, no volley in the air.
  void RecordTurn();
  /// A paid continue: the fresh record takes the run's values with `score`.
  void RecordContinue(std::int64_t score);
  void RecordLaunchPoint();
  /// Writes the record; false when there is none or the write failed (logged).
  bool Save();
  /// The run will not be resumed: the record and its file go. A daily attempt leaves its result and
  /// replay in the daily records.
  void Discard();
  /// The day whose board this run plays (the saved one while a saved daily run is being resumed).
  std::string BoardDate() const;
  /// Pays the Dragon Balls a run earns when it ends (its score), marking its save as paid in the same
  /// write, with the `prize` item it won pending. Negative amounts pay nothing.
  bool PayDragonBalls(int score, std::optional<ItemID> prize = std::nullopt);
  /// The prize pending from the run's end, now in the profile; nullopt when none was pending.
  std::optional<ItemID> CollectPrize();
  /// A fish of `size` earned in the current turn (not paid again when the turn is replayed after a
  /// resume that had already stored it).
  void PayFish(int size, engine::GameObject* container);
  /// The seed of the current turn's all-clear draw (the same when the turn is played again after a resume).
  std::uint64_t AllClearSeed() const;
  /// The all-clear reward of the current turn: its Dragon Balls and diamonds, not paid again when the turn
  /// is replayed after a resume that had already paid them (its fish go through PayFish).
  void PayAllClear(int dragonBalls, int diamonds);
  /// Buys a continue of `price` diamonds with the journal that keeps it whole (see RunPayments).
  bool TakeContinuePrice(int price);

 private:
  CurrentRun() = default;
  RunValues _values;
};

}  // namespace qb
