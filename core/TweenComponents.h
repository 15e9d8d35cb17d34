#pragma once
// Small components that animate their own object: fade, move to a point, move by a distance, rotate.
// Configured when the object is built and started by themselves one frame after the object first
// becomes active (PlayOnAwake). Deactivating the object stops the animation and puts the object back
// where it started; since every stop also clears automatic start, a later activation does not play
// again — only Restart() does. Game time (a paused game freezes them).
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace qb {

class TweenBase : public engine::Component {
 public:
  enum class TweenLoop : int { None = 0, Restart = 1, Yoyo = 2 };

  float Duration = 1;
  bool PlayOnAwake = true;
  TweenLoop Loop = TweenLoop::None;

  /// Clears automatic start, stops and forgets the animation, restores the start state.
  void StopTween();
  /// Stops the animation and starts a new pass with the loop setting.
  void Restart();

  bool IsPlaying() const { return _tween.IsActive(); }
  const engine::Tween& tween() const { return _tween; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Captures the start state.
  virtual void Init() = 0;
  /// Starts one pass from the current state towards the target; stores it in _tween.
  virtual void Play() = 0;
  /// Puts the object back to the captured start state.
  virtual void ResetTween() = 0;

  engine::Tween _tween;
  bool _init = false;
  bool _enablePlay = true;

 private:
  void PlayWithLoop();
  void Kill();
};

/// Alpha of the object's sprite renderer, else of its UI picture, to EndValue after Delay.
class TweenFade : public TweenBase {
 public:
  float EndValue = 0;
  float Delay = 0;

 protected:
  void Init() override;
  void Play() override;
  void ResetTween() override;

 private:
  float _baseValue = 1;
};

/// Local or world position to To.
class TweenMove : public TweenBase {
 public:
  engine::Vec3 To{};
  bool Local = true;

  /// Takes the current position as the start again.
  void UpdateStartPosition() { Init(); }

 protected:
  void Init() override;
  void Play() override;
  void ResetTween() override;

 private:
  engine::Vec3 _startPos{};
};

/// Local or world position by (distanceX, distanceY) from where it started.
class TweenMoveDistance : public TweenBase {
 public:
  float distanceX = 0;
  float distanceY = 0;
  bool Local = true;

 protected:
  void Init() override;
  void Play() override;
  void ResetTween() override;

 private:
  engine::Vec3 _startPos{};
  engine::Vec3 _endPos{};
};

/// Local or world rotation to To (Euler angles; only z turns in 2D), turns beyond 360 kept.
class TweenRotate : public TweenBase {
 public:
  engine::Vec3 To{};
  bool Local = true;

 protected:
  void Init() override;
  void Play() override;
  void ResetTween() override;

 private:
  float _startRotation = 0;
};

}  // namespace qb
