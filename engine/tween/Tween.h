#pragma once
// Handles of running tweens. A handle is a small value holding the tween's id: copy it freely and keep it
// as long as you like. Once the tween is gone (completed, killed, its target destroyed, the engine reset)
// every operation on the handle is a no-op and the queries answer false. Ids are never reused.
//
// Timing of one tween: an optional delay (once, before the first pass), then `loops` passes of
// `duration` seconds. Restart loops jump back to the start value for each pass; Yoyo loops run every
// odd pass backwards (a yoyo of 2 goes start -> end -> start). Loops of -1 never end, so the tween
// never completes on its own. Start values are read when the delay is over, not when the tween is made.
//
// Settings are read while the tween runs, except for a tween inside a sequence: there its delay,
// duration and loops are fixed when it is added, so configure it first.
#include <cstdint>
#include <functional>

#include "engine/scene/ObjectId.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
struct TweenRecord;

enum class LoopType { Restart, Yoyo };

/// What a tween belongs to, for Kill(target): a game object (the tween then also dies, silently, when
/// the object is destroyed), an arbitrary address (a component, a manager) or a number key.
class TweenTarget {
 public:
  enum class Kind : std::uint8_t { None, Object, Address, Key };
  TweenTarget() = default;
  TweenTarget(ObjectId id) : kind_(id.valid() ? Kind::Object : Kind::None), value_(id.value) {}  // NOLINT
  TweenTarget(const GameObject* object);                                                         // NOLINT
  TweenTarget(const void* address)                                                               // NOLINT
      : kind_(address ? Kind::Address : Kind::None), value_(reinterpret_cast<std::uintptr_t>(address)) {}
  static TweenTarget Key(std::uint64_t key) {
    TweenTarget t;
    t.kind_ = Kind::Key;
    t.value_ = key;
    return t;
  }
  Kind kind() const { return kind_; }
  bool empty() const { return kind_ == Kind::None; }
  ObjectId object() const { return kind_ == Kind::Object ? ObjectId{value_} : ObjectId{}; }
  bool operator==(const TweenTarget&) const = default;

 private:
  Kind kind_ = Kind::None;
  std::uint64_t value_ = 0;
};

/// Control and queries shared by tweens and sequences.
class TweenRef {
 public:
  TweenRef() = default;
  std::uint64_t id() const { return id_; }
  /// Exists (running, paused, waiting out its delay, or finished but kept with SetAutoKill(false)).
  bool IsActive() const;
  /// Active, not paused and not finished. A tween inside a sequence plays when its sequence does.
  bool IsPlaying() const;

  /// Stops the tween where it is, without its completion callback. With complete=true it first jumps
  /// to the end and runs the callback (see Complete).
  void Kill(bool complete = false) const;
  /// Jumps to the end of the last pass (of the current pass for endless loops), runs OnComplete and
  /// removes the tween (unless SetAutoKill(false)). Tweens inside a sequence are moved by it only.
  void Complete() const;
  /// Pause, Play and Restart act on tweens the system plays; one inside a sequence follows its sequence.
  void Pause() const;
  void Play() const;
  /// Puts the start values back and plays again from the beginning (with the delay again if asked).
  /// Meant for tweens and sequences kept with SetAutoKill(false).
  void Restart(bool includeDelay = true) const;

 protected:
  explicit TweenRef(std::uint64_t id) : id_(id) {}
  void DoSetDelay(float seconds) const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetUnscaled(bool unscaled) const;
  void DoSetAutoKill(bool autoKill) const;
  void DoSetTarget(TweenTarget target) const;
  void DoOnComplete(std::function<void()> fn) const;
  void DoOnUpdate(std::function<void()> fn) const;
  void DoOnStepComplete(std::function<void()> fn) const;
  void DoSetEase(EaseType ease) const;
  void DoSetRelative(bool relative) const;
  std::uint64_t id_ = 0;
  friend class TweenSystem;
};

/// Fluent settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenOptions : public TweenRef {
 public:
  /// Seconds to wait before the first pass (scaled or unscaled like the tween).
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  /// loops: passes to play, -1 for endless (0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  /// Runs on unscaled time: keeps going while the game is paused with time scale 0.
  Self& SetUnscaled(bool unscaled = true) {
    DoSetUnscaled(unscaled);
    return self();
  }
  /// false: when finished it stays (inactive, not playing) so that Restart() can replay it; kill it when
  /// done with it.
  Self& SetAutoKill(bool autoKill) {
    DoSetAutoKill(autoKill);
    return self();
  }
  Self& SetTarget(TweenTarget target) {
    DoSetTarget(target);
    return self();
  }
  /// After the final value was applied. The tween is already gone when it runs (IsActive is false),
  /// unless kept with SetAutoKill(false). May start or kill any tween.
  Self& OnComplete(std::function<void()> fn) {
    DoOnComplete(std::move(fn));
    return self();
  }
  /// After each update that applied a value.
  Self& OnUpdate(std::function<void()> fn) {
    DoOnUpdate(std::move(fn));
    return self();
  }
  /// When a pass ends (at most once per frame).
  Self& OnStepComplete(std::function<void()> fn) {
    DoOnStepComplete(std::move(fn));
    return self();
  }

 protected:
  using TweenRef::TweenRef;
  Self& self() { return static_cast<Self&>(*this); }
};

/// One animated value.
class Tween final : public TweenOptions<Tween> {
 public:
  Tween() = default;
  Tween& SetEase(EaseType ease) {
    DoSetEase(ease);
    return *this;
  }
  /// The end value is an offset from the start value read when the tween starts.
  Tween& SetRelative(bool relative = true) {
    DoSetRelative(relative);
    return *this;
  }

 private:
  friend class TweenSystem;
  friend class TweenSequence;
  explicit Tween(std::uint64_t id) : TweenOptions<Tween>(id) {}
};

/// A timeline of tweens and callbacks. Added tweens are played by the sequence only (it owns their
/// clock); positions are seconds from the start of one sequence pass. Its own delay and loops wrap the
/// whole timeline; a Restart loop rewinds every tween to its start value, a Yoyo loop plays the timeline
/// backwards. Callbacks fire when the playhead passes them going forwards (once per pass).
class TweenSequence final : public TweenOptions<TweenSequence> {
 public:
  TweenSequence() = default;
  /// At the end of the timeline so far.
  TweenSequence& Append(const TweenRef& tween);
  /// Starts together with the previously added tween (or at 0 if none).
  TweenSequence& Join(const TweenRef& tween);
  /// At `seconds` from the start, whatever else is there.
  TweenSequence& Insert(float seconds, const TweenRef& tween);
  /// Lengthens the timeline by `seconds` of nothing.
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> fn);
  TweenSequence& InsertCallback(float seconds, std::function<void()> fn);
  /// Length of one pass of the timeline, seconds (0 when gone).
  float Duration() const;

  /// Lets a sequence be added to another one.
  operator Tween() const { return Tween(id_); }  // NOLINT

 private:
  friend class TweenSystem;
  explicit TweenSequence(std::uint64_t id) : TweenOptions<TweenSequence>(id) {}
  static TweenRecord* SequenceRecord(std::uint64_t id);
};

}  // namespace engine
