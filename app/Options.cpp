/*
 * Turns the command line into an Options value, or into an exit status when the program should
 * stop at once. CLI11 checks options one by one while it parses; rules that span several options
 * run afterwards in the same try block and throw the library's own error, so both kinds of mistake
 * end in one message format. Values that need a second look are first read into local strings and
 * copied to Options once they hold up. The last steps reach beyond the returned value: they set
 * the day of the daily run and the text language for the whole process.
 */
#include "app/Options.h"

#include <quellbrand/BuildConfig.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>

#include "app/TerminalText.h"
#include "core/TextManager.h"
#include "run/DailyDate.h"

namespace app {

namespace {

// CLI11's Range lets NaN through (every comparison with it is false): seconds must be a finite number.
CLI::Validator FiniteSeconds() {
  // A CLI11 check returns the error text, and an empty string accepts the value. "1.5" passes,
  // while "1.5s" is refused because strtod stops before the end of the text.
  return CLI::Validator(
      [](std::string& v) {
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        // The test for empty text is needed: strtod reads nothing from it and leaves end at the
        // start, which is also the end, so it would pass as 0.
        if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(d) || d < 0 || d > kMaxRunSeconds)
          return "must be a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxRunSeconds));
        return std::string();
      },
      "SECONDS");
}

// Every name that the --log-level check lets through must be in this table, because
// ParseCommandLine dereferences the result without testing it.
std::optional<engine::Logging::Level> LogLevelFromName(const std::string& name) {
  using L = engine::Logging::Level;
  const std::pair<const char*, L> names[] = {{"trace", L::trace}, {"debug", L::debug}, {"info", L::info},
                                             {"warn", L::warn},   {"error", L::err},   {"off", L::off}};
  for (const auto& [n, level] : names)
    if (name == n) return level;
  return std::nullopt;
}

}  // namespace

// Cuts the text at its commas and stops at the first bad part. "0.013,0.047" gives two lengths. A
// returned list has 1 to 64 entries, and error is written only on failure.
std::optional<std::vector<double>> ParseFrameTimes(const std::string& text, std::string& error) {
  std::vector<double> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    // After a trailing comma, at equals the text's length, which substr allows. The part is then
    // empty and refused below, as is an empty text.
    const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    double v = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // from_chars stops at the first character that does not fit, so "0.1s" shows up as an end that
    // falls short. It also reads "inf" and "nan" as numbers, hence the isfinite test.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !std::isfinite(v) || v <= 0 ||
        v > kMaxFrameSeconds) {
      error = "must be a comma-separated list of seconds, each above 0 and at most 0.25";
      return std::nullopt;
    }
    out.push_back(v);
    // Tested after the push: the 64th length is kept and the 65th fails.
    if (out.size() > 64) {
      error = "takes at most 64 lengths";
      return std::nullopt;
    }
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

