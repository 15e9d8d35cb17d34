#pragma once
// How the facades take answers from outside services without trusting them.
//
// ServiceInbox: a backend may answer on any thread, at any time, also after the facade is gone. Its
// callback only posts the answer into the facade's inbox (AnswerOnMainThread); the facade runs what was
// posted from its own Update, on the main thread. An answer therefore never runs inside the call that
// asked for it, and one that arrives after the facade was destroyed is dropped.
//
// PendingAnswers: a caller's callback kept until the service answers or, when the service stays silent,
// until a deadline on unscaled time (so a paused game still gives up), when it is called with the
// "nothing came" arguments instead. Whichever comes first wins; a late or repeated answer is ignored.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace qb {

class ServiceInbox {
 public:
  /// Any thread.
  void Post(std::function<void()> task) {
    std::lock_guard<std::mutex> guard(_mutex);
    _tasks.push_back(std::move(task));
  }
  /// Main thread: runs everything posted so far, oldest first (tasks posted meanwhile wait for the next call).
  void Drain() {
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard<std::mutex> guard(_mutex);
      tasks.swap(_tasks);
    }
    for (auto& task : tasks) task();
  }
  std::size_t Waiting() const {
    std::lock_guard<std::mutex> guard(_mutex);
    return _tasks.size();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _tasks;
};

/// A callback for a backend that hands its arguments to `handler` on the inbox owner's main thread.
template <class... Args, class Handler>
std::function<void(Args...)> AnswerOnMainThread(const std::shared_ptr<ServiceInbox>& inbox, Handler handler) {
  return [weak = std::weak_ptr<ServiceInbox>(inbox), handler = std::move(handler)](Args... args) {
    if (auto in = weak.lock())
      in->Post([handler, tuple = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
        std::apply(handler, std::move(tuple));
      });
  };
}

template <class... Args>
class PendingAnswers {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  /// Keeps `callback` until Answer(id, ...) or until `now` + `timeout`, when Expire calls it with `silence`.
  Id Open(Callback callback, double now, double timeout, std::tuple<Args...> silence) {
    const Id id = _next++;
    _open.emplace(id, Entry{std::move(callback), now + timeout, std::move(silence)});
    return id;
  }
  /// Calls and forgets the callback; false when `id` is not waiting (answered, given up, or unknown).
  bool Answer(Id id, Args... args) {
    auto it = _open.find(id);
    if (it == _open.end()) return false;
    Callback callback = std::move(it->second.callback);
    _open.erase(it);
    if (callback) callback(std::move(args)...);
    return true;
  }
  /// Gives up on every request whose deadline has come; returns how many.
  int Expire(double now) {
    std::vector<Entry> due;
    for (auto it = _open.begin(); it != _open.end();) {
      if (now >= it->second.deadline) {
        due.push_back(std::move(it->second));
        it = _open.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& entry : due)
      if (entry.callback) std::apply(entry.callback, std::move(entry.silence));
    return static_cast<int>(due.size());
  }
  bool IsWaiting(Id id) const { return _open.count(id) != 0; }
  std::size_t Count() const { return _open.size(); }
  void Clear() { _open.clear(); }

 private:
  struct Entry {
    Callback callback;
    double deadline;
    std::tuple<Args...> silence;
  };
  std::map<Id, Entry> _open;
  Id _next = 1;
};

/// How long a facade waits for a service that keeps a screen waiting (sign-in, cloud slot, sharing).
inline constexpr double kServiceAnswerTimeoutSeconds = 30.0;
/// How long a rewarded video may take before it counts as failed.
inline constexpr double kVideoAnswerTimeoutSeconds = 300.0;

}  // namespace qb
