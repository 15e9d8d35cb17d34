/*
 * Builds one spdlog logger on first use and lets callers change its outputs while it runs. A line
 * passes the logger's level first, then goes to two fan-out sinks: one for console and file, one
 * for captures. Changes to the file, the configured level and the captures are made under State's
 * mutex. Init may come late or be called again, since it swaps the file sink and keeps the logger.
 */
#include "engine/platform/Logging.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

namespace engine::Logging {
namespace {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;
// Rotated files kept beside the current one, so the log takes about 4 x 1 MiB = 4 MiB on disk.
constexpr std::size_t kKeptFiles = 3;

// The console's rewrite of the message; read under the console sink's own lock (each line is formatted
// there), replaced under the same lock through set_formatter.
class ConsoleText final : public spdlog::custom_flag_formatter {
 public:
  explicit ConsoleText(std::function<std::string(std::string_view)> rewrite) : rewrite_(std::move(rewrite)) {}
  void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
    const std::string_view payload(msg.payload.data(), msg.payload.size());
    if (!rewrite_) {
      dest.append(payload.data(), payload.data() + payload.size());
      return;
    }
    const std::string text = rewrite_(payload);
    dest.append(text.data(), text.data() + text.size());
  }
  // set_pattern puts a clone of the registered flag into the pattern, so the clone must carry the
  // rewrite along.
  std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<ConsoleText>(rewrite_); }

 private:
  std::function<std::string(std::string_view)> rewrite_;
};

std::unique_ptr<spdlog::formatter> ConsoleFormatter(std::function<std::string(std::string_view)> rewrite) {
  auto f = std::make_unique<spdlog::pattern_formatter>();
  // The flag is registered before set_pattern, which compiles the pattern and would not know '*'
  // otherwise.
  f->add_flag<ConsoleText>('*', std::move(rewrite)).set_pattern("[%H:%M:%S.%e] [%^%l%$] %*");
  return f;
}

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  // The logger writes to two fan-outs: `outputs` (console, file) at the configured level, and
  // `captures`, whose sinks each filter by their own level. The logger itself lets through the lowest
  // level anyone wants, so the logger object never changes after creation (references stay valid).
  std::shared_ptr<spdlog::sinks::dist_sink_mt> outputs;
  std::shared_ptr<spdlog::sinks::dist_sink_mt> captures;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::shared_ptr<spdlog::sinks::sink> file;
  std::multimap<const spdlog::sinks::sink*, Level> captureLevels;
  Level level = Level::info;

  // Callers hold the mutex, except while the state is being created. With outputs at info and one
  // capture at debug, the logger opens to debug, and the outputs' own level still keeps debug
  // lines off the console and file.
  void UpdateLoggerLevel() {
    Level lowest = level;
    for (const auto& [sink, l] : captureLevels) lowest = std::min(lowest, l);
    logger->set_level(lowest);
  }
};

State& Get() {
  static State* state = [] {
    auto* s = new State;  // never destroyed: logging must work during static destruction
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_formatter(ConsoleFormatter({}));
    s->console = console;
    s->outputs = std::make_shared<spdlog::sinks::dist_sink_mt>();
    s->outputs->add_sink(s->console);
    s->outputs->set_level(s->level);
    s->captures = std::make_shared<spdlog::sinks::dist_sink_mt>();
    s->captures->set_level(Level::trace);
    s->logger = std::make_shared<spdlog::logger>(
        "quellbrand", spdlog::sinks_init_list{s->outputs, s->captures});
    s->logger->flush_on(Level::info);
    s->UpdateLoggerLevel();
    spdlog::set_default_logger(s->logger);
    return s;
  }();
  return *state;
}

// The log file is the player's alone and never written through a link. These run inside the sink (also
// when it rotates), where nothing may log.
void PrepareLogFile(const spdlog::filename_t& name) {
  struct stat st {};
  // lstat looks at the name itself, so a link is seen as a link and moved aside with its target
  // untouched.
  if (lstat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    const std::string aside = name + ".bad";
    std::rename(name.c_str(), aside.c_str());
  }
  // Creating the file here gives it mode 0600 from the start; MakePrivate then narrows a file that
  // already existed with wider rights.
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

void MakePrivate(const spdlog::filename_t&, std::FILE* file) {
  if (file) fchmod(fileno(file), 0600);
}

}  // namespace

spdlog::logger& Logger() { return *Get().logger; }

bool Init(const std::filesystem::path& dataDir, Level level) {
  State& s = Get();
  std::shared_ptr<spdlog::sinks::sink> file;
  std::string failure;
  if (!dataDir.empty()) {
    const std::filesystem::path name = dataDir / "quellbrand.log";
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(name, ec);
    // Reported before the sink is built, because PrepareLogFile does the renaming and may not log.
    // A dangling link counts as existing here.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      s.logger->error("Log file '{}' is not a regular file (a link is never followed); it is renamed to '{}.bad'",
                      name.string(), name.string());
    }
    spdlog::file_event_handlers handlers;
    handlers.before_open = PrepareLogFile;
    handlers.after_open = MakePrivate;
    try {
      // The false means no rotation on opening, so a new run appends to the existing log.
      file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(name.string(), kMaxFileBytes, kKeptFiles, false,
                                                                    handlers);
      file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    } catch (const spdlog::spdlog_ex& e) {
      failure = e.what();
    }
  }
  {
    std::lock_guard lock(s.mutex);
    // After a failed open `file` is null, so an earlier file sink is dropped too and the error
    // below goes to stderr.
    if (s.file) s.outputs->remove_sink(s.file);
    s.file = file;
    if (s.file) s.outputs->add_sink(s.file);
    s.level = level;
    s.outputs->set_level(level);
    s.UpdateLoggerLevel();
  }
  if (!failure.empty()) {
    s.logger->error("Log file in '{}' could not be opened, logging to stderr only: {}", dataDir.string(), failure);
    return false;
  }
  return true;
}

void SetLevel(Level level) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.level = level;
  s.outputs->set_level(level);
  s.UpdateLoggerLevel();
}

Level GetLevel() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  return s.level;
}

void SetConsoleLevel(Level level) { Get().console->set_level(level); }

// The rewrite runs while the console sink is locked, so it must not log itself, or it would wait
// for that same lock.
void SetConsoleText(std::function<std::string(std::string_view)> rewrite) {
  Get().console->set_formatter(ConsoleFormatter(std::move(rewrite)));
}

void Shutdown() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.logger->flush();
  if (s.file) {
    // Both references must go, the one in the fan-out and the one in State, before the sink is
    // destroyed and the file closed.
    s.outputs->remove_sink(s.file);
    s.file.reset();
  }
}

namespace detail {

void AddCaptureSink(const std::shared_ptr<spdlog::sinks::sink>& sink, Level level) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  // The level is set before the sink is attached, so no line below it slips in.
  sink->set_level(level);
  s.captures->add_sink(sink);
  s.captureLevels.emplace(sink.get(), level);
  s.UpdateLoggerLevel();
}

void RemoveCaptureSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.captures->remove_sink(sink);
  s.captureLevels.erase(sink.get());
  s.UpdateLoggerLevel();
}

}  // namespace detail
}  // namespace engine::Logging
