/*
 * Keeps a few process-wide flags and opens web addresses by starting an external program. OpenUrl
 * checks the address, spawns the opener and records its pid in gChildren; Reap later collects
 * ended programs and moves the addresses of failed ones to gFailed, from which TakeFailedUrls
 * hands them out. The quit flag alone is atomic, so the other state relies on calls coming from
 * one thread.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Logging.h"

#include <quellbrand/BuildConfig.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

extern char** environ;

namespace engine::Application {
namespace {

std::atomic<bool> gQuit{false};
bool gKeepAwake = false;
bool gHeadless = false;
std::string gOpener = "xdg-open";
struct Opener {
  pid_t pid;
  std::string url;
};
std::vector<Opener> gChildren;
std::vector<std::string> gFailed;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::size_t rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // The prefix match guarantees at least rest characters, so once equality is ruled out url[rest]
  // is in range.
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
  // characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

namespace {

void Reap(bool wait) {
  for (auto it = gChildren.begin(); it != gChildren.end();) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(it->pid, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    // With WNOHANG, 0 means the program is still running, so its entry stays for a later pass.
    if (r == 0) {
      ++it;
    } else {
      // Death by a signal counts as a failure just like a nonzero exit code. When waitpid itself
      // fails the outcome is unknown, so the entry is dropped without reporting its address.
      if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        log::Warn("No browser took the web address {}", it->url);
        gFailed.push_back(std::move(it->url));
      }
      it = gChildren.erase(it);  // finished, or not our child any more
    }
  }
}

}  // namespace

std::string_view Version() { return QUELLBRAND_VERSION; }

void Quit() { gQuit.store(true); }
bool IsQuitRequested() { return gQuit.load(); }
void ResetQuitRequest() { gQuit.store(false); }

void SetHeadless(bool headless) { gHeadless = headless; }
bool IsHeadless() { return gHeadless; }

void SetKeepScreenAwake(bool awake) { gKeepAwake = awake; }
bool KeepScreenAwake() { return gKeepAwake; }

void SetUrlOpener(std::string program) { gOpener = program.empty() ? "xdg-open" : std::move(program); }

bool OpenUrl(std::string_view url) {
  Reap(false);
  if (!IsWebAddress(url)) {
    log::Error("Not opening '{}': only http:// and https:// addresses without spaces are opened", url);
    return false;
  }
  std::string program = gOpener;
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The browser helper must not read our input or write into our standard output (scripts parse it).
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno, so rc is what strerror gets.
  if (rc != 0) {
    log::Error("Could not start '{}' to open a web address: {}", program, std::strerror(rc));
    return false;
  }
  gChildren.push_back({pid, address});
  log::Info("Opening web address {}", address);
  return true;
}

void WaitForUrlOpeners() { Reap(true); }

std::vector<std::string> TakeFailedUrls() {
  Reap(false);
  // Leaves gFailed empty, so a failure is reported once.
  return std::exchange(gFailed, {});
}

}  // namespace engine::Application
