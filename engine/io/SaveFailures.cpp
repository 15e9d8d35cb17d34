#include "engine/io/SaveFailures.h"

#include <utility>
#include <vector>

namespace engine::SaveFailures {
namespace {

struct State {
  std::vector<std::pair<int, Observer>> observers;
  int nextToken = 1;
  std::size_t count = 0;
  bool reporting = false;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

int Subscribe(Observer observer) {
  State& s = Get();
  const int token = s.nextToken++;
  s.observers.emplace_back(token, std::move(observer));
  return token;
}

void Unsubscribe(int token) {
  auto& list = Get().observers;
  std::erase_if(list, [token](const auto& entry) { return entry.first == token; });
}

void Report(const std::filesystem::path& file, const std::string& reason) {
  State& s = Get();
  ++s.count;
  if (s.reporting) return;  // an observer whose own write failed
  s.reporting = true;
  const auto observers = s.observers;  // an observer may unsubscribe while it runs
  for (const auto& [token, observer] : observers) {
    if (observer) observer(file, reason);
  }
  s.reporting = false;
}

std::size_t Count() { return Get().count; }

void ResetForTests() {
  State& s = Get();
  s.observers.clear();
  s.count = 0;
  s.reporting = false;
}

}  // namespace engine::SaveFailures
