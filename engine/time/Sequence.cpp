#include "engine/time/Sequence.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/time/Time.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    auto parent = Handle::from_address(p.continuation.address());
    p.root->leaf = parent;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.continuation = parent;
  child.root = parent.promise().root;
  child.root->leaf = handle_;
  return handle_;
}

void Sequence::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(state); }

WaitAwaiter WaitSeconds(double seconds) {
  WaitAwaiter a;
  a.state.kind = WaitState::Kind::Scaled;
  // Measured on the frame's clock, which Ready() reads, even when asked for inside a physics step: the
  // steps' clock may lag the frame's by any amount (a window drops the steps beyond its cap, and frames
  // before a run left a fraction of a step over), so a wait begun in a contact hook would otherwise end
  // early by that lag, and differently in every session.
  a.state.until = Engine::Get().time().time + seconds;
  a.state.frame = Time::frameCount() + 1;
  return a;
}

WaitAwaiter WaitSecondsUnscaled(double seconds) {
  WaitAwaiter a;
  a.state.kind = WaitState::Kind::Unscaled;
  a.state.until = Time::unscaledTime() + seconds;
  a.state.frame = Time::frameCount() + 1;
  return a;
}

WaitAwaiter WaitFrames(int frames) {
  WaitAwaiter a;
  a.state.kind = WaitState::Kind::Frames;
  a.state.frame = Time::frameCount() + std::max(1, frames);
  return a;
}

WaitAwaiter NextStep() {
  const double stepAt = Engine::Get().time().fixedTime;
  return WaitUntilFn([stepAt] { return Engine::Get().time().fixedTime > stepAt; });
}

WaitAwaiter WaitUntilFn(std::function<bool()> predicate) {
  WaitAwaiter a;
  a.state.kind = WaitState::Kind::Until;
  a.state.predicate = std::move(predicate);
  a.state.frame = Time::frameCount() + 1;
  return a;
}

WaitAwaiter WaitWhileFn(std::function<bool()> predicate) {
  WaitAwaiter a;
  a.state.kind = WaitState::Kind::While;
  a.state.predicate = std::move(predicate);
  a.state.frame = Time::frameCount() + 1;
  return a;
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

SequenceId SequenceScheduler::Start(Component* owner, Sequence sequence) {
  if (!sequence.valid() || sequence.done()) return 0;
  Entry e{next_++, owner, sequence.release(), {}};
  e.root.promise().root = &e.root.promise();
  e.root.promise().leaf = e.root;
  const SequenceId id = e.id;
  entries_.push_back(e);
  Resume(id);  // runs synchronously up to the first wait
  return id;
}

void SequenceScheduler::Resume(SequenceId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  if (it == entries_.end()) return;
  Sequence::Handle root = it->root;
  Sequence::Handle leaf = root.promise().leaf;
  leaf.promise().wait = WaitState{};
  executing_.push_back(root);
  leaf.resume();
  executing_.pop_back();
  it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  if (it == entries_.end()) {
    // Stopped while it ran: now suspended (or finished), safe to destroy unless still on the stack.
    if (!IsExecuting(root)) root.destroy();
    else orphans_.push_back(root);
    return;
  }
  if (root.done()) {
    std::exception_ptr err = root.promise().error;
    entries_.erase(it);
    root.destroy();
    if (err) std::rethrow_exception(err);
  }
}

bool SequenceScheduler::Ready(const Entry& e) const {
  const WaitState& w = e.root.promise().leaf.promise().wait;
  if (Time::frameCount() < w.frame) return false;
  switch (w.kind) {
    case WaitState::Kind::None:
    case WaitState::Kind::Frames:
      return true;
    case WaitState::Kind::Scaled:
      return Engine::Get().time().time + 1e-6 >= w.until;
    case WaitState::Kind::Unscaled:
      return Time::unscaledTime() + 1e-6 >= w.until;
    case WaitState::Kind::Until:
      return w.predicate && w.predicate();
    case WaitState::Kind::While:
      return !w.predicate || !w.predicate();
  }
  return true;
}

void SequenceScheduler::Tick() {
  for (auto h : orphans_) h.destroy();
  orphans_.clear();
  // Snapshot ids: sequences started during the tick are first checked on the next one.
  std::vector<SequenceId> ids;
  ids.reserve(entries_.size());
  for (auto& e : entries_) ids.push_back(e.id);
  for (SequenceId id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
    if (it == entries_.end() || !Ready(*it)) continue;
    Resume(id);
  }
}

void SequenceScheduler::Drop(std::vector<Entry>::iterator it) {
  Sequence::Handle root = it->root;
  entries_.erase(it);
  // The running sequence cannot be destroyed while it executes; Resume destroys it when it returns.
  if (!IsExecuting(root)) root.destroy();
}

bool SequenceScheduler::IsExecuting(Sequence::Handle root) const {
  return std::find(executing_.begin(), executing_.end(), root) != executing_.end();
}

void SequenceScheduler::Stop(SequenceId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  if (it != entries_.end()) Drop(it);
}

void SequenceScheduler::StopAll(const Component* owner) {
  for (std::size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].owner == owner) Drop(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t SequenceScheduler::running() const { return entries_.size(); }

bool SequenceScheduler::IsRunning(SequenceId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
}

void SequenceScheduler::Clear() {
  while (!entries_.empty()) Drop(entries_.end() - 1);
  if (executing_.empty()) {
    for (auto h : orphans_) h.destroy();
    orphans_.clear();
  }
}

}  // namespace engine
