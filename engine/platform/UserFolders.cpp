/*
 * Finds the home and pictures folders, asking an outside program for the latter. Pictures runs the
 * program through Capture, accepts an answer that is a single absolute path which exists or can be
 * made, and otherwise returns what Home found. Capture blocks until the program closes its output
 * and exits, so a call takes as long as the program does.
 */
#include "engine/platform/UserFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/platform/Logging.h"

extern char** environ;

namespace engine::UserFolders {

namespace {

std::filesystem::path& Program() {
  static std::filesystem::path program = "xdg-user-dir";
  return program;
}

/// The program's standard output (at most a few kilobytes), or nullopt if it could not run or failed.
std::optional<std::string> Capture(const std::string& program, const char* argument) {
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the program; the copy that dup2 makes as descriptor
  // 1 does not inherit the flag.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string name = program, arg = argument;
  char* argv[] = {name.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or the read loop would not reach end of file.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    log::Info("Could not start '{}': {}", program, std::strerror(rc));
    return std::nullopt;
  }
  std::string out;
  char buffer[1024];
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output past the cap is still read, so the program does not block on a full pipe. The last
    // chunk kept may overshoot: 8191 bytes plus 1024 gives 9215.
    if (out.size() < 8192) out.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

void SetUserDirProgram(std::filesystem::path program) {
  Program() = program.empty() ? std::filesystem::path("xdg-user-dir") : std::move(program);
}

std::optional<std::filesystem::path> Home() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home);
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
    return std::filesystem::path(entry->pw_dir);
  return std::nullopt;
}

std::optional<std::filesystem::path> Pictures() {
  const auto home = Home();
  if (const auto answer = Capture(Program().string(), "PICTURES");
      answer && !answer->empty() && answer->front() == '/' && answer->find('\n') == std::string::npos) {
    const std::filesystem::path folder(*answer);
    std::error_code error;
    // The error is not looked at, because is_directory decides: a folder that was already there
    // and one just made both pass.
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::is_directory(folder, error)) return folder;
    log::Warn("The pictures folder {} cannot be made; using the home folder", folder.string());
  }
  return home;
}

}  // namespace engine::UserFolders
