#pragma once
// The debug log: one spdlog logger writing to stderr and, once Init has been given a folder, to a small
// rotating "quellbrand.log" there. Log lines are free text for people; only tests look at their wording.
//
// Everything is usable before Init (stderr only). Thread-safe (spdlog's _mt sinks). Never log secrets.
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace Logging {

using Level = spdlog::level::level_enum;

/// Sets up stderr plus the rotating file `dataDir/quellbrand.log` (1 MiB, 3 old files kept) at `level`,
/// and makes the result spdlog's default logger. An empty `dataDir` means stderr only. If the file cannot
/// be opened the log stays on stderr and the reason is logged; returns false then.
bool Init(const std::filesystem::path& dataDir, Level level = Level::info);
/// Level of the console and file outputs (captures in tests keep their own level).
void SetLevel(Level level);
Level GetLevel();
/// A further level for the console (stderr) alone: a line reaches the terminal when it passes both this
/// and SetLevel's level. The file keeps the exact lines at SetLevel's level. Default trace (no filter).
void SetConsoleLevel(Level level);
/// Rewrites each message on its way to the console (for example to drop markup meant for labels); the
/// file and captures keep the exact text. An empty function writes messages unchanged.
void SetConsoleText(std::function<std::string(std::string_view)> rewrite);
/// Flushes and closes the log file; the logger keeps writing to stderr.
void Shutdown();
/// The engine's logger (also spdlog's default logger). Created on first use.
spdlog::logger& Logger();

namespace detail {
// Used by LogCapture: extra sinks that see lines down to their own level.
void AddCaptureSink(const std::shared_ptr<spdlog::sinks::sink>& sink, Level level);
void RemoveCaptureSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
}  // namespace detail

}  // namespace Logging

namespace log {

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  Logging::Logger().debug(f, std::forward<Args>(args)...);
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  Logging::Logger().info(f, std::forward<Args>(args)...);
}
template <typename... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
  Logging::Logger().warn(f, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Logging::Logger().error(f, std::forward<Args>(args)...);
}

}  // namespace log
}  // namespace engine
