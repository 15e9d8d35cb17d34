#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning `Sequence` that uses
//   co_await WaitSeconds(s)          scaled game time (stops at timeScale 0)
//   co_await WaitSecondsUnscaled(s)  real time
//   co_await WaitFrames(n)           n frames (NextFrame() = 1)
//   co_await NextStep()              the next frame with a physics step
//   co_await WaitUntil(predicate)    checked once per frame
//   co_await WaitWhile(predicate)
//   co_await OtherSequence(...)      runs a nested sequence to its end
// Started through Component::StartSequence, it runs synchronously up to its first wait and is resumed by
// the engine once per frame after Update. A wait always lasts at least until the next frame.
// Stopping destroys the coroutine frame, so locals are released and nothing after the wait runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using SequenceId = std::uint64_t;

struct WaitState {
  enum class Kind { None, Scaled, Unscaled, Frames, Until, While } kind = Kind::None;
  double until = 0;
  std::int64_t frame = 0;       // resume no earlier than this frame
  std::function<bool()> predicate;
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<> continuation;  // parent awaiting this one (none for a root)
    promise_type* root = this;             // outermost sequence of the chain
    std::coroutine_handle<promise_type> leaf;  // on the root: innermost running sequence
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a nested sequence.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

/// Awaitable that records a wait in the running sequence's promise.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

WaitAwaiter WaitSeconds(double seconds);
WaitAwaiter WaitSecondsUnscaled(double seconds);
WaitAwaiter WaitFrames(int frames);
inline WaitAwaiter NextFrame() { return WaitFrames(1); }
/// The next frame that took a physics step: a frame later, as NextFrame, unless game time stands (a
/// pause), which this wait then waits out. What a step must see happen once (a collider off for one step)
/// waits this way, so that frames run while paused change nothing.
WaitAwaiter NextStep();
WaitAwaiter WaitUntilFn(std::function<bool()> predicate);
WaitAwaiter WaitWhileFn(std::function<bool()> predicate);

namespace detail {
// GCC 12 destroys a lambda temporary that appears inside a co_await expression twice, so a predicate
// written in place may only capture pointers, references and plain values. Name a lambda with owning
// captures (strings, shared pointers) in a local first and pass that.
template <class F>
constexpr void CheckWaitPredicate() {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "a predicate written inside co_await must capture only pointers, references and plain values "
                "(GCC 12 destroys it twice); name it in a local first");
}
}  // namespace detail

template <class F>
WaitAwaiter WaitUntil(F&& predicate) {
  detail::CheckWaitPredicate<F>();
  return WaitUntilFn(std::function<bool()>(std::forward<F>(predicate)));
}
template <class F>
WaitAwaiter WaitWhile(F&& predicate) {
  detail::CheckWaitPredicate<F>();
  return WaitWhileFn(std::function<bool()>(std::forward<F>(predicate)));
}

class Component;

/// Owns running sequences and resumes them once per frame. One per engine.
class SequenceScheduler {
 public:
  ~SequenceScheduler();
  SequenceId Start(Component* owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAll(const Component* owner);
  /// Resumes every sequence whose wait is over. Exceptions thrown by a sequence propagate (after it is
  /// removed) so a failing routine is not silently lost.
  void Tick();
  std::size_t running() const;
  bool IsRunning(SequenceId id) const;
  void Clear();

 private:
  struct Entry {
    SequenceId id;
    Component* owner;
    Sequence::Handle root;
    Sequence::Handle leaf;
  };
  bool Ready(const Entry& e) const;
  void Resume(SequenceId id);
  void Drop(std::vector<Entry>::iterator it);
  bool IsExecuting(Sequence::Handle root) const;
  std::vector<Entry> entries_;
  SequenceId next_ = 1;
  std::vector<Sequence::Handle> executing_;  // roots whose chains are on the call stack right now
  std::vector<Sequence::Handle> orphans_;    // stopped while an outer run still used them
};

}  // namespace engine
