#pragma once
// Records the endless run in play into its replay file (see Replay.h), written atomically after every
// input and at every turn start, so the file survives a kill as the run save does. A resumed run goes on
// appending to the same file. It also keys the random number generator to the run: the run's seed at its
// start, and a seed derived from it after each input, so what is drawn between inputs (a bot's aim, an
// effect on a menu) never changes the run.
//
// Process-wide; main thread only. Boss runs are not recorded.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "run/Replay.h"

namespace qb {

class ReplayRecorder {
 public:
  static ReplayRecorder& Instance();

  /// The next new run takes this seed instead of drawing one (playing a replay back).
  void SetNextRunSeed(std::optional<std::uint64_t> seed) { _nextSeed = seed; }
  /// A new play scene is being built: nothing is recorded until its run starts or resumes.
  void NewScene();
  /// A new endless run is starting: picks its seed and seeds the generator (once per scene; the board
  /// and the play controller both call it before they draw).
  void PrepareNewRun(ModeType mode);
  /// The new run's header: its ball kind and start-ball override. Writes the file.
  void BeginNewRun(ModeType mode, int ball, std::optional<int> startBalls);
  /// A saved run comes back: the replay on disk goes on. `volleyPending` is true when the save was written
  /// as a volley was fired (that volley goes again; uses recorded after it never happened).
  void ResumeRun(ModeType mode, bool volleyPending, int turn);

  /// Inputs. `refire` marks the resumed run's repeat of the volley it was cut short in.
  void Shot(std::span<const float> angles, int turn, int score, bool refire);
  void Item(ItemID id, bool inFlight, int turn);
  void Continue(int turn);
  /// The recall button called the balls home.
  void Recall(int turn);
  /// The run's score and turn now (turn start, game over): written as the file's claim.
  void Claim(int score, int turn);
  /// At start-up, when a continue was bought but its run never saved: the replay on disk drops that
  /// continue (it is written before the run save), so it claims nothing the run did not keep.
  void DropUnsavedContinue();

  /// Playing back: the next release of the aim fires these angles, as recorded, instead of the aim's own.
  void QueueShot(std::vector<float> angles) { _queuedShot = std::move(angles); }
  void DropQueuedShot() { _queuedShot.reset(); }
  /// The angles a release of the aim fires: `aimed`, or the queued ones (taken).
  std::vector<float> ShotAngles(std::vector<float> aimed);

  bool recording() const { return _recording; }
  /// Fixed physics steps since the last volley was fired.
  long StepsSinceFire() const;
  /// Fixed physics steps since the run started or came back in this play scene (an input's "tick").
  long Tick() const;
  const Replay& replay() const { return _replay; }

 private:
  ReplayRecorder() = default;
  void Reseed(std::uint64_t index);
  void Write();
  /// Where the input `e` arrives: its tick, and whether it came between frames.
  void Stamp(ReplayEvent& e) const;

  Replay _replay;
  std::optional<std::uint64_t> _nextSeed;
  std::optional<std::vector<float>> _queuedShot;
  bool _prepared = false;
  bool _recording = false;
  std::uint64_t _inputs = 0;    // inputs so far (resume marks aside)
  std::uint64_t _lastShot = 0;  // input index of the last volley
  double _fireTime = 0;         // fixed time at the last volley's fire
  double _startTime = 0;        // fixed time as the run started or came back in this scene
};

}  // namespace qb
