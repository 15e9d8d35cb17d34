#pragma once
// Runs the built quellbrand binary as a child process in a fresh data directory and collects its
// exit status and output.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};

/// A game running in the background (GameProcess::Start). Killed at destruction if still running.
class RunningGame {
 public:
  RunningGame(int pid, std::filesystem::path dir) : pid_(pid), dir_(std::move(dir)) {}
  RunningGame(RunningGame&& other) noexcept : pid_(other.pid_), dir_(std::move(other.dir_)) { other.pid_ = -1; }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;
  ~RunningGame();
  /// Waits until `name` exists in the data directory (true) or the game has ended or `limitSeconds`
  /// have passed (false). The limit only bounds a hang: tests wait on the file, not on the time.
  bool WaitForFile(const std::string& name, double limitSeconds = 120);
  void Signal(int signal);
  RunResult Wait();

 private:
  int pid_;
  std::filesystem::path dir_;
  bool ended_ = false;
  int status_ = 0;
};

class GameProcess {
 public:
  GameProcess();   // makes a fresh temporary data directory
  ~GameProcess();  // removes it
  const std::filesystem::path& dir() const { return dir_; }
  /// Runs `quellbrand --data-dir DIR <args>` and waits for it; `env` entries (NAME=VALUE) replace the
  /// inherited ones. A process that ends by a signal (the script's `kill`) has exit code 128 + signal.
  RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;
  /// Starts it the same way without waiting.
  RunningGame Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;
  /// Writes a script file into the data directory and returns its path.
  std::filesystem::path WriteScript(const std::string& name, const std::string& text) const;
  nlohmann::json ReadJson(const std::string& name) const;

  static std::filesystem::path Binary();

 private:
  std::filesystem::path dir_;
};

}  // namespace e2e
