/*
 * Counts failed saves and passes each one to the subscribed observers. State is shared by all
 * threads under one mutex, while the flag against nested reports is kept per thread, so a report
 * on one thread does not silence another.
 */
#include "engine/io/SaveFailures.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::SaveFailures {
namespace {

struct State {
  std::mutex mutex;  // the settings store may report from any thread
  std::vector<std::pair<int, Observer>> observers;
  int nextToken = 1;
  std::size_t count = 0;
};

thread_local bool tReporting = false;

State& Get() {
  static State state;
  return state;
}

}  // namespace

int Subscribe(Observer observer) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  const int token = s.nextToken++;
  s.observers.emplace_back(token, std::move(observer));
  return token;
}

void Unsubscribe(int token) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.observers, [token](const auto& entry) { return entry.first == token; });
}

void Report(const std::filesystem::path& file, const std::string& reason) {
  State& s = Get();
  std::vector<std::pair<int, Observer>> observers;
  {
    std::lock_guard lock(s.mutex);
    ++s.count;
    if (tReporting) return;   // an observer whose own write failed
    // Because the copy is what gets called, an observer removed during a report can still receive
    // that report.
    observers = s.observers;  // called unlocked: an observer may unsubscribe while it runs
  }
  tReporting = true;
  for (const auto& [token, observer] : observers) {
    if (observer) observer(file, reason);
  }
  tReporting = false;
}

std::size_t Count() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  return s.count;
}

void ResetForTests() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  // nextToken keeps its value, so a token from before the reset cannot remove an observer added
  // later.
  s.observers.clear();
  s.count = 0;
}

}  // namespace engine::SaveFailures
