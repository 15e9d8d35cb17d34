// The boss mode's way in through the real binary, headless: the main menu's boss button opens the series
// pages and the first series' stage list (A-01 open, A-02 locked), and a series bought for diamonds stays
// open in the next process on the same data folder.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// Ends in a slash so the tests can append a child's path directly.
const std::string kPanel = "MainCanvas/BossModePanel/";
// Ends in a newline, as do the strings Click returns, so further commands can be appended without
// a separator.
const std::string kOpenPages = "scene MainScene 30\nframes 5\nclick MainCanvas/BossModeButton\nframes 3\n";

// The two frames after the click let the game act on it before the script's next command runs.
std::string Click(const std::string& path) { return "click " + path + "\nframes 2\n"; }

// ASSERT_EQ needs a function that returns void, and a failure leaves only this helper, not the
// test that called it. The fixed language matters because the purchase question is compared word
// for word below.
void Play(const GameProcess& g, const std::string& name, const std::string& script) {
  auto r = g.Run({"--headless", "--lang", "USA", "--seed", "3", "--script", g.WriteScript(name, script).string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
}

// Gives a copy of the named tile, or a null json if the list has none. Indexing that null copy
// with "locked" yields null again, which equals neither true nor false, so a missing tile fails
// the expectation instead of crashing the test.
json Tile(const json& dump, const std::string& name) {
  for (const json& t : dump["bossSelect"]["stages"]["tiles"])
    if (t["name"] == name) return t;
  return nullptr;
}

// Takes the first dump before the card is clicked, because the click leaves MainScene and the
// pages with it.
TEST(BossSelectFlow, TheBossButtonOpensTheSeriesPagesAndTheFirstSeriesStageList) {
  GameProcess g;
  Play(g, "enter.txt",
       kOpenPages + "dump pages.json\n" + Click(kPanel + "Pages/Content/BossA/Card") +
           "scene BossStageScene 30\nframes 3\ndump stages.json\n");
  const json pages = g.ReadJson("pages.json");
  EXPECT_EQ(pages["scene"], "MainScene");
  EXPECT_EQ(pages["bossSelect"]["pages"]["page"], 0);
  const json& series = pages["bossSelect"]["pages"]["series"];
  // Stops the test on a wrong count, since the entries are indexed below.
  ASSERT_EQ(series.size(), 10u);
  // Compares the whole object, so an extra or missing key fails as well as a wrong value; the
  // order of the keys does not matter.
  EXPECT_EQ(series[0], json({{"series", "BossA"},
                             {"open", true},
                             {"bought", false},
                             {"played", false},
                             {"newMark", true},
                             {"price", 0}}));
  EXPECT_EQ(series[1]["open"], false);
  EXPECT_EQ(series[1]["price"], 50);
  EXPECT_EQ(series[2]["price"], 100);

  const json stages = g.ReadJson("stages.json");
  EXPECT_EQ(stages["scene"], "BossStageScene");
  EXPECT_EQ(stages["bossSelect"]["stages"]["series"], "BossA");
  EXPECT_EQ(Tile(stages, "A-01")["locked"], false);
  EXPECT_EQ(Tile(stages, "A-02")["locked"], true);
  // No stage was started here: opening the stage list is enough to record the series, which the
  // earlier dump still showed with "played" false.
  EXPECT_EQ(stages["profile"]["bossSeriesPlayed"], json::array({"BossA"}));
}

// The new profile holds 50 diamonds, exactly the price of BossB, so the purchase must leave 0.
TEST(BossSelectFlow, ASeriesBoughtForDiamondsStaysOpenAfterARestart) {
  GameProcess g;
  Play(g, "buy.txt",
       kOpenPages + Click(kPanel + "RightButton") + "wait 0.5\n" + Click(kPanel + "Pages/Content/BossB/Card") +
           "dump offer.json\n" + Click("MainCanvas/NoticePopup/Window/Yes") + "dump bought.json\n");
  const json offer = g.ReadJson("offer.json");
  EXPECT_EQ(offer["notice"], "Open the Frost Warden series\nfor 50 diamonds?");
  // Dumped while the question is still open: nothing is taken before the Yes.
  EXPECT_EQ(offer["profile"]["diamonds"], 50);
  const json bought = g.ReadJson("bought.json");
  EXPECT_EQ(bought["profile"]["diamonds"], 0);
  EXPECT_EQ(bought["profile"]["bossSeriesBought"], json::array({"BossB"}));
  EXPECT_EQ(bought["bossSelect"]["pages"]["series"][1]["open"], true);

  // A new process on the same data folder: B is open and its first stage can be played.
  Play(g, "again.txt",
       kOpenPages + Click(kPanel + "RightButton") + "wait 0.5\ndump pages.json\n" +
           Click(kPanel + "Pages/Content/BossB/Card") + "scene BossStageScene 30\nframes 3\ndump stages.json\n" +
           Click("MainCanvas/Stages/Content/B-01") + "scene GameScene 30\nframes 3\ndump run.json\n");
  const json pages = g.ReadJson("pages.json");
  EXPECT_EQ(pages["profile"]["diamonds"], 0);
  // Pages count from 0, so one press of RightButton gives 1.
  EXPECT_EQ(pages["bossSelect"]["pages"]["page"], 1);
  EXPECT_EQ(pages["bossSelect"]["pages"]["series"][1]["open"], true);
  EXPECT_EQ(pages["bossSelect"]["pages"]["series"][1]["bought"], true);
  const json stages = g.ReadJson("stages.json");
  EXPECT_EQ(Tile(stages, "B-01")["locked"], false);
  // Buying opens the series, not all of its stages: the second one stays locked.
  EXPECT_EQ(Tile(stages, "B-02")["locked"], true);
  // The run's mode carries the series' name, not the stage's.
  EXPECT_EQ(g.ReadJson("run.json")["run"]["mode"], "BossB");
}

}  // namespace
