// The daily run through the real binary: the bot starts it from the main menu's daily button on the day
// --date names; the first start of that day is its attempt and keeps its result, the next is practice.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "GameProcess.h"

namespace {

using e2e::GameProcess;

nlohmann::json Summary(const std::string& out) {
  const auto last = out.find_last_of('{');
  return last == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(last), nullptr, false);
}

TEST(DailyFlow, TheFirstStartOfTheDayIsItsAttemptAndTheNextIsPractice) {
  GameProcess g;
  const std::vector<std::string> day = {"--headless", "--autoplay", "--mode", "daily", "--date", "2026-12-25"};
  auto with = [&](std::vector<std::string> more) {
    auto args = day;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // Played until it is lost.
  auto attempt = g.Run(with({"--turns", "0", "--dump-state", (g.dir() / "attempt.json").string()}));
  ASSERT_EQ(attempt.exitCode, 0) << attempt.err;
  const auto summary = Summary(attempt.out);
  ASSERT_TRUE(summary.is_object()) << attempt.out;
  EXPECT_TRUE(summary["gameOver"].get<bool>());
  const auto first = g.ReadJson("attempt.json");
  EXPECT_EQ(
      first["records"]["daily"]["days"],
      nlohmann::json::parse(R"([{"date":"2026-12-25","score":)" + std::to_string(summary["score"].get<int>()) +
                            R"(,"turn":)" + std::to_string(first["hud"]["turn"].get<int>()) + R"(,"practice":0}])"));

  // Also played out, so that the next start opens the main menu.
  auto practice = g.Run(with({"--turns", "0", "--dump-state", (g.dir() / "practice.json").string()}));
  ASSERT_EQ(practice.exitCode, 0) << practice.err;
  const auto second = g.ReadJson("practice.json");
  EXPECT_EQ(second["run"]["mode"], "Daily");
  EXPECT_EQ(second["run"]["daily"], nlohmann::json::parse(R"({"date":"2026-12-25","practice":true})"));
  EXPECT_EQ(second["records"]["daily"]["days"][0]["practice"], 1);
  EXPECT_EQ(second["records"]["daily"]["days"][0]["score"], first["records"]["daily"]["days"][0]["score"]);
  // Only the attempt went on the leaderboards; the practice run went on none.
  for (const char* board : {"bestScore", "bestTurn"}) {
    SCOPED_TRACE(board);
    EXPECT_EQ(first["records"][board].size(), 1u) << first["records"][board];
    EXPECT_EQ(second["records"][board], first["records"][board]);
    EXPECT_EQ(second["records"][board][0]["mode"], "Daily");
    EXPECT_EQ(second["records"][board][0]["score"], summary["score"]);
  }
  // The main menu's daily button says so; the next day is open again.
  const auto menuTexts = [&](const std::string& date) {
    auto menu = g.Run({"--headless", "--seconds", "4", "--lang", "USA", "--date", date, "--dump-state",
                       (g.dir() / "menu.json").string()});
    EXPECT_EQ(menu.exitCode, 0) << menu.err;
    const auto dump = g.ReadJson("menu.json");
    EXPECT_EQ(dump["scene"], "MainScene");
    return std::make_pair(dump["options"]["texts"], dump["records"]["daily"]["attemptOpen"].get<bool>());
  };
  const auto [today, todayOpen] = menuTexts("2026-12-25");
  EXPECT_FALSE(todayOpen);
  const std::string played = "Today: " + std::to_string(summary["score"].get<int>()) + " points. Next: practice";
  EXPECT_NE(std::find(today.begin(), today.end(), played), today.end()) << today;
  const auto [tomorrow, tomorrowOpen] = menuTexts("2026-12-26");
  EXPECT_TRUE(tomorrowOpen);
  EXPECT_NE(std::find(tomorrow.begin(), tomorrow.end(), "Today's attempt is open!"), tomorrow.end()) << tomorrow;
}

TEST(DailyFlow, TheMenusDailyButtonTurnsToTheNextDayWhileItIsOpen) {
  GameProcess g;
  // The day follows the game's clock (no --date): a day later, the button shows it without a new menu.
  const auto script = g.WriteScript("day.txt",
                                    "scene MainScene 30\nframes 5\ndump before.json\nclock 86400\nwait 1.5\n"
                                    "dump after.json\n");
  auto r = g.Run({"--headless", "--lang", "USA", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto before = g.ReadJson("before.json"), after = g.ReadJson("after.json");
  const std::string today = before["records"]["daily"]["today"], tomorrow = after["records"]["daily"]["today"];
  ASSERT_NE(today, tomorrow);
  auto shows = [](const nlohmann::json& dump, const std::string& text) {
    const auto& texts = dump["options"]["texts"];
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(shows(before, today)) << before["options"]["texts"];
  EXPECT_TRUE(shows(after, tomorrow)) << after["options"]["texts"];
  EXPECT_FALSE(shows(after, today)) << after["options"]["texts"];
}

}  // namespace
