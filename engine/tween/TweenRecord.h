#pragma once
// State of one tween or sequence inside the tween system. Internal: game code uses the handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

struct TweenRecord {
  std::uint64_t id = 0;
  std::uint64_t parent = 0;  // the sequence playing it; 0 = played by the system
  bool isSequence = false;

  // Settings.
  double duration = 0;  // one pass; for a sequence the length of its timeline
  double delay = 0;
  int loops = 1;  // < 0: endless
  LoopType loopType = LoopType::Restart;
  EaseType ease = kDefaultEase;
  bool unscaled = false;
  bool relative = false;
  bool autoKill = true;
  TweenTarget target;
  std::unique_ptr<detail::TweenDriver> driver;  // plain tweens
  std::function<void()> onComplete, onUpdate, onStepComplete;

  // Sequence timeline, sorted by start (equal starts keep the order they were added in).
  struct Item {
    double start = 0;
    double length = 0;
    std::uint64_t child = 0;         // a tween or sequence, or 0 for a callback
    std::function<void()> callback;  // when child == 0
    bool fired = false;
  };
  std::vector<Item> items;
  double joinPoint = 0;  // where Join goes (start of the last tween added); Append goes at `duration`

  // Playback.
  bool alive = true;
  bool playing = true;
  bool finished = false;    // reached its end and was kept (autoKill off)
  bool started = false;     // start values read (plain) / timeline entered (sequence)
  bool endReached = false;  // the last position applied was its end
  double elapsed = 0;       // own clock when played by the system, delay included
  double position = 0;      // last position applied, delay included
  int loop = 0;             // sequence playhead: pass index ...
  double loopPos = 0;       // ... and position inside the pass

  bool endless() const { return loops < 0; }
  bool forwardPass(int index) const { return loopType == LoopType::Restart || index % 2 == 0; }
};

}  // namespace engine
