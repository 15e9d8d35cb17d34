// Moving tweens and sequences to a position in time. A position counts from the moment the tween was
// started, delay included. Sequences place their tweens on a timeline and move them to their local
// positions; going backwards (a Restart rewind or a Yoyo pass) they are visited in reverse order so that
// the earliest tween's start value is the one left standing.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
void Call(const std::function<void()>& fn) {
  // A copy: the callback may replace the tween's callbacks while it runs.
  if (fn) {
    auto copy = fn;
    copy();
  }
}
}  // namespace

bool TweenSystem::GoTo(Record& r, double position) {
  return r.isSequence ? GoToSequence(r, position) : GoToPlain(r, position);
}

void TweenSystem::CallStep(Record& r) {
  if (r.alive) Call(r.onStepComplete);
}

bool TweenSystem::GoToPlain(Record& r, double position) {
  if (position < r.delay && !r.started) {
    r.position = position;
    return false;
  }
  if (!r.started) {
    if (!r.driver || !r.driver->Begin(r.relative)) {
      MarkDead(r);  // its object went away
      return false;
    }
    r.started = true;
  }
  const double dur = r.duration;
  const double t = std::max(0.0, position - r.delay);
  const double before = std::max(0.0, r.position - r.delay);
  bool end = false;
  long long pass = 0;
  double frac = 1;
  long long passesDone = 0, passesDoneBefore = 0;
  if (dur <= 0) {
    pass = r.endless() ? 0 : r.loops - 1;
    end = !r.endless();
    passesDone = 1;
  } else {
    const double n = std::floor(t / dur);
    if (!r.endless() && n >= r.loops) {
      pass = r.loops - 1;
      end = true;
      passesDone = r.loops;
    } else {
      pass = static_cast<long long>(n);
      frac = (t - n * dur) / dur;
      passesDone = pass;
    }
    passesDoneBefore = static_cast<long long>(std::floor(before / dur));
  }
  const double p = r.forwardPass(static_cast<int>(pass % 2)) ? frac : 1.0 - frac;
  if (!r.driver->Apply(Ease(r.ease, static_cast<float>(p)))) {
    MarkDead(r);
    return false;
  }
  const bool wasEnd = r.endReached;
  r.position = position;
  r.endReached = end;
  Call(r.onUpdate);
  if (r.alive && r.onStepComplete) {
    const bool stepped = dur > 0 ? (position > r.delay && passesDone > passesDoneBefore) : (end && !wasEnd);
    if (stepped) CallStep(r);
  }
  return r.alive && end;
}

bool TweenSystem::GoToSequence(Record& r, double position) {
  if (position < r.delay && !r.started) {
    r.position = position;
    return false;
  }
  r.started = true;
  const double D = r.duration;
  const double t = std::max(0.0, position - r.delay);
  // A timeline of no length cannot loop forever: it plays once.
  const int loops = r.endless() && D <= 0 ? 1 : r.loops;
  long long pass = 0;
  double head = 0;
  bool end = false;
  if (D <= 0) {
    pass = std::max(loops, 1) - 1;
    end = true;
  } else {
    const double n = std::floor(t / D);
    if (loops >= 0 && n >= loops) {
      pass = loops - 1;
      head = r.forwardPass(static_cast<int>(pass % 2)) ? D : 0;
      end = true;
    } else {
      pass = static_cast<long long>(n);
      const double frac = t - n * D;
      head = r.forwardPass(static_cast<int>(pass % 2)) ? frac : D - frac;
    }
  }
  const bool wasEnd = r.endReached;
  if (pass < r.loop) {
    // Moved back into an earlier pass (a sequence inside a sequence that plays backwards): rewind.
    MoveHead(r, r.loopPos, 0);
    ResetCallbacks(r);
    r.loop = 0;
    r.loopPos = 0;
  }
  if (pass - r.loop > 3) {
    // A huge step over an endless timeline: skip whole passes (an even number keeps the direction).
    r.loop += static_cast<int>((pass - r.loop - 2) & ~1LL);
  }
  while (r.alive && r.loop < pass) {
    const double passEnd = r.forwardPass(r.loop) ? D : 0;
    MoveHead(r, r.loopPos, passEnd);
    if (!r.alive) return false;
    r.loopPos = passEnd;
    CallStep(r);
    if (!r.alive) return false;
    ++r.loop;
    if (r.loopType == LoopType::Restart) {
      MoveHead(r, D, 0);
      r.loopPos = 0;
      ResetCallbacks(r);
    } else if (r.forwardPass(r.loop)) {
      ResetCallbacks(r);
    }
  }
  if (!r.alive) return false;
  MoveHead(r, r.loopPos, head);
  if (!r.alive) return false;
  r.loopPos = head;
  r.position = position;
  r.endReached = end;
  Call(r.onUpdate);
  if (end && !wasEnd) CallStep(r);
  return r.alive && end;
}

