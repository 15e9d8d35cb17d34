// Boss stages played through the binary by the bot: a cleared stage ends at its clear screen and is kept in
// the profile, a lost one at the boss game-over screen, whose continues buy three turns each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "GameProcess.h"

namespace {

using e2e::GameProcess;
namespace fs = std::filesystem;

nlohmann::json Summary(const std::string& out) { return nlohmann::json::parse(out.substr(out.rfind('{'))); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BossFlow, ClearingTheFirstStageShowsTheClearScreenKeepsTheStageAndOpensTheNext) {
  GameProcess g;
  auto r = g.Run({"--headless", "--autoplay", "--boss", "A-01", "--seed", "1", "--lang", "USA", "--dump-state",
                  (g.dir() / "clear.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summary = Summary(r.out);
  ASSERT_TRUE(summary["cleared"].get<bool>());
  const int volleys = summary["turns"].get<int>();
  const int stars = summary["stars"].get<int>();

  const auto dump = g.ReadJson("clear.json");
  const auto& screen = dump["hud"]["bossClear"];
  ASSERT_TRUE(screen.is_object()) << dump["hud"].dump();
  EXPECT_EQ(screen["stage"], "A-01");
  EXPECT_TRUE(std::regex_match(screen["clearTime"].get<std::string>(), std::regex(R"(\d\d:\d\d:\d\d)")));
  EXPECT_GT(screen["clearSeconds"].get<int>(), 0);
  EXPECT_EQ(screen["score"], summary["bossScore"]);
  EXPECT_EQ(screen["stars"], stars);
  EXPECT_EQ(screen["shotClearIcons"], volleys <= 3 ? 4 - volleys : 0);
  EXPECT_FALSE(screen["reward"].get<std::string>().empty());
  EXPECT_TRUE(screen["rewardIcon"].is_string());
  EXPECT_TRUE(screen["next"].get<bool>());
  EXPECT_TRUE(dump["timeScale"] == 0 || dump["hud"]["timeStopped"] == true) << "game time stops behind it";

  // The profile: the stage's record, the badges and stars it gives, the reward.
  const auto& profile = dump["profile"];
  ASSERT_EQ(profile["bossStages"].size(), 1u);
  const auto& record = profile["bossStages"][0];
  EXPECT_EQ(record["stage"], "A-01");
  EXPECT_EQ(record["clearShotCount"], volleys);
  EXPECT_EQ(record["score"], summary["bossScore"]);
  EXPECT_EQ(profile["stars"], stars);
  EXPECT_EQ(profile["badges"], volleys <= 3 ? 4 - volleys : 0);
  int items = 0;
  for (const auto& [name, count] : profile["itemCounts"].items()) items += count.get<int>();
  EXPECT_EQ(items, 1) << "one play item won";
  EXPECT_TRUE(profile["newItemGot"].get<bool>());

  // A-02 opens with A-01 cleared (its link), and the cleared stage is not resumed at the next start.
  auto next = g.Run({"--headless", "--autoplay", "--boss", "A-02", "--seed", "1"});
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(Summary(next.out)["boss"], "A-02");
}

// The shipped pictures, sounds and texts with a single stage A-01: one boss brick of `hp` points across the
// top of the board, `turns` turns to break it.
fs::path OneStageResources(const GameProcess& g, int hp, int turns) {
  const fs::path shipped = fs::path(QUELLBRAND_TEST_DIR) / ".." / "data";
  const fs::path res = g.dir() / "res";
  fs::create_directories(res / "Datas" / "BossInfo");
  fs::create_directories(res / "Datas" / "Boss");
  for (const char* dir : {"Sounds", "Textures"}) fs::create_directory_symlink(shipped / dir, res / dir);
  for (const char* table : {"Text_USA.json", "Text_KOR.json"})
    fs::create_symlink(shipped / "Datas" / table, res / "Datas" / table);
  std::ofstream(res / "Datas" / "BossInfo" / "BossA_001.json")
      << R"({"Type": "A", "Number": 1, "HP": )" << hp << R"(, "StartBallCount": 3, "PlusBallCount": 1, "Turn": )"
      << turns << "}";
  std::ofstream(res / "Datas" / "Boss" / "BossA_001.json") << R"({"Positions": [3.5, 0.5], "Scales": [7.0, 1.0],
      "Objects": [{"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": [0]}],
      "MoveAnimations": [], "RotateAnimations": []})";
  return res;
}

TEST(BossFlow, UsedUpTurnsShowTheBossGameOverAndEveryContinueBuysThreeTurns) {
  GameProcess g;
  // A stage the bot cannot clear: two turns against a brick of a hundred thousand points.
  const fs::path res = OneStageResources(g, 100000, 2);

  auto r = g.Run({"--headless", "--autoplay", "--boss", "A-01", "--continue", "--seed", "1", "--resources",
                  res.string(), "--dump-state", (g.dir() / "over.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto summary = Summary(r.out);
  EXPECT_FALSE(summary["cleared"].get<bool>());
  EXPECT_TRUE(summary["gameOver"].get<bool>());
  // 50 diamonds buy the continues at 5, 7, 15 and 20; the fifth (30) is out of reach.
  EXPECT_EQ(Count(r.out, "continue 1: paid 5 diamonds"), 1);
  EXPECT_EQ(Count(r.out, "continue 4: paid 20 diamonds"), 1);
  EXPECT_EQ(Count(r.out, "continue 5:"), 0);
  EXPECT_EQ(summary["turns"], 2 + 4 * 3) << "each continue adds three turns";

  const auto dump = g.ReadJson("over.json");
  const auto& over = dump["hud"]["gameOver"];
  EXPECT_TRUE(over["shown"].get<bool>());
  EXPECT_TRUE(over["bossNotice"].get<bool>());
  EXPECT_EQ(over["continuePrice"], 30);
  EXPECT_TRUE(dump["hud"]["bossClear"].is_null());
  EXPECT_EQ(dump["profile"]["diamonds"], 3);
  ASSERT_EQ(dump["profile"]["bossStages"].size(), 1u);
  EXPECT_EQ(dump["profile"]["bossStages"][0]["clearShotCount"], 0) << "an attempt, not a clear";
  EXPECT_EQ(dump["profile"]["bossStages"][0]["score"], summary["bossScore"]);
  EXPECT_FALSE(fs::exists(g.dir() / "Dragon_data_stage")) << "a lost run is not resumed";
}

// Enters stage A-01 from the main menu as a player does and fires one volley.
constexpr const char* kEnterA01AndFire =
    "scene MainScene 30\nframes 5\n"
    "click MainCanvas/BossModeButton\nframes 3\n"
    "click MainCanvas/BossModePanel/Pages/Content/BossA/Card\n"
    "scene BossStageScene 30\nframes 3\n"
    "click MainCanvas/Stages/Content/A-01\n"
    "scene GameScene 30\nwait 1.5\n"
    "drag 540 1300 640 1050 0.3\n";

TEST(BossFlow, AKillInTheMiddleOfABossVolleyResumesTheStageAndFliesTheVolleyAgain) {
  GameProcess g;
  // Entered as a player enters it, fired, and killed while the balls are in the air.
  auto first = g.WriteScript("kill.txt", std::string(kEnterA01AndFire) + "wait 0.5\ndump flying.json\nkill\n");
  auto killed = g.Run({"--headless", "--seed", "3", "--script", first.string()});
  ASSERT_EQ(killed.exitCode, 137) << killed.err;
  const auto flying = g.ReadJson("flying.json");
  ASSERT_EQ(flying["run"]["state"], "Flying");
  ASSERT_EQ(flying["bossHud"]["name"], "A-01");
  const int limit = flying["bossHud"]["turnLimit"].get<int>();
  EXPECT_EQ(flying["bossHud"]["turnsLeft"], limit);

  // The next start goes back into the stage by itself; the cut volley flies again and uses one turn.
  auto second = g.WriteScript("resume.txt", "scene GameScene 30\nwait 40\ndump done.json\n");
  auto r = g.Run({"--headless", "--seed", "3", "--script", second.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto done = g.ReadJson("done.json");
  EXPECT_EQ(done["run"]["mode"], "BossA");
  EXPECT_EQ(done["run"]["state"], "Aiming");
  EXPECT_EQ(done["bossHud"]["name"], "A-01");
  EXPECT_EQ(done["bossHud"]["turnLimit"], limit);
  EXPECT_EQ(done["bossHud"]["turnsLeft"], limit - 1);
  EXPECT_GT(done["bossHud"]["bossScore"].get<int>(), 0) << "the volley flown again scored";
}

TEST(BossFlow, AKillAnywhereInTheClearKeepsTheClearAndPaysItsRewardOnce) {
  // A one-point boss breaks in the first volley; the one-shot banner's wait follows. The process is killed
  // as the clear is announced, in the wait, and on the clear screen.
  const std::string enter = std::string(kEnterA01AndFire) + "until Play_Boss_BrickAllBroken 30\n";
  for (const std::string at : {"", "wait 0.6\n", "until Play_Boss_GameClear 10\n"}) {
    SCOPED_TRACE("killed after: " + (at.empty() ? std::string("the clear") : at));
    GameProcess g;
    const fs::path res = OneStageResources(g, 1, 5);
    auto first = g.WriteScript("kill.txt", enter + at + "kill\n");
    auto killed = g.Run({"--headless", "--seed", "3", "--resources", res.string(), "--script", first.string()});
    ASSERT_EQ(killed.exitCode, 137) << killed.err;

    // The next start does not go back into the stage: it opens the main menu with the clear and one reward.
    auto second = g.WriteScript("after.txt", "wait 20\ndump after.json\n");
    auto r = g.Run({"--headless", "--seed", "3", "--resources", res.string(), "--script", second.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto after = g.ReadJson("after.json");
    EXPECT_EQ(after["scene"], "MainScene");
    EXPECT_TRUE(after["hud"].is_null() || after["hud"]["bossClear"].is_null());
    const auto& profile = after["profile"];
    ASSERT_EQ(profile["bossStages"].size(), 1u);
    EXPECT_EQ(profile["bossStages"][0]["clearShotCount"], 1);
    int items = 0;
    for (const auto& [name, count] : profile["itemCounts"].items()) items += count.get<int>();
    EXPECT_EQ(items, 1) << "the clear's reward, paid once";
    EXPECT_FALSE(fs::exists(g.dir() / "Dragon_data_stage"));
  }
}

}  // namespace
