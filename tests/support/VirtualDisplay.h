#pragma once
// A private X server (Xvfb on a free display number) for one window test: no other test draws on it or
// takes the focus from its windows, and it goes away with the test. Without Xvfb, or in a sanitizer
// build (the system's GL and D-Bus libraries leak under LeakSanitizer), window tests are skipped.
//
//   testing_support::VirtualDisplay display;
//   if (display.skipReason()) GTEST_SKIP() << *display.skipReason();
//   ASSERT_TRUE(display.ok()) << display.error();
#include <sys/types.h>

#include <optional>
#include <string>

namespace testing_support {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// Set when window tests cannot run here at all (the test should skip).
  const std::optional<std::string>& skipReason() const { return skip_; }
  /// The server runs; name() is its display (":N").
  bool ok() const { return pid_ > 0 && !name_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }
  /// "DISPLAY=:N", for a child process's environment.
  std::string environment() const { return "DISPLAY=" + name_; }
  /// Points this process's DISPLAY at the server until the object goes (for windows opened in-process).
  void UseInThisProcess();

 private:
  std::optional<std::string> skip_;
  std::string error_, name_;
  pid_t pid_ = -1;
  bool restoreDisplay_ = false;
  std::optional<std::string> previousDisplay_;
};

}  // namespace testing_support