void TweenSystem::MoveHead(Record& seq, double from, double to) {
  if (to > from)
    Forward(seq, to);
  else if (to < from)
    Backward(seq, to);
  else if (to == 0 && from == 0)
    Forward(seq, 0);  // things placed at 0 happen as soon as the timeline is entered
}

void TweenSystem::Forward(Record& seq, double to) {
  for (std::size_t i = 0; i < seq.items.size(); ++i) {
    // Index access: callbacks may add items to this very sequence.
    if (seq.items[i].start > to) break;
    if (seq.items[i].child == 0) {
      if (seq.items[i].fired) continue;
      seq.items[i].fired = true;
      Call(seq.items[i].callback);
      if (!seq.alive) return;
      continue;
    }
    const double start = seq.items[i].start, length = seq.items[i].length;
    Record* c = Find(seq.items[i].child);
    if (!c) continue;
    const double local = std::min(to - start, length);
    if (c->endReached && local >= length) continue;
    const bool wasEnd = c->endReached;
    const bool end = GoTo(*c, local);
    if (!seq.alive) return;
    if (end && !wasEnd && c->alive) Call(c->onComplete);
    if (!seq.alive) return;
  }
}

void TweenSystem::Backward(Record& seq, double to) {
  for (std::size_t i = seq.items.size(); i-- > 0;) {
    if (i >= seq.items.size()) continue;
    Record::Item& item = seq.items[i];
    if (item.child == 0) {
      if (item.fired && to < item.start) item.fired = false;
      continue;
    }
    Record* c = Find(item.child);
    if (!c) continue;
    if (to < item.start) c->endReached = false;  // play it again on the next forward pass
    if (!c->started) continue;
    const double local = std::clamp(to - item.start, 0.0, item.length);
    if (c->position <= local) continue;
    GoTo(*c, local);
    if (!seq.alive) return;
  }
}

void TweenSystem::ResetCallbacks(Record& seq) {
  for (auto& item : seq.items)
    if (item.child == 0) item.fired = false;
}

void TweenSystem::Rewind(Record& r, bool includeDelay) {
  if (r.started) {
    if (r.isSequence) {
      MoveHead(r, r.loopPos, 0);
      ResetCallbacks(r);
      for (auto& item : r.items)
        if (Record* c = Find(item.child)) c->endReached = false;
    } else if (r.driver && !r.driver->Apply(Ease(r.ease, 0.0f))) {
      MarkDead(r);
      return;
    }
  }
  if (r.isSequence) r.started = false;  // so its delay is waited out before anything at 0 happens
  r.loop = 0;
  r.loopPos = 0;
  r.endReached = false;
  r.finished = false;
  r.playing = true;
  r.elapsed = includeDelay ? 0 : r.delay;
  r.position = r.elapsed;
}

void TweenSystem::Finish(Record& r) {
  r.endReached = true;
  auto fn = r.onComplete;
  if (r.autoKill) {
    MarkDead(r);
  } else {
    r.finished = true;
    r.playing = false;
  }
  if (fn) fn();
}

void TweenSystem::CompleteNow(Record& r) {
  if (!r.alive || r.parent != 0 || r.finished) return;
  Busy busy(*this);
  if (r.endless()) {
    // End of the pass it is in.
    const double t = std::max(0.0, r.position - r.delay);
    const double n = r.duration > 0 ? std::floor(t / r.duration) : 0;
    r.loops = static_cast<int>(std::min(n + 1, 1e9));
  }
  const double end = FullLength(r);
  r.elapsed = end;
  GoTo(r, end);
  if (r.alive) Finish(r);
}

}  // namespace engine
