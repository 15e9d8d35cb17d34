/*
 * Starts the game binary with posix_spawn in a temporary data folder and turns its end into an
 * exit code and two captured texts. Start builds the arguments, environment and redirections and
 * hands the pid to a RunningGame, whose Wait reaps the child and reads the output files back; Run
 * is the two in one. The folder belongs to the GameProcess, so a RunningGame must not outlive it.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <random>
#include <sstream>
#include <stdexcept>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened yields an empty string, not an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

fs::path GameProcess::Binary() { return fs::path(QUELLBRAND_BIN_DIR) / "quellbrand"; }

// The pid and a random number keep tests running in parallel out of each other's folders.
GameProcess::GameProcess() {
  std::random_device rd;
  dir_ = fs::temp_directory_path() / ("qb-e2e-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  fs::create_directories(dir_);
}

// The error_code overload is used so that a failed removal does not throw out of the destructor.
GameProcess::~GameProcess() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

RunResult GameProcess::Run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
  return Start(args, env).Wait();
}

RunningGame GameProcess::Start(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
  std::vector<std::string> argv{Binary().string(), "--data-dir", dir_.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers refer into `argv`, which must not grow or change from here until the spawn.
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // The given NAME=VALUE entries replace the inherited ones of the same name (getenv takes the first).
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    // Keeps the '=' so that a given HOME=... replaces HOME but not a longer name such as HOMEDIR.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const auto& given : env) replaced = replaced || given.rfind(name, 0) == 0;
    if (!replaced) envs.push_back(entry);
  }
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<char*> cenv;
  for (auto& e : envs) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  const fs::path outFile = dir_ / ".stdout", errFile = dir_ / ".stderr";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addchdir_np(&fa, dir_.c_str());  // relative paths in scripts land here
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  // O_TRUNC drops the previous run's output, so a second Run in the same folder reports its own
  // text alone.
  posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, cargv[0], &fa, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return RunningGame(pid, dir_);
}

RunningGame::~RunningGame() {
  // A moved-from object has pid -1, and kill(-1, ...) would signal every process the user may
  // signal.
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool RunningGame::WaitForFile(const std::string& name, double limitSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!fs::exists(dir_ / name)) {
    // WNOHANG polls without blocking. A child reaped here cannot be waited for again, so its
    // status is kept for Wait. The file is looked for once more because the game may have written
    // it just before ending.
    if (ended_ || waitpid(pid_, &status_, WNOHANG) == pid_) {
      ended_ = true;
      return fs::exists(dir_ / name);
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void RunningGame::Signal(int signal) {
  // Once reaped, the pid may already belong to another process.
  if (!ended_) kill(pid_, signal);
}

RunResult RunningGame::Wait() {
  if (!ended_) waitpid(pid_, &status_, 0);
  ended_ = true;
  RunResult r;
  // A game killed by SIGKILL (9) gives 137.
  r.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  r.out = Slurp(dir_ / ".stdout");
  r.err = Slurp(dir_ / ".stderr");
  return r;
}

fs::path GameProcess::WriteScript(const std::string& name, const std::string& text) const {
  const fs::path p = dir_ / name;
  std::ofstream(p) << text;
  return p;
}

nlohmann::json GameProcess::ReadJson(const std::string& name) const {
  // A missing file reads as empty text, on which parse throws.
  return nlohmann::json::parse(Slurp(dir_ / name));
}

}  // namespace e2e
