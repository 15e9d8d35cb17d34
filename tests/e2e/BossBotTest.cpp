// The shipped boss stages against the bot, on a few stages from easy to hard (tools/boss_table.py plays all
// of them): each is cleared within its turn limit, and a series' first stage gives three stars.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"

namespace {

nlohmann::json StageRecord(const std::string& file) {
  std::ifstream in(std::string(QUELLBRAND_TEST_DIR) + "/../data/Datas/BossInfo/" + file + ".json");
  return nlohmann::json::parse(in);
}

TEST(BossBot, ClearsShippedStagesWithinTheirTurnLimit) {
  struct Case {
    const char* stage;
    const char* file;
    int leastStars;
  };
  const Case cases[] = {
      {"A-01", "BossA_001", 3},
      {"C-15", "BossC_015", 0},
      {"G-20", "BossG_020", 0},
      {"J-30", "BossJ_030", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    e2e::GameProcess g;
    auto r = g.Run({"--headless", "--mute", "--autoplay", "--boss", c.stage, "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out.substr(r.out.rfind('{')));
    const int limit = StageRecord(c.file)["Turn"].get<int>();
    EXPECT_TRUE(summary["cleared"].get<bool>());
    EXPECT_LE(summary["turns"].get<int>(), limit);
    EXPECT_GE(summary["stars"].get<int>(), c.leastStars);
  }
}

}  // namespace
