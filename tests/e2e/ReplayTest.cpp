// Replays: a run played by the bot is recorded as it goes, and `--verify` plays the recording again in a
// fresh data folder to the same score and turn; an edited claim fails, a damaged file says so, and a run
// killed and resumed still verifies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "GameProcess.h"
#include "PlayFlowSupport.h"
#include "profile/UserManager.h"

namespace {

using e2e::GameProcess;
namespace fs = std::filesystem;

nlohmann::json Summary(const std::string& out) { return nlohmann::json::parse(out.substr(out.rfind('{'))); }

int CountKind(const nlohmann::json& replay, const std::string& kind) {
  int n = 0;
  for (const auto& e : replay["events"]) n += e["kind"] == kind;
  return n;
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string Claim(int score, int turn) { return "score " + std::to_string(score) + " turn " + std::to_string(turn); }

TEST(Replay, ALongItemRunWithContinuesVerifiesAndAnEditedScoreDoesNot) {
  GameProcess g;
  // A player with the item mode open, some of every item and diamonds for a few continues.
  e2e::WriteProfile(g, [](qb::UserManager& user) {
    user.SetNormalModeBestScore(qb::UserManager::ITEM_MODE_OPEN_COUNT);
    for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD})
      user.AddItem(id, 20, false);
    user.AddDiamond(400);
  });
  auto played = g.Run(
      {"--headless", "--autoplay", "--mode", "item", "--continue", "--turns", "200", "--balls", "40", "--seed", "2"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto summary = Summary(played.out);
  ASSERT_EQ(summary["turns"], 200);
  const auto replay = g.ReadJson("replay.json");
  EXPECT_EQ(replay["mode"], "Item");
  EXPECT_EQ(replay["score"], summary["score"]);
  EXPECT_GT(CountKind(replay, "continue"), 0);
  EXPECT_GT(CountKind(replay, "item"), 0);

  const fs::path file = g.dir() / "replay.json";
  auto verified = g.Run({"--verify", file.string()});
  EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
  EXPECT_NE(verified.out.find(Claim(replay["score"], replay["turn"])), std::string::npos) << verified.out;
  // Verifying plays in a folder of its own: the recording and the player's run are left as they were.
  EXPECT_EQ(g.ReadJson("replay.json"), replay);

  auto edited = replay;
  edited["score"] = replay["score"].get<int>() + 1;
  WriteText(g.dir() / "edited.json", edited.dump());
  auto refused = g.Run({"--verify", (g.dir() / "edited.json").string()});
  EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.err;
  EXPECT_NE(refused.out.find("does not match"), std::string::npos) << refused.out;
}

// Frames of uneven length (a window's), with inputs arriving wherever those frames fall: the bot's items
// between frames; the speed-up and recall keys inside them, aiming or in flight; continues. Verifying plays
// on even frames and must reach the same score and turn, so what a run does cannot depend on its frames.
TEST(Replay, RunsPlayedOnUnevenFramesVerifyOnEvenOnes) {
  const char* uneven = "0.013,0.047,0.031,0.002,0.026,0.009,0.071";
  std::string keys;
  for (int i = 0; i < 120; ++i)
    keys += "wait " + std::to_string(0.37 + 0.61 * (i % 7)) + (i % 5 == 4 ? "\nkey r\n" : "\nkey f\n");
  const struct {
    const char* mode;
    bool keys;  // else the bot's items (item mode)
  } runs[] = {{"item", false}, {"normal", true}};
  for (const auto& run : runs) {
    GameProcess g;
    e2e::WriteProfile(g, [](qb::UserManager& user) {
      user.SetNormalModeBestScore(qb::UserManager::ITEM_MODE_OPEN_COUNT);
      for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD})
        user.AddItem(id, 30, false);
      user.AddDiamond(400);
    });
    std::vector<std::string> args{"--headless", "--autoplay", "--mode", run.mode, "--continue",    "--turns", "60",
                                  "--balls",    "1",          "--seed", "22",     "--frame-times", uneven};
    if (run.keys) args.insert(args.end(), {"--script", g.WriteScript("keys.txt", keys).string()});
    auto played = g.Run(args);
    ASSERT_EQ(played.exitCode, 0) << run.mode << ": " << played.err;
    const auto replay = g.ReadJson("replay.json");
    EXPECT_EQ(replay["version"], 2);
    std::set<std::string> at;  // where the items and recalls came in the frame
    for (const auto& e : replay["events"]) {
      if (e["kind"] == "resume") continue;
      ASSERT_TRUE(e.contains("tick")) << e.dump();
      if (e["kind"] == "item" || e["kind"] == "recall") at.insert(e.value("at", "pointer"));
    }
    if (run.keys) {
      EXPECT_GT(CountKind(replay, "continue"), 0);
      EXPECT_GT(CountKind(replay, "recall"), 0);
      EXPECT_EQ(at, std::set<std::string>{"key"});
    } else {
      EXPECT_GT(CountKind(replay, "item"), 0);
      EXPECT_EQ(at, std::set<std::string>{"gap"});
    }

    auto verified = g.Run({"--verify", (g.dir() / "replay.json").string()});
    EXPECT_EQ(verified.exitCode, 0) << run.mode << ": " << verified.out << verified.err;
    EXPECT_NE(verified.out.find(Claim(replay["score"], replay["turn"])), std::string::npos) << verified.out;
  }
}

