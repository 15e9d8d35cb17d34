// The desktop's services through the real binary, headless: a hunger reminder reaching the notification
// backend when it falls due (and once only, also across a restart), sharing a screenshot into the pictures
// folder, the social page's address and the analytics switch.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"
#include "PlayFlowSupport.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;
namespace fs = std::filesystem;

// The five frames after the scene matter: a press in the menu's first frames is ignored, so a
// click placed straight after this prefix would be lost without them.
constexpr const char* kToMenu = "scene MainScene 30\nframes 5\n";

// Replaces the whole schedule with one pending reminder, id 3, for the next start to find. The
// temporary stream closes at the end of the statement, so the text is on disk before a game is
// launched. `fireAt` goes into the JSON unescaped and must hold no quote or backslash.
void WriteSchedule(const GameProcess& g, const std::string& fireAt) {
  std::ofstream(g.dir() / "notifications.json")
      << R"({"version":1,"pending":[{"id":3,"title":"이무기가 배고파요~!!","text":"due","fireAt":")" << fireAt
      << R"("}]})";
}

// Plants an integer setting straight into the game's settings store, to be called between runs. A
// failed ASSERT leaves this helper only; the calling test goes on.
void SetSetting(const GameProcess& g, const char* key, int value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((g.dir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // Lets the helper work on a folder where no game has run yet; a table that exists already is
  // left as it is.
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", nullptr,
               nullptr, nullptr);
  // The key is pasted into the SQL as it stands, so it must contain no single quote. REPLACE
  // overwrites a row with the same key, as `key` is the primary key.
  const std::string sql =
      std::string("INSERT OR REPLACE INTO prefs VALUES ('") + key + "', 'int', " + std::to_string(value) + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

json Notifications(const GameProcess& g, const std::string& dump) {
  return g.ReadJson(dump)["services"]["notifications"];
}

// The script moves the clock instead of waiting. 18 - 3 = 15 hours is 54000 seconds: the jump of
// 53990 stops about ten seconds short, where nothing may be shown yet, and the further 20 carry it
// past the due time.
TEST(DesktopServicesFlow, AHungerReminderReachesTheNotificationsWhenItFallsDue) {
  GameProcess g;
  // A new small fish lives 18 hours; its reminder is due 3 hours before that.
  auto script = g.WriteScript("remind.txt", std::string(kToMenu) +
                                                "click MainCanvas/FishingPortButton\nscene FishingPortScene 30\n"
                                                "frames 5\nclick MainCanvas/TestButton\n"
                                                "click MainCanvas/TestButtonGrup/Test_0\nframes 2\n"
                                                "dump scheduled.json\nclock 53990\nframes 3\ndump early.json\n"
                                                "clock 20\nframes 3\ndump due.json\n");
  const auto r = g.Run({"--headless", "--port-test-panel", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json scheduled = Notifications(g, "scheduled.json");
  // An ASSERT, because [0] on a const json array that is empty is undefined behaviour, not a
  // failed check.
  ASSERT_EQ(scheduled["pending"].size(), 1u) << scheduled;
  EXPECT_EQ(scheduled["pending"][0]["id"], 0);
  EXPECT_TRUE(Notifications(g, "early.json")["shown"].empty());
  const json due = Notifications(g, "due.json");
  ASSERT_EQ(due["shown"].size(), 1u) << due;
  EXPECT_EQ(due["shown"][0]["id"], 0);
  // Compared with the title that was scheduled rather than with a fixed text, so the check holds
  // in whatever language the game starts.
  EXPECT_EQ(due["shown"][0]["title"], scheduled["pending"][0]["title"]);
  EXPECT_TRUE(due["pending"].empty());
}

// Three starts share one folder, and each overwrites start.json, so every dump is read before the
// next run. The date lies far in the past, which makes the reminder due the moment the game looks
// at it.
TEST(DesktopServicesFlow, AReminderDueWhileTheGameWasClosedIsShownOnceAtTheNextStart) {
  GameProcess g;
  WriteSchedule(g, "2001-01-01 00:00:00");
  auto script = g.WriteScript("start.txt", std::string(kToMenu) + "dump start.json\n");
  ASSERT_EQ(g.Run({"--headless", "--script", script.string()}).exitCode, 0);
  const json first = Notifications(g, "start.json");
  ASSERT_EQ(first["shown"].size(), 1u) << first;
  EXPECT_EQ(first["shown"][0]["text"], "due");
  EXPECT_TRUE(first["pending"].empty());

  // The schedule is not written again here, so an empty list shows that the first start also
  // stored the removal.
  ASSERT_EQ(g.Run({"--headless", "--script", script.string()}).exitCode, 0);
  EXPECT_TRUE(Notifications(g, "start.json")["shown"].empty());

  // Switched off in the options: due reminders are dropped, never shown.
  WriteSchedule(g, "2001-01-01 00:00:00");
  // The first start used the reminder up, so it was planted afresh above; otherwise the empty
  // lists below would prove nothing about the switch.
  SetSetting(g, "PushOnOff", 0);
  ASSERT_EQ(g.Run({"--headless", "--script", script.string()}).exitCode, 0);
  const json off = Notifications(g, "start.json");
  EXPECT_TRUE(off["shown"].empty());
  EXPECT_TRUE(off["pending"].empty());
}

// HOME and XDG_CONFIG_HOME point into the test's own folder, so the picture cannot land among the
// files of whoever runs the tests.
TEST(DesktopServicesFlow, ASharedScreenshotLandsInThePicturesFolderAndTheWindowSaysWhere) {
  GameProcess g;
  const fs::path home = g.dir() / "home", config = g.dir() / "config";
  fs::create_directories(config);
  // `$HOME` stays literal in the file and is expanded by whoever reads it. The folder name differs
  // from the usual default, so a picture found there shows that this setting was followed.
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  e2e::WriteRunAboutToBeLost(g);
  auto script = g.WriteScript("share.txt", std::string("scene GameScene 30\nwait 1.5\n") +
                                               "drag 540 1300 700 1050 0.3\nuntil Play_GameOver 120\nwait 3\n"
                                               "click MainCanvas/GameOver/ShareButton\nframes 5\n"
                                               "click MainCanvas/ScreenShotSharePopup/UI/Window/Yes\nframes 3\n"
                                               "dump shared.json\n");
  const auto r = g.Run({"--headless", "--seed", "4", "--script", script.string()},
                       {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + config.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json dump = g.ReadJson("shared.json");
  // get<std::string>() throws on a null, so the type is asserted first.
  ASSERT_TRUE(dump["services"]["sharedPicture"].is_string()) << dump["services"];
  const fs::path picture = dump["services"]["sharedPicture"].get<std::string>();
  // Without xdg-user-dir (scripts/setup installs it) the home folder takes the pictures.
  const bool xdgUserDir = std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0;
  // The expected folder depends on the machine: home/Bilder where the tool is found, home itself
  // otherwise.
  EXPECT_EQ(picture.parent_path(), xdgUserDir ? home / "Bilder" : home);
  EXPECT_EQ(picture.extension(), ".png");
  std::ifstream in(picture, std::ios::binary);
  // Prefilled with eight zero bytes: a missing or shorter file leaves some of them in place and
  // fails the comparison with the PNG signature.
  std::string magic(8, '\0');
  in.read(magic.data(), 8);
  EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
  EXPECT_GT(fs::file_size(picture), 1000u);
  ASSERT_TRUE(dump["notice"].is_string());
  EXPECT_EQ(dump["notice"], "스크린샷을 저장했습니다.\n" + picture.string());
}

// The sound button is pressed on both sides of the analytics switch. The first press, muting, must
// leave no record; the second, unmuting, must leave exactly one.
TEST(DesktopServicesFlow, AnalyticsAreWrittenLocallyOnlyOnceSwitchedOnInTheOptions) {
  GameProcess g;
  auto script =
      g.WriteScript("analytics.txt", std::string(kToMenu) +
                                         "click MainCanvas/TopBar/SettingButton\nscene OptionScene 30\nframes 3\n"
                                         "click MainCanvas/Window/Tab1/SoundButton\n"
                                         "click MainCanvas/Window/Tab1/AnalyticsButton\nframes 2\n"
                                         "click MainCanvas/Window/Tab1/SoundButton\nframes 2\n"
                                         "dump options.json\n");
  const auto r = g.Run({"--headless", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json dump = g.ReadJson("options.json");
  EXPECT_EQ(dump["services"]["analytics"], true);
  EXPECT_EQ(dump["options"]["labels"]["AnalyticsState"]["text"], "통계 On");
  std::ifstream in(g.dir() / "analytics.jsonl");
  std::vector<json> lines;
  // Each line has to be a complete JSON document, as parse throws on anything else. A missing file
  // gives no lines and is caught by the size check.
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  // Only the press after the switch: the sound coming back on.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["category"], "옵션");
  EXPECT_EQ(lines[0]["action"], "음소거");
  EXPECT_EQ(lines[0]["label"], "음소거 Off");
}

}  // namespace
