// Handle operations: look the tween up by id in the current engine; a missing one makes them no-ops.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

bool TweenRef::IsActive() const { return TweenSystem::Lookup(id_) != nullptr; }

bool TweenRef::IsPlaying() const {
  TweenRecord* r = TweenSystem::Lookup(id_);
  if (!r) return false;
  auto& sys = Tweens();
  // Climbs to the outermost sequence, whose flags alone decide the answer. A tween nested in it
  // therefore counts as playing even after its own part of the timeline is over.
  while (r->parent != 0) {
    TweenRecord* p = sys.Find(r->parent);
    if (!p) return false;
    r = p;
  }
  return r->playing && !r->finished;
}

void TweenRef::Kill(bool complete) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) {
    auto& sys = Tweens();
    // Lives to the end of the block, so it spans the whole KillRecord call. With complete set,
    // that call runs OnComplete, which may itself start or kill tweens.
    TweenSystem::Busy busy(sys);
    sys.KillRecord(*r, complete);
  }
}

void TweenRef::Complete() const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) Tweens().CompleteNow(*r);
}

void TweenRef::Pause() const {
  // A record with a parent is skipped, since its sequence drives it.
  if (TweenRecord* r = TweenSystem::Lookup(id_); r && r->parent == 0) r->playing = false;
}

void TweenRef::Play() const {
  // A finished tween that was kept does not resume here; it needs Restart, which rewinds it.
  if (TweenRecord* r = TweenSystem::Lookup(id_); r && r->parent == 0 && !r->finished) r->playing = true;
}

void TweenRef::Restart(bool includeDelay) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_); r && r->parent == 0) {
    auto& sys = Tweens();
    TweenSystem::Busy busy(sys);
    sys.Rewind(*r, includeDelay);
  }
}

void TweenRef::DoSetDelay(float seconds) const {
  // The comparison also turns NaN into 0.
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->delay = seconds > 0 ? seconds : 0;
}

void TweenRef::DoSetLoops(int loops, LoopType type) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) {
    // Any negative count becomes -1, the one value for endless, and 0 becomes 1: -5 gives -1, 0
    // gives 1, 3 stays 3.
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = type;
  }
}

void TweenRef::DoSetUnscaled(bool unscaled) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->unscaled = unscaled;
}

void TweenRef::DoSetAutoKill(bool autoKill) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->autoKill = autoKill;
}

void TweenRef::DoSetTarget(TweenTarget target) const {
  // Goes through the system instead of setting a field here, unlike the other settings.
  if (TweenRecord* r = TweenSystem::Lookup(id_)) Tweens().Retarget(*r, target);
}

void TweenRef::DoOnComplete(std::function<void()> fn) const {
  // Replaces an earlier callback; a tween holds one of each kind, not a list.
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->onComplete = std::move(fn);
}

void TweenRef::DoOnUpdate(std::function<void()> fn) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->onUpdate = std::move(fn);
}

void TweenRef::DoOnStepComplete(std::function<void()> fn) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->onStepComplete = std::move(fn);
}

void TweenRef::DoSetEase(EaseType ease) const {
  if (TweenRecord* r = TweenSystem::Lookup(id_)) r->ease = ease;
}

void TweenRef::DoSetRelative(bool relative) const {
  // Ignored once started, because ValueDriver::Begin has by then worked the flag into its target
  // value.
  if (TweenRecord* r = TweenSystem::Lookup(id_); r && !r->started) r->relative = relative;
}

// ---------------------------------------------------------------- sequences

TweenRecord* TweenSequence::SequenceRecord(std::uint64_t id) {
  TweenRecord* r = TweenSystem::Lookup(id);
  return r && r->isSequence ? r : nullptr;
}

TweenSequence& TweenSequence::Append(const TweenRef& tween) {
  // For plain tweens without delay, Append of 2 s, Join of 1 s and another Append start at 0, 0
  // and 2.
  if (TweenRecord* s = SequenceRecord(id_)) Tweens().AddToSequence(*s, s->duration, tween.id());
  return *this;
}

TweenSequence& TweenSequence::Join(const TweenRef& tween) {
  if (TweenRecord* s = SequenceRecord(id_)) Tweens().AddToSequence(*s, s->joinPoint, tween.id());
  return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const TweenRef& tween) {
  if (TweenRecord* s = SequenceRecord(id_)) Tweens().AddToSequence(*s, seconds, tween.id());
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  // Only the duration grows and joinPoint stays, so a Join after an interval still starts with the
  // tween added before the gap.
  if (TweenRecord* s = SequenceRecord(id_); s && seconds > 0) s->duration += seconds;
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
  // The position is the duration at the time of the call, so an interval meant to come before the
  // callback must be added first.
  if (TweenRecord* s = SequenceRecord(id_)) Tweens().AddCallback(*s, s->duration, std::move(fn));
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (TweenRecord* s = SequenceRecord(id_)) Tweens().AddCallback(*s, seconds, std::move(fn));
  return *this;
}

float TweenSequence::Duration() const {
  // Also null for the id of a plain tween, which then reports 0.
  TweenRecord* s = SequenceRecord(id_);
  return s ? static_cast<float>(s->duration) : 0.0f;
}

}  // namespace engine
