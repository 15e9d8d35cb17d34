// The bot's output: one progress line per turn, one JSON summary last, the same text for the same seed
// and flags (wall time aside), and its options checked.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PlayTestSupport.h"
#include "app/Autoplay.h"
#include "app/Content.h"

namespace {

using namespace playtest;

// Runs the bot from the first scene to its summary and hands its printed text to the tests. The
// data directory override and the managers stay in place after a run, so a test can inspect the
// profile and the saved run it left.
class AutoplayOutputTest : public PlaySceneTest {
 protected:
  /// A whole bot run in a fresh world; returns everything it printed.
  std::string Run(app::AutoplayOptions o, std::uint64_t seed) {
    RestartApplication();
    savetest::ResetManagers();
    // A fresh profile each time: the bot resumes a saved run, as a player would.
    const auto dir = data_.Path() / ("run" + std::to_string(++runs_));
    std::filesystem::create_directories(dir);
    engine::DataDirectory::SetOverride(dir);
    app::RegisterGameScenes();
    // Seeded before the bot is built and the first scene loads, so that draws from this generator
    // in either one repeat for the same seed.
    engine::Random().Seed(seed);
    std::ostringstream out;
    app::Autoplay bot(o, out);
    bot.Prepare();
    eng().scenes().LoadScene(app::kFirstScene);
    // The frame limit keeps a bot that never finishes from hanging the test; its output is still
    // collected.
    for (int frame = 0; frame < 200000; ++frame) {
      const auto s = bot.BeforeFrame();
      // The expectation only records the failure. Failed is not Running, so the next line leaves
      // the loop.
      EXPECT_NE(s, app::Autoplay::Status::Failed) << bot.error();
      if (s != app::Autoplay::Status::Running) break;
      Frame();
    }
    bot.Finish();
    return out.str();
  }
  int runs_ = 0;
  // A final newline adds no empty entry, so the last element is the summary line that the tests
  // parse.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

// The letter counts in thousands from A as 1 to J as 10, and the stage number is added: "C-05"
// gives 3 * 1000 + 5 = 3005. Lower case and a missing leading zero are accepted, while numbers
// outside 1 to 100, four digits, trailing text or a missing dash give no id.
TEST(AutoplayBossName, StageNamesGiveTheirBossIds) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"A-01", 1001},        {"a-1", 1001},           {"C-05", 3005},           {"J-100", 10100},
      {"A-0", std::nullopt}, {"A-101", std::nullopt}, {"K-01", std::nullopt},   {"A01", std::nullopt},
      {"A-", std::nullopt},  {"A-1x", std::nullopt},  {"A-0001", std::nullopt}, {"", std::nullopt}};
  for (const auto& [name, id] : cases) EXPECT_EQ(app::AutoplayBossFromName(name), id) << name;
}

TEST_F(AutoplayOutputTest, SameSeedAndFlagsGiveTheSameRun) {
  app::AutoplayOptions o;
  o.enabled = true;
  o.ball = 3;
  o.balls = 5;
  o.turns = 6;
  const auto first = Lines(Run(o, 77));
  const auto second = Lines(Run(o, 77));
  ASSERT_EQ(first.size(), 7u);  // six turns, then the summary
  ASSERT_EQ(second.size(), first.size());
  // Stops before the summary, whose wall time differs between runs; it is compared below without
  // that key.
  for (std::size_t i = 0; i + 1 < first.size(); ++i) {
    EXPECT_EQ(first[i], second[i]);
    EXPECT_EQ(first[i].rfind("turn " + std::to_string(i + 1) + ":", 0), 0u) << first[i];
  }
  auto a = nlohmann::json::parse(first.back());
  auto b = nlohmann::json::parse(second.back());
  // Together with the six names below, this rules out any further key.
  EXPECT_EQ(a.size(), 6u);
  for (const char* key : {"turns", "score", "balls", "gameOver", "simSeconds", "wallSeconds"})
    EXPECT_TRUE(a.contains(key)) << key;
  EXPECT_EQ(a["turns"], 6);
  EXPECT_GE(a["balls"].get<int>(), 5);
  EXPECT_EQ(a["gameOver"], false);
  a.erase("wallSeconds");
  b.erase("wallSeconds");
  EXPECT_EQ(a, b);
  EXPECT_NE(Lines(Run(o, 78)), first);  // another seed plays another run
}

TEST_F(AutoplayOutputTest, ALostRunEndsTheBotWithoutAContinue) {
  app::AutoplayOptions o;
  o.enabled = true;
  const auto lines = Lines(Run(o, 5));
  ASSERT_GE(lines.size(), 2u);
  const auto summary = nlohmann::json::parse(lines.back());
  EXPECT_EQ(summary["gameOver"], true);
  // One line per turn plus the summary: 12 turns must give 13 lines, so a "continue" line would
  // break the equality.
  EXPECT_EQ(summary["turns"].get<int>() + 1, static_cast<int>(lines.size()));
  // The game-over screen's part: a lost run is not resumed at the next start.
  qb::StageSaveManager::ResetForTests();
  // The manager was just reset, so this looks at the directory the run left behind, not at a run
  // held in memory.
  EXPECT_FALSE(qb::StageSaveManager::Instance().Load());
}

TEST_F(AutoplayOutputTest, ContinuesArePaidAtTheirRisingPrices) {
  // The price of each continue in order. Three continues cost 5 + 7 + 15 = 27 and leave 23 of the
  // 50 diamonds; four cost 47, and the remaining 3 do not cover a fifth.
  const int prices[] = {5, 7, 15, 20, 30, 30, 30};
  app::AutoplayOptions o;
  o.enabled = true;
  o.continueAfterGameOver = true;
  o.turns = 40;
  qb::UserManager::Instance();  // the profile starts with its 50 diamonds
  const auto lines = Lines(Run(o, 5));
  int continues = 0;
  for (const auto& l : lines) continues += l.rfind("continue ", 0) == 0 ? 1 : 0;
  EXPECT_GT(continues, 0);
  int paid = 0;
  for (int i = 0; i < continues; ++i) paid += prices[i];
  EXPECT_EQ(qb::UserManager::Instance().Diamond(), 50 - paid);
}

TEST(AutoplayOptionsTest, BadFlagsAreRefusedWithAReason) {
  EXPECT_EQ(app::AutoplayModeFromName("Item"), qb::ModeType::Item);
  EXPECT_EQ(app::AutoplayModeFromName("normal"), qb::ModeType::Normal);
  EXPECT_FALSE(app::AutoplayModeFromName("boss"));
  // The cases sit on the limits: ball 1 to 14, at least one ball, and turns from 0 up.
  const struct {
    int ball, balls, turns;
    bool ok;
  } cases[] = {{1, 1, 0, true},   {14, 400, 10, true}, {0, 1, 0, false},
               {15, 1, 0, false}, {1, 0, 0, false},    {1, 1, -1, false}};
  for (const auto& c : cases) {
    app::AutoplayOptions o;
    o.ball = c.ball;
    o.balls = c.balls;
    o.turns = c.turns;
    std::string error;
    EXPECT_EQ(app::ValidateAutoplayOptions(o, error), c.ok) << c.ball << " " << c.balls << " " << c.turns;
    // An error text must appear exactly when the options are refused.
    EXPECT_EQ(error.empty(), c.ok);
  }
}

}  // namespace