// An empty result tells the caller to end with exitCode: CLI11's own status for --help and
// --version, 2 for bad input. On success exitCode is 0.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode) {
  Options o;
  // The options below are bound by reference to fields of o and to locals. These hold their
  // defaults until cli.parse runs, and must outlive it.
  CLI::App cli{"Quellbrand - aim, fire a volley of balls, break the numbered bricks.", "quellbrand"};
  cli.set_version_flag("--version", std::string("quellbrand ") + QUELLBRAND_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window or audio device, on virtual time");
  cli.add_option("--script", o.script, "Play a script (headless, or in the window on real time)")
      ->check(CLI::ExistingFile);
  cli.add_option("--screenshot", o.screenshot, "Write the screen as PNG at exit");
  cli.add_option("--dump-state", o.dumpState, "Write the state dump (JSON) at exit");
  cli.add_option("--seconds", o.seconds, "Headless run length in game seconds when there is no script")
      ->check(FiniteSeconds());
  cli.add_option("--frames", o.frames, "Stop after this many frames (0 = no limit)")
      ->check(CLI::Range(0L, kMaxRunFrames));
  std::string frameTimes;
  auto* frameTimesOpt =
      cli.add_option("--frame-times", frameTimes,
                     "Headless frames of these lengths in turn, in seconds (\"0.013,0.047\"), in place of "
                     "one physics step each: a run must play the same at any frame rate");
  cli.add_flag("--mute", o.mute, "No sound");
  cli.add_option("--lang", o.lang, "Language by country code (KOR, USA); default from the locale");
  auto* dataDirOpt = cli.add_option("--data-dir", o.dataDir, "Directory for saves, settings and logs");
  cli.add_option("--resources", o.resources, "Directory of the shipped data (Datas/, Sounds/, Textures/)")
      ->check(CLI::ExistingDirectory);
  std::string seedText;
  auto* seedOpt = cli.add_option("--seed", seedText, "Seed of the random number generator (0 to 2^64-1)")
                      ->check(CLI::Validator(
                          [](std::string& v) {
                            // For an unsigned type from_chars takes no sign, so "-1" is refused,
                            // and 18446744073709551616, one past the largest value, comes back as
                            // out of range.
                            std::uint64_t n = 0;
                            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                            return v.empty() || ec != std::errc() || end != v.data() + v.size()
                                       ? std::string("must be a whole number from 0 to 18446744073709551615")
                                       : std::string();
                          },
                          "UINT64"));
  auto* widthOpt =
      cli.add_option("--window-width", o.windowWidth, "Window width in pixels")->check(CLI::Range(120, 16384));
  auto* heightOpt =
      cli.add_option("--window-height", o.windowHeight, "Window height in pixels")->check(CLI::Range(160, 16384));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in desktop fullscreen (F11 toggles)");
  cli.add_flag("--autoplay", o.autoplay.enabled, "A bot plays runs (headless or visibly in the window)");
  std::string mode = "normal";
  auto* modeOpt = cli.add_option("--mode", mode, "Autoplay mode: normal, item or daily");
  cli.add_option("--date", o.dailyDate, "Day of the daily run, YYYY-MM-DD (default: today, UTC)")
      ->check(CLI::Validator(
          [](std::string& v) {
            return qb::daily::IsDate(v) ? std::string() : std::string("must be a date YYYY-MM-DD");
          },
          "DATE"));
  cli.add_option("--ball", o.autoplay.ball, "Autoplay ball kind 1-14")->check(CLI::Range(1, 14));
  // Read into a local so that the default in o.autoplay.balls stays when --balls is not given.
  int balls = 0;
  auto* ballsOpt =
      cli.add_option("--balls", balls, "A new run starts with N balls")->check(CLI::Range(1, kMaxAutoplayBalls));
  cli.add_option("--turns", o.autoplay.turns, "Stop after N turns (0 = until the run is lost)")
      ->check(CLI::Range(0, 100000000));
  cli.add_flag("--continue", o.autoplay.continueAfterGameOver, "Autoplay buys a continue after a game over");
  std::string boss;
  auto* bossOpt = cli.add_option("--boss", boss, "Autoplay plays this boss stage (A-01 to J-100) instead");
  auto* startSceneOpt = cli.add_option("--start-scene", o.startScene,
                                       "Open this scene instead of the start-up flow (for demos and tests)");
  cli.add_flag("--port-test-panel", o.portTestPanel,
               "The fishing port shows its developer panel, which adds creatures (for testing)");
  cli.add_flag("--keep-playing", o.keepPlaying,
               "The window goes on playing when it loses focus or is minimised (scripted runs, demos)");
  std::string replayFile, verifyFile;
  auto* replayOpt =
      cli.add_option("--replay", replayFile, "Play a recorded run back (in the window, or headless with --headless)");
  auto* verifyOpt = cli.add_option("--verify", verifyFile,
                                   "Re-simulate a recorded run headless; exit 0 when it reaches the score and "
                                   "turn it claims, 1 when not, 2 when the file is damaged");
  std::string logLevel = "warn";
  cli.add_option("--log-level", logLevel, "What the terminal shows: trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  try {
    cli.parse(argc, argv);
    o.logLevel = *LogLevelFromName(logLevel);
    // RunGame takes an empty dataDir as "not given" and would use the default directory, so an
    // explicit empty value is refused here.
    if (*dataDirOpt && o.dataDir.empty()) throw CLI::ValidationError("--data-dir", "must not be empty");
    if (auto m = AutoplayModeFromName(mode))
      o.autoplay.mode = *m;
    else
      throw CLI::ValidationError("--mode", "must be normal, item or daily");
    if (*ballsOpt) o.autoplay.balls = balls;
    // An option tests true when it was given, whatever its value: "--mode normal" without
    // --autoplay is refused although normal is the default.
    if ((*modeOpt || *ballsOpt) && !o.autoplay.enabled) throw CLI::ValidationError("--mode/--balls", "need --autoplay");
    if (*bossOpt) {
      if (!o.autoplay.enabled) throw CLI::ValidationError("--boss", "needs --autoplay");
      if (*modeOpt) throw CLI::ValidationError("--boss", "cannot be used with --mode");
      o.autoplay.bossID = AutoplayBossFromName(boss);
      o.autoplay.bossName = boss;
      if (!o.autoplay.bossID)
        throw CLI::ValidationError("--boss", "must name a stage such as A-01 (series A to J, 1 to 100)");
    }
    std::string why;
    // Runs after mode, balls and boss have been copied, so that it judges the complete set.
    if (o.autoplay.enabled && !ValidateAutoplayOptions(o.autoplay, why)) throw CLI::ValidationError("--autoplay", why);
    if (*replayOpt && *verifyOpt) throw CLI::ValidationError("--replay", "cannot be used with --verify");
    if ((*replayOpt || *verifyOpt) && (o.autoplay.enabled || *startSceneOpt || !o.script.empty()))
      throw CLI::ValidationError("--replay/--verify", "cannot be used with --autoplay, --script or --start-scene");
    if ((*replayOpt && replayFile.empty()) || (*verifyOpt && verifyFile.empty()))
      throw CLI::ValidationError("--replay/--verify", "must name a file");
    // At most one of the two was given, so one field carries the path and verify tells which it
    // was. With neither, the path stays empty.
    o.replayFile = *verifyOpt ? verifyFile : replayFile;
    o.verify = static_cast<bool>(*verifyOpt);
    if (*startSceneOpt && o.autoplay.enabled)
      throw CLI::ValidationError("--start-scene", "cannot be used with --autoplay");
    if (*frameTimesOpt) {
      if (*replayOpt || *verifyOpt)
        throw CLI::ValidationError("--frame-times", "cannot be used with --replay or --verify");
      // RunGame hands these lengths to the virtual clock of a headless run only.
      if (!o.headless) throw CLI::ValidationError("--frame-times", "needs --headless (a window's frames are real)");
      std::string why;
      auto times = ParseFrameTimes(frameTimes, why);
      if (!times) throw CLI::ValidationError("--frame-times", why);
      o.frameTimes = std::move(*times);
    }
  } catch (const CLI::CallForHelp& e) {
    // CLI11 derives its help and version signals from ParseError, so these two handlers must stand
    // before the general one, which would report them as bad input.
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    // The message can repeat what was typed, so it is escaped before it reaches the terminal.
    std::cerr << "quellbrand: " << EscapeForTerminal(e.what()) << " (try --help)\n";
    exitCode = 2;
    return std::nullopt;
  }
  // One of the two is enough; the other dimension keeps its default.
  o.windowSizeGiven = *widthOpt || *heightOpt;
  if (*seedOpt) {
    std::uint64_t n = 0;
    // The option's check has already parsed this same text in full, so the result needs no second
    // test. Going by seedOpt keeps "--seed 0" distinct from no seed.
    std::from_chars(seedText.data(), seedText.data() + seedText.size(), n);
    o.seed = n;
  }
  // Reached only when parsing and the rules above have passed; --help or a refused option leaves
  // the day alone.
  if (!o.dailyDate.empty()) qb::daily::SetDateOverride(o.dailyDate);
  // The language is needed before any text is looked up, so it is set here, as the options are read.
  if (!o.lang.empty()) {
    std::string error;
    // The text manager decides whether the code is valid. This is outside the try block, so the
    // failure is printed here rather than thrown.
    if (!qb::TextManager::Instance().SetLanguageOverride(o.lang, &error)) {
      std::cerr << "quellbrand: --lang: " << EscapeForTerminal(error) << "\n";
      exitCode = 2;
      return std::nullopt;
    }
  }
  exitCode = 0;
  return o;
}

}  // namespace app
