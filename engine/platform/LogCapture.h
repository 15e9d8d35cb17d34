#pragma once
// Records the log lines written while it is alive, for tests that check what was reported.
// Captures nest; each sees every line at or above its own level, whatever the console's level is
// (the console and the file keep theirs). Create and destroy on one thread; reading is thread-safe.
#include "engine/platform/Logging.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture {
 public:
  struct Entry {
    Logging::Level level;
    std::string text;  // the message only, without time stamp or level
  };

  explicit LogCapture(Logging::Level minLevel = Logging::Level::debug);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  std::vector<std::string> Messages() const;
  /// True if some line (at or above `atLeast`) contains `fragment`.
  bool Contains(std::string_view fragment, Logging::Level atLeast = Logging::Level::trace) const;
  std::size_t Count(Logging::Level level) const;
  void Clear();

  class Sink;  // implementation detail

 private:
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
