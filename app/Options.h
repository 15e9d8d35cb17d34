#pragma once
// Command-line options of the quellbrand binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/platform/Logging.h"

namespace app {

struct Options {
  bool headless = false;
  std::string script;      // headless script to play
  std::string screenshot;  // PNG written at exit
  std::string dumpState;   // JSON written at exit
  double seconds = 5;      // headless run length without a script
  long frames = 0;         // stop after this many frames (0 = no limit), window or headless
  /// --frame-times: headless frames of these lengths in turn (seconds), instead of one physics step each.
  std::vector<double> frameTimes;
  bool mute = false;
  std::string lang;  // KOR, USA, ...: overrides the device country for this run
  std::string dataDir;
  std::string resources;
  std::optional<std::uint64_t> seed;
  std::string dailyDate;  // --date: the day daily runs are played on (set as the daily date override)
  int windowWidth = 540, windowHeight = 960;
  /// --window-width or --window-height was given: the stored window size is not used.
  bool windowSizeGiven = false;
  /// --fullscreen; without it the stored choice decides.
  bool fullscreen = false;
  AutoplayOptions autoplay;    // --autoplay and its flags
  std::string startScene;      // --start-scene: open this registered scene instead of the start-up flow
  bool portTestPanel = false;  // --port-test-panel: the fishing port's developer panel (adds creatures)
  bool keepPlaying = false;    // --keep-playing: the window does not pause when it loses focus or is minimised
  std::string replayFile;      // --replay FILE or --verify FILE
  bool verify = false;         // --verify: re-simulate headless and check the claim
  engine::Logging::Level logLevel = engine::Logging::Level::warn;  // --log-level: what the terminal shows
};

/// Longest run a command line or a script may ask for, in seconds and in frames.
inline constexpr double kMaxRunSeconds = 1e7;
/// How far one script `clock` command moves the wall clock, either way (about 31 years).
inline constexpr double kMaxClockSeconds = 1e9;
inline constexpr long kMaxRunFrames = 1000000000L;
/// Longest headless frame --frame-times may ask for (the engine counts a longer frame as this long).
inline constexpr double kMaxFrameSeconds = 0.25;  // keep the message in ParseFrameTimes in step

/// "0.013,0.047" → {0.013, 0.047}: one to 64 lengths, each above 0 and at most kMaxFrameSeconds; nullopt
/// with the reason otherwise.
std::optional<std::vector<double>> ParseFrameTimes(const std::string& text, std::string& error);

/// Parses argv. On --help/--version prints and sets `exitCode` 0; on a bad option prints one error line
/// and sets `exitCode` 2. Returns nullopt whenever the program should exit with `exitCode`.
/// A valid --lang is set as the text manager's language override for this run.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode);

}  // namespace app
