/*
 * Starts the real game with different options and judges it by its exit code, its two output
 * streams and the files it leaves in its data folder. Refused options must exit with 2, while a
 * well-formed boss stage that does not exist exits with 1. The autoplay tests parse the JSON
 * summary that ends standard output. Runs made through one GameProcess share a data folder, so a
 * later run starts from the profile an earlier one left, and the order of runs within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GameProcess.h"
#include "support/VirtualDisplay.h"

namespace {

using e2e::GameProcess;

// Counts newline characters, not pieces of text: "a\n" gives 1 but an unterminated "a" gives 0, so
// an error message must end its line to count.
int Lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(CommandLine, HelpAndVersionExitZero) {
  GameProcess g;
  auto help = g.Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  auto version = g.Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.out.find("quellbrand"), std::string::npos);
}

TEST(CommandLine, BadOptionsPrintOneLineAndExitTwo) {
  // Besides malformed values, the table holds well-formed ones that are out of range, such as
  // February 30, and options that do not fit together: --boss without --autoplay, --boss along
  // with --mode, or --frame-times without --headless.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--seed", "abc"},
      {"--seed", "-3"},
      {"--seed", "99999999999999999999999"},
      {"--lang", "XYZ"},
      {"--frames", "-1"},
      {"--resources", "/no/such/dir"},
      {"--script", "/no/such/file"},
      {"--seconds", "soon"},
      {"--headless", "--start-scene", "NoSuchScene"},
      // Values that parse but would run forever, or somewhere else than asked.
      {"--headless", "--seconds", "nan"},
      {"--headless", "--seconds", "inf"},
      {"--headless", "--seconds", "1e8"},
      {"--data-dir", ""},
      {"--headless", "--autoplay", "--balls", "100000"},
      {"--headless", "--autoplay", "--boss", "K-01"},
      {"--headless", "--boss", "A-01"},
      {"--headless", "--autoplay", "--boss", "A-01", "--mode", "item"},
      {"--log-level", "loud"},
      {"--date", "2026-02-30"},
      {"--date", "tomorrow"},
      {"--headless", "--autoplay", "--mode", "weekly"},
      {"--headless", "--frame-times", "0.02,,0.03"},
      {"--headless", "--frame-times", "0.3"},
      {"--headless", "--frame-times", "-0.01"},
      {"--frame-times", "0.02"},
  };
  GameProcess g;
  for (const auto& args : cases) {
    auto r = g.Run(args);
    // EXPECT rather than ASSERT, so one bad case does not hide those after it. Many cases share
    // "--headless" as their first argument, so the label alone may not tell which one failed.
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_EQ(Lines(r.err), 1) << args[0] << ": " << r.err;
  }
}

TEST(CommandLine, TheTerminalShowsWarningsUnlessAskedWhileTheLogFileKeepsTheExactLines) {
  GameProcess g;
  auto quiet = g.Run({"--headless", "--seconds", "1"});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
  std::ifstream file(g.dir() / "quellbrand.log");
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration. The file is read before the second run, so it shows what a run without
  // --log-level writes.
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The same message is expected in two forms: the file keeps the color tags, while the terminal
  // output checked below has them stripped.
  EXPECT_NE(log.find("[info] <color=blue>[Singleton]</color> An instance of"), std::string::npos) << log;

  auto told = g.Run({"--headless", "--seconds", "1", "--log-level", "info"});
  ASSERT_EQ(told.exitCode, 0) << told.err;
  EXPECT_NE(told.err.find("[info] [Singleton] An instance of"), std::string::npos) << told.err;
  EXPECT_EQ(told.err.find("<color"), std::string::npos) << told.err;
}

TEST(CommandLine, HeadlessRunWritesScreenshotAndDump) {
  GameProcess g;
  auto r = g.Run({"--headless", "--seconds", "0.5", "--screenshot", (g.dir() / "shot.png").string(), "--dump-state",
                  (g.dir() / "state.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = g.ReadJson("state.json");
  EXPECT_TRUE(j.contains("scene"));
  EXPECT_TRUE(j["popups"].is_array());
  EXPECT_DOUBLE_EQ(j["timeScale"].get<double>(), 1.0);
  // file_size throws when the file is missing, which also fails the test; the lower bound rejects
  // an empty or barely started image.
  EXPECT_TRUE(std::filesystem::file_size(g.dir() / "shot.png") > 1000);
}

TEST(CommandLine, WindowStartsDrawsAndQuitsUnderAVirtualDisplay) {
  // Declared before the game runs so that the display lasts until the test ends. A display with a
  // skip reason skips the test, while one that failed to start fails it.
  testing_support::VirtualDisplay display;
  if (display.skipReason()) GTEST_SKIP() << *display.skipReason();
  ASSERT_TRUE(display.ok()) << display.error();
  GameProcess g;
  // Without --headless the game opens a real window on that display, and the frame limit is what
  // makes it quit.
  auto r = g.Run({"--frames", "30", "--mute"}, {display.environment()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace

namespace {

TEST(Autoplay, PlaysTurnsAndEndsWithTheSummaryLine) {
  e2e::GameProcess g;
  auto r = g.Run({"--headless", "--autoplay", "--turns", "3", "--seed", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Cuts from the last opening brace to the end, so other output may come before the summary, but
  // the summary itself must stay flat: a nested object would move the cut inside it. With no brace
  // at all, substr throws and the test fails.
  const auto last = r.out.substr(r.out.rfind('{'));
  auto j = nlohmann::json::parse(last);
  EXPECT_EQ(j["turns"], 3);
  // The run ended because it reached its three turns, not because the game was lost.
  EXPECT_FALSE(j["gameOver"].get<bool>());
  for (const char* key : {"score", "balls", "simSeconds", "wallSeconds"}) EXPECT_TRUE(j.contains(key)) << key;
  auto bad = g.Run({"--headless", "--autoplay", "--ball", "15"});
  EXPECT_EQ(bad.exitCode, 2);
}

TEST(Autoplay, PlaysABossStageUntilItIsClearedAndTellsTheStars) {
  e2e::GameProcess g;
  // The stage is deliberately spelled loosely: "a-1" must come back as "A-01" in the summary.
  auto r = g.Run({"--headless", "--autoplay", "--boss", "a-1", "--seed", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto j = nlohmann::json::parse(r.out.substr(r.out.rfind('{')));
  EXPECT_EQ(j["boss"], "A-01");
  EXPECT_TRUE(j["cleared"].get<bool>());
  EXPECT_GT(j["bossScore"].get<std::int64_t>(), 0);
  EXPECT_GE(j["stars"].get<int>(), 1);
  EXPECT_LE(j["stars"].get<int>(), 3);
  EXPECT_EQ(j["entered"], "stage list");  // through the boss button, the series' page and the stage's tile
  // The stage is not played on at the next start.
  auto again = g.Run({"--headless", "--autoplay", "--turns", "1", "--seed", "1"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // A summary names a boss only for a boss run, so the missing key shows that this start played
  // something else.
  EXPECT_FALSE(nlohmann::json::parse(again.out.substr(again.out.rfind('{'))).contains("boss"));
  // Unlike K-01 in the table of bad options, the series exists and only the number is too high,
  // hence exit code 1 and not 2.
  auto missing = g.Run({"--headless", "--autoplay", "--boss", "j-099"});
  EXPECT_EQ(missing.exitCode, 1) << "J has 30 stages";
  // Named as it was written, with the stages there are.
  EXPECT_NE(missing.err.find("quellbrand: autoplay: the game has no boss stage j-099 (the stages are A-01 to A-30 "
                             "... J-01 to J-30)"),
            std::string::npos)
      << missing.err;
  // A stage still locked for the profile (A-02 not cleared) and a series not bought are entered directly.
  for (const char* stage : {"A-03", "B-01"}) {
    auto locked = g.Run({"--headless", "--autoplay", "--boss", stage, "--seed", "1"});
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    auto summary = nlohmann::json::parse(locked.out.substr(locked.out.rfind('{')));
    // These stages are already written in the summary's form, so they compare unchanged.
    EXPECT_EQ(summary["boss"], stage);
    EXPECT_EQ(summary["entered"], "direct");
  }
}

}  // namespace
