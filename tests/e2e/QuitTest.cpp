// Quitting from inside the game: "Yes" on the quit question and the game-over screen's quit button end
// the process at once with status 0, in the window and headless. Every script here ends with a line
// that fails (a scene that never comes): a run that went on past the quit would exit 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "PlayFlowSupport.h"
#include "support/VirtualDisplay.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// The 0.1 is a short timeout: the scene name matches nothing, so a run that gets this far fails
// quickly instead of holding up the suite.
constexpr const char* kNeverReached = "scene NoSuchScene 0.1\n";

TEST(Quit, YesOnTheQuitQuestionEndsTheProcessInTheWindowAndHeadless) {
  // Headless goes first because GTEST_SKIP returns from the whole test body. On a machine with no
  // display the headless half has been checked by then.
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    testing_support::VirtualDisplay display;
    std::vector<std::string> args{"--mute", "--keep-playing"}, env;
    if (!window) {
      args.push_back("--headless");
    } else if (display.skipReason()) {
      GTEST_SKIP() << *display.skipReason();
    } else {
      ASSERT_TRUE(display.ok()) << display.error();
      env.push_back(display.environment());
    }
    GameProcess g;
    // The wrap in std::string is needed, as two plain character pointers cannot be added. The
    // first dump is written before the click and the second after it, so which files exist tells
    // how far the process got.
    auto script = g.WriteScript("quit.txt", std::string("scene MainScene 30\n"
                                                        "frames 5\n"
                                                        "key back\n"
                                                        "frames 3\n"
                                                        "dump asking.json\n"
                                                        "click YesButton\n"
                                                        "frames 3\n"
                                                        "dump after.json\n") +
                                                kNeverReached);
    args.insert(args.end(), {"--script", script.string()});
    auto r = g.Run(args, env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Shows that the back key had raised the question, so the exit came from its answer and not
    // from the key itself.
    EXPECT_EQ(g.ReadJson("asking.json")["popups"], json::array({"GameEnd"}));
    EXPECT_FALSE(std::filesystem::exists(g.dir() / "after.json")) << "the game ran on after Yes";
  }
}

TEST(Quit, TheGameOverQuitButtonEndsTheProcessWithTheProfileSaved) {
  GameProcess g;
  e2e::WriteRunAboutToBeLost(g);
  auto script = g.WriteScript("lost.txt", std::string("scene GameScene 30\n"
                                                      "wait 1.5\n"
                                                      "drag 540 1300 700 1050 0.3\n"
                                                      "until Play_GameOver 120\n"
                                                      "wait 3\n"
                                                      "dump over.json\n"
                                                      "click MainCanvas/GameOver/QuitButton\n"
                                                      "frames 3\n") +
                                              kNeverReached);
  auto r = g.Run({"--headless", "--seed", "4", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Read from a dump written before the press, then compared with what a second process loads from
  // the same folder.
  const int best = g.ReadJson("over.json")["profile"]["normalBestScore"].get<int>();
  // A best of 0 would let the comparison below pass even if nothing had been saved.
  EXPECT_GT(best, 0);

  // This script is meant to run to its end and exit 0, so it goes without kNeverReached.
  auto again = g.WriteScript("again.txt", "frames 60\ndump again.json\n");
  r = g.Run({"--headless", "--script", again.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(g.ReadJson("again.json")["profile"]["normalBestScore"].get<int>(), best);
}

}  // namespace
