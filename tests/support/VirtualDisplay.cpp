/*
 * Starts a private Xvfb, learns its display number through a pipe and ends the process with the
 * object. The constructor reports by state instead of throwing on a failed start: skip_ when
 * window tests cannot run here, error_ when the start went wrong, and name_ only once a valid
 * number has been read. UseInThisProcess is optional and works only after a good start; the
 * destructor puts DISPLAY back before it stops the server.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

namespace {

constexpr int kStartTimeoutMs = 30000;

std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // The last entry has no colon, so npos is cut to the length. "/usr/bin:/bin" gives 0 to 8,
    // then 9 to 13, and start = 14 ends the loop. Empty entries are passed over.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
#ifdef QUELLBRAND_SANITIZED
  skip_ = "window tests do not run in a sanitizer build (the system's GL and D-Bus libraries leak)";
  return;
#endif
  const auto xvfb = FindOnPath("Xvfb");
  if (!xvfb) {
    skip_ = "Xvfb is not installed (scripts/setup installs it)";
    return;
  }
  // Xvfb picks the first free display number itself and writes it to the descriptor it is given.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe for Xvfb";
    return;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 3);  // dup2 drops close-on-exec
  std::vector<std::string> args{*xvfb,          "-displayfd", "3",   "-screen", "0",
                                "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent must give up its write end; otherwise the read below would never see end of file if
  // Xvfb died, and the loop would wait out the whole timeout.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    error_ = "cannot start " + *xvfb;
    return;
  }
  // Stored before the wait, so the destructor also stops and reaps a server that never reported a
  // usable display.
  pid_ = pid;
  std::string number;
  // One deadline for the whole answer: each poll gets only the time left, so slow single bytes
  // cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
      error_ = "Xvfb did not report its display within " + std::to_string(kStartTimeoutMs / 1000) + " s";
      break;
    }
    char c = 0;
    const ssize_t n = read(fds[0], &c, 1);
    if (n <= 0) {
      error_ = "Xvfb stopped before it reported a display";
      break;
    }
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (error_.empty() && (number.empty() || number.find_first_not_of("0123456789") != std::string::npos))
    error_ = "Xvfb reported '" + number + "' as its display";
  if (error_.empty()) name_ = ":" + number;
}

void VirtualDisplay::UseInThisProcess() {
  // A second call returns here, so the server's own name never replaces the saved DISPLAY.
  if (!ok() || restoreDisplay_) return;
  if (const char* d = std::getenv("DISPLAY")) previousDisplay_ = d;
  restoreDisplay_ = true;
  setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (restoreDisplay_) {
    if (previousDisplay_)
      setenv("DISPLAY", previousDisplay_->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Xvfb leaves within moments of SIGTERM; one that hangs is killed so no test waits on it.
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reached after 500 waits of 10 ms, about 5 s. The blocking waitpid then reaps the process so
  // that no zombie remains.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

}  // namespace testing_support
