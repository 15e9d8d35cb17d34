/*
 * Keeps the replay of the endless run in play in memory and rewrites its file whenever that replay
 * changes. A new input is appended as an event, stamped with its tick and frame phase, counted,
 * and followed by a reseed from the run's seed and the new count before the write. A scene starts
 * with NewScene and then goes through PrepareNewRun and BeginNewRun, or through ResumeRun, which
 * trims the stored replay back to what the run save knows. Until one of these turns recording on,
 * inputs are ignored.
 */
#include "run/ReplayRecorder.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "run/DailyDate.h"

namespace qb {

namespace {

bool Endless(ModeType mode) { return IsEndlessMode(mode); }

}  // namespace

ReplayRecorder& ReplayRecorder::Instance() {
  static ReplayRecorder recorder;
  return recorder;
}

void ReplayRecorder::NewScene() {
  _prepared = false;
  _recording = false;
}

// Index 0 is the start of the run and index n the state after its nth input, so the same seed and
// the same inputs give the same draws however often the generator was used in between.
void ReplayRecorder::Reseed(std::uint64_t index) { engine::Random().Seed(ReplayStreamSeed(_replay.seed, index)); }

void ReplayRecorder::PrepareNewRun(ModeType mode) {
  // A second call in the same scene must change nothing: another seed would no longer match what
  // was already drawn from the first.
  if (_prepared || !Endless(mode)) return;
  _prepared = true;
  _replay = Replay{};
  _replay.mode = mode;
  // The seed is drawn before Reseed(0) below, while the generator does not yet depend on this run.
  // A seed set for playback is used once and then cleared.
  _replay.seed = _nextSeed ? *_nextSeed : engine::Random().NextU64();
  _nextSeed.reset();
  _inputs = 0;
  _lastShot = 0;
  Reseed(0);
}

void ReplayRecorder::BeginNewRun(ModeType mode, int ball, std::optional<int> startBalls) {
  if (!Endless(mode)) return;
  PrepareNewRun(mode);
  _replay.ball = ball;
  _replay.startBalls = startBalls;
  if (mode == ModeType::Daily) _replay.dailyDate = daily::Today();
  _startTime = engine::Engine::Get().time().fixedTime;
  _recording = true;
  Write();
}

void ReplayRecorder::ResumeRun(ModeType mode, bool volleyPending, int turn) {
  _recording = false;
  // Marks the scene as prepared even when the replay turns out unusable, so a later PrepareNewRun
  // cannot start a fresh replay and reseed in the middle of a resumed run.
  _prepared = true;
  if (!Endless(mode)) return;
  const auto text = engine::Files::ReadSaved(ReplayPath());
  std::string why = "there is none";
  std::optional<Replay> r;
  if (text) r = Replay::Parse(*text, why);
  if (r && r->mode != mode) {
    r.reset();
    why = "it is of another mode";
  }
  if (!r) {
    engine::log::Warn("The resumed run is not recorded: its replay cannot go on ({})", why);
    return;
  }
  // The replay is written before the run save each time, so it may hold inputs the save does not: what
  // came after the save never happened in the run that goes on. The save is that of turn `turn + 1`'s
  // start (resumed runs come back one turn short), or of its volley when `volleyPending`.
  const int saved = turn + 1;
  auto& ev = r->events;
  const auto afterSave = [&](const ReplayEvent& e) {
    if (e.kind == ReplayEvent::Kind::Resume || e.kind == ReplayEvent::Kind::Continue) return false;
    // Example with turn 6, so saved is 7: with a pending volley, an item used in flight (step 0 or
    // more) or a recall of turn 7 goes, while an item used before the shot (step -1) stays.
    // Without a pending volley, such events of turn 7 go in either case.
    const bool inFlight = (e.kind == ReplayEvent::Kind::Item && e.step >= 0) || e.kind == ReplayEvent::Kind::Recall;
    return volleyPending ? e.turn > saved || (e.turn == saved && inFlight) : e.turn >= saved;
  };
  while (!ev.empty() && afterSave(ev.back())) ev.pop_back();
  if (volleyPending && (ev.empty() || ev.back().kind != ReplayEvent::Kind::Shot || ev.back().turn != saved)) {
    engine::log::Warn("The resumed run is not recorded: its replay does not hold the volley it was cut short in");
    return;
  }
  _replay = std::move(*r);
  _inputs = 0;
  // Rebuilds the counters from the events kept. Shot, Item, Resume, Shot gives the inputs the
  // indexes 0, 1 and 2, so _inputs ends at 3 and _lastShot at 2.
  for (const ReplayEvent& e : _replay.events) {
    if (e.kind == ReplayEvent::Kind::Resume) continue;
    if (e.kind == ReplayEvent::Kind::Shot) _lastShot = _inputs;
    ++_inputs;
  }
  _replay.events.push_back({ReplayEvent::Kind::Resume, turn, {}, ItemID::None, -1, -1, volleyPending});
  _startTime = engine::Engine::Get().time().fixedTime;
  _recording = true;
  Write();
}

void ReplayRecorder::Shot(std::span<const float> angles, int turn, int score, bool refire) {
  if (!_recording) return;
  _fireTime = engine::Engine::Get().time().fixedTime;
  // The volley is already in the replay from before the interruption. Only the seed that followed
  // it is set again, so the repeat draws the same numbers; a second event would shift the index of
  // every later input.
  if (refire) {
    Reseed(_lastShot + 1);
    return;
  }
  _replay.events.push_back({ReplayEvent::Kind::Shot, turn, {angles.begin(), angles.end()}, ItemID::None, -1, score});
  Stamp(_replay.events.back());
  // As the third input, a shot gets index 2, _inputs becomes 3 and the reseed uses index 3, the
  // same numbering that the other inputs get from ++_inputs.
  _lastShot = _inputs++;
  Reseed(_lastShot + 1);
  Write();
}

void ReplayRecorder::Item(ItemID id, bool inFlight, int turn) {
  if (!_recording) return;
  // Step -1 marks an item used outside a volley. ResumeRun relies on this sign to tell which items
  // of a turn came after the shot.
  _replay.events.push_back({ReplayEvent::Kind::Item, turn, {}, id, inFlight ? StepsSinceFire() : -1});
  Stamp(_replay.events.back());
  Reseed(++_inputs);
  Write();
}

void ReplayRecorder::Continue(int turn) {
  if (!_recording) return;
  _replay.events.push_back({ReplayEvent::Kind::Continue, turn, {}, ItemID::None, -1});
  Stamp(_replay.events.back());
  Reseed(++_inputs);
  Write();
}

void ReplayRecorder::Recall(int turn) {
  if (!_recording) return;
  _replay.events.push_back({ReplayEvent::Kind::Recall, turn, {}, ItemID::None, -1});
  Stamp(_replay.events.back());
  Reseed(++_inputs);
  Write();
}

void ReplayRecorder::Claim(int score, int turn) {
  // A claim is not an input: it adds no event and does not reseed, so the draws that follow are
  // unaffected.
  if (!_recording) return;
  _replay.score = score;
  _replay.turn = turn;
  Write();
}

// Works on the file and leaves the replay in memory alone. Only a continue that is the very last
// event is removed; with any other ending, or an unreadable replay, the file stays as it is.
void ReplayRecorder::DropUnsavedContinue() {
  const auto text = engine::Files::ReadSaved(ReplayPath());
  if (!text) return;
  std::string why;
  auto r = Replay::Parse(*text, why);
  if (!r || r->events.empty() || r->events.back().kind != ReplayEvent::Kind::Continue) return;
  r->events.pop_back();
  engine::log::Warn("The replay drops its last continue: the continued run was never saved");
  if (!engine::Files::WriteAtomic(ReplayPath(), r->ToJson()))
    engine::log::Warn("Cannot write the replay {}", ReplayPath().string());
}

std::vector<float> ReplayRecorder::ShotAngles(std::vector<float> aimed) {
  if (!_queuedShot) return aimed;
  std::vector<float> angles = std::move(*_queuedShot);
  // Moving the angles out leaves the optional engaged, so it is cleared here; otherwise the next
  // release would fire the emptied list.
  _queuedShot.reset();
  return angles;
}

long ReplayRecorder::Tick() const {
  const auto& t = engine::Engine::Get().time();
  // Rounded, not cut off: with a step of 0.02 s, a difference that comes out as 0.9999 s must
  // count as 50 steps, not 49.
  return std::lround((t.fixedTime - _startTime) / static_cast<double>(t.fixedDeltaTime));
}

void ReplayRecorder::Stamp(ReplayEvent& e) const {
  e.tick = Tick();
  switch (engine::Engine::Get().phase()) {
    case engine::Engine::Phase::Between:
      e.at = ReplayEvent::At::Gap;
      break;
    case engine::Engine::Phase::Early:
      e.at = ReplayEvent::At::Pointer;
      break;
    default:
      e.at = ReplayEvent::At::Key;
  }
}

long ReplayRecorder::StepsSinceFire() const {
  const auto& t = engine::Engine::Get().time();
  return std::lround((t.fixedTime - _fireTime) / static_cast<double>(t.fixedDeltaTime));
}

// The whole replay is written each time, so after a failed write the next successful one still
// holds every event. A failure is only logged and the run goes on.
void ReplayRecorder::Write() {
  if (!engine::Files::WriteAtomic(ReplayPath(), _replay.ToJson()))
    engine::log::Warn("Cannot write the replay {}", ReplayPath().string());
}

}  // namespace qb