TEST(Replay, ARunKilledMidwayAndResumedStillVerifies) {
  GameProcess g;
  const auto kill = g.WriteScript("kill.txt", "wait 40\nkill\n");
  auto killed = g.Run({"--headless", "--autoplay", "--turns", "60", "--seed", "5", "--script", kill.string()});
  ASSERT_EQ(killed.exitCode, 137) << killed.err;
  auto resumed = g.Run({"--headless", "--autoplay", "--continue", "--turns", "30", "--seed", "6"});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  const auto replay = g.ReadJson("replay.json");
  ASSERT_EQ(CountKind(replay, "resume"), 1) << replay.dump();

  auto verified = g.Run({"--verify", (g.dir() / "replay.json").string()});
  EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
  EXPECT_NE(verified.out.find(Claim(replay["score"], replay["turn"])), std::string::npos) << verified.out;

  // The same run as a version 1 file (before inputs had ticks) still plays back as a bot's run did then.
  auto old = replay;
  old["version"] = 1;
  for (auto& e : old["events"]) {
    e.erase("tick");
    e.erase("at");
  }
  WriteText(g.dir() / "version1.json", old.dump());
  auto oldVerified = g.Run({"--verify", (g.dir() / "version1.json").string()});
  EXPECT_EQ(oldVerified.exitCode, 0) << oldVerified.out << oldVerified.err;
}

TEST(Replay, ADamagedOrMissingReplayIsNamedAndExitsWithTwo) {
  GameProcess g;
  const std::string good =
      R"({"format":"quellbrand-replay","version":1,"mode":"Normal","ball":1,"startBalls":null,"seed":"7",)"
      R"("score":0,"turn":1,"events":[]})";
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "damaged"},
      {"not-a-replay", R"({"hello":1})", "not a quellbrand replay"},
      {"newer", std::string(good).replace(good.find("\"version\":1"), 11, "\"version\":9"), "not supported"},
      {"bad-angle", std::string(good).replace(good.find("[]"), 2, R"([{"kind":"shot","turn":1,"angles":[1e9]}])"),
       "angle"},
  };
  for (const auto& c : cases) {
    const fs::path file = g.dir() / (std::string(c.name) + ".json");
    WriteText(file, c.text);
    auto r = g.Run({"--verify", file.string()});
    EXPECT_EQ(r.exitCode, 2) << c.name;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
  }
  auto missing = g.Run({"--verify", (g.dir() / "none.json").string()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot read the replay"), std::string::npos) << missing.err;
}

TEST(Replay, ADailyRunVerifiesOnItsOwnDayWhateverTheDayOfTheCheck) {
  GameProcess g;
  auto played = g.Run({"--headless", "--autoplay", "--mode", "daily", "--date", "2026-12-20", "--turns", "12",
                       "--balls", "20", "--seed", "4"});
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto summary = Summary(played.out);
  const fs::path file = g.dir() / "replay.json";
  const auto replay = g.ReadJson("replay.json");
  EXPECT_EQ(replay["mode"], "Daily");
  EXPECT_EQ(replay["date"], "2026-12-20");
  // Checked on another day (the clock's): the board is the recorded day's.
  auto verified = g.Run({"--verify", file.string()});
  EXPECT_EQ(verified.exitCode, 0) << verified.out << verified.err;
  EXPECT_NE(verified.out.find("verified"), std::string::npos) << verified.out;
  EXPECT_EQ(summary["score"], replay["score"]);
  // The same inputs on another day's board do not reach the claim.
  auto moved = replay;
  moved["date"] = "2026-12-21";
  WriteText(g.dir() / "moved.json", moved.dump());
  EXPECT_EQ(g.Run({"--verify", (g.dir() / "moved.json").string()}).exitCode, 1);
}

}  // namespace
