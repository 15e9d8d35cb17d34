// The desktop's own services through the real binary: rewarded videos as the interlude (the diamond
// video's wait, the shop's item video and its daily count, an interlude closed early), and the
// achievements and leaderboards kept on this machine with their list screens. The wall clock of a script
// is the system's, moved by `clock`; the waits are checked with room for the real seconds a run takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "PlayFlowSupport.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// The prefixes end in a slash so that a button's name can be added directly. They are std::string
// because the scripts are built with +, which needs a string on one side; kNoticeOK is a whole
// path and gets joined to text that is a string already.
const std::string kWallet = "MainCanvas/DiamondShopPopup/Window/";
const std::string kInterlude = "MainCanvas/RewardInterlude/Window/";
constexpr const char* kNoticeOK = "MainCanvas/NoticePopup/Window/OK";
const std::string kOpenWallet = "scene MainScene 30\nframes 5\nclick PlusButton\nframes 3\n";

std::string Script(const GameProcess& g, const std::string& name, const std::string& text) {
  return g.WriteScript(name, text).string();
}

// Hands the result back unchecked, because one test expects exit code 1. The language defaults to
// English since most texts compared here are English. A second call with the same GameProcess
// starts the game again on the same data folder.
e2e::RunResult Play(const GameProcess& g, const std::string& name, const std::string& text,
                    const std::string& lang = "USA") {
  return g.Run({"--headless", "--lang", lang, "--seed", "5", "--script", Script(g, name, text)});
}

// Looks for a whole label, not a part of one: "2 of 5" would not match a label reading "2 of 5
// unlocked", and a label of two lines has to be given with its line break.
bool Shows(const json& dump, const std::string& text) {
  const json& texts = dump["options"]["texts"];
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int Diamonds(const json& dump) { return dump["profile"]["diamonds"].get<int>(); }

TEST(ServicesFlow, ADiamondVideoPaysOnceThenItsButtonWaitsOutTheThreeMinutes) {
  GameProcess g;
  // Watched to the end: 1 to 3 diamonds, then the wait; the button refuses a press while it lasts.
  auto r = Play(g, "watch.txt",
                kOpenWallet + "dump ready.json\nclick " + kWallet + "VideoButton\nframes 3\ndump showing.json\n" +
                    "wait 6\ndump paid.json\nclick " + kNoticeOK + "\nframes 2\nclock 150\nframes 2\n" +
                    "dump waiting.json\nclick " + kWallet + "VideoButton\n");
  EXPECT_EQ(r.exitCode, 1) << "the press during the wait must be refused";
  EXPECT_NE(r.err.find("is not interactable"), std::string::npos) << r.err;

  const json ready = g.ReadJson("ready.json");
  EXPECT_TRUE(Shows(ready, "+1~3")) << "the button says what it pays";
  EXPECT_EQ(ready["videos"]["diamond"]["ready"], true);

  const json showing = g.ReadJson("showing.json");
  EXPECT_EQ(showing["popups"], json::array({"DiamondShopPopup", "RewardInterlude"}));
  // Game time stands still behind the interlude, and the diamonds are still the 50 of a new
  // profile: nothing is paid at the start.
  EXPECT_EQ(showing["timeScale"], 0);
  EXPECT_EQ(Diamonds(showing), 50);

  const json paid = g.ReadJson("paid.json");
  // The amount is drawn, so it is worked out from the balance and then looked for in the notice. A
  // balance of 52 gives 2, and the notice must name 2 as well.
  const int got = Diamonds(paid) - 50;
  EXPECT_GE(got, 1);
  EXPECT_LE(got, 3);
  EXPECT_EQ(paid["notice"], "Thanks for watching!\nYou received " + std::to_string(got) + " diamonds.");
  EXPECT_EQ(paid["videos"]["interlude"], nullptr);
  const int left = paid["videos"]["diamond"]["secondsLeft"].get<int>();
  // The wait begins at the payment, inside the script's 6 second wait, so a few seconds may be
  // gone when the dump is written.
  EXPECT_GE(left, 170);
  EXPECT_LE(left, 180);
  EXPECT_TRUE(Shows(paid, "03:00") || Shows(paid, "02:59")) << paid["options"]["texts"];

  const json waiting = g.ReadJson("waiting.json");
  EXPECT_EQ(waiting["videos"]["diamond"]["ready"], false);
  // At most 180 - 150 = 30 seconds can be left. There is no lower bound, as real seconds pass too.
  EXPECT_LE(waiting["videos"]["diamond"]["secondsLeft"].get<int>(), 30);
  EXPECT_EQ(Diamonds(waiting), Diamonds(paid));

  // The wait is stored: a restart still waits, and once it is over the video pays again.
  r = Play(g, "again.txt",
           kOpenWallet + "dump restarted.json\nclock 200\nframes 2\nclick " + kWallet +
               "VideoButton\nwait 6\ndump again.json\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(g.ReadJson("restarted.json")["videos"]["diamond"]["ready"], false);
  EXPECT_GT(Diamonds(g.ReadJson("again.json")), Diamonds(paid));
}

TEST(ServicesFlow, AnInterludeClosedEarlyPaysNothingAndStartsNoWait) {
  GameProcess g;
  // The interlude is closed after 3 seconds, while it is still running. The last dump comes 5
  // seconds after the first, 8 in all and past the 6 that suffice for a payment in the other
  // tests, so a reward that arrived late would show there.
  auto r = Play(g, "early.txt",
                kOpenWallet + "click " + kWallet + "VideoButton\nwait 3\nclick " + kInterlude +
                    "CloseButton\nframes 3\ndump closed.json\nwait 5\ndump later.json\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* file : {"closed.json", "later.json"}) {
    SCOPED_TRACE(file);
    const json dump = g.ReadJson(file);
    EXPECT_EQ(dump["popups"], json::array({"DiamondShopPopup"}));
    EXPECT_EQ(dump["notice"], nullptr);
    EXPECT_EQ(Diamonds(dump), 50);
    EXPECT_EQ(dump["videos"]["diamond"]["ready"], true);
  }
}

TEST(ServicesFlow, TheShopsItemVideoPaysTheDrawnItemAndCountsTowardTenADay) {
  GameProcess g;
  const std::string video = "ShopVideoItemReward";
  auto r = Play(g, "item.txt",
                "scene MainScene 30\nframes 5\nclick MainCanvas/ShopButton\nframes 3\n"
                "click MainCanvas/ItemShopPopup/Window/Tabs/Tab_0\nframes 3\ndump before.json\nclick " +
                    video + "\nframes 3\ndump showing.json\nwait 6\nframes 3\ndump after.json\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json before = g.ReadJson("before.json");
  EXPECT_EQ(before["videos"]["item"]["leftToday"], 10);
  EXPECT_TRUE(Shows(before, "00:00 (10)"));
  // More than 4 seconds remain three frames after the start, which is why a wait of 6 sees the
  // video through.
  EXPECT_EQ(g.ReadJson("showing.json")["videos"]["interlude"]["secondsLeft"].get<double>() > 4.0, true);

  const json after = g.ReadJson("after.json");
  const json& was = before["profile"]["itemCounts"];
  const json& now = after["profile"]["itemCounts"];
  // The two sums are needed together. A gain of 2 of one item and a loss of 1 of another would
  // also give gained = 1, but kinds would be 2.
  int gained = 0, kinds = 0;
  for (auto it = now.begin(); it != now.end(); ++it) {
    const int diff = it.value().get<int>() - was[it.key()].get<int>();
    gained += diff;
    kinds += diff != 0;
  }
  EXPECT_EQ(gained, 1) << was << " -> " << now;
  EXPECT_EQ(kinds, 1);
  EXPECT_EQ(after["videos"]["item"]["leftToday"], 9);
  EXPECT_EQ(after["videos"]["item"]["ready"], false);
  // The wait is shown with the videos left today in brackets. A second may have passed by the time
  // of the dump, so either label will do.
  EXPECT_TRUE(Shows(after, "10:00 (9)") || Shows(after, "09:59 (9)")) << after["options"]["texts"];
}

TEST(ServicesFlow, TheFirstLittleDragonFromAMergeUnlocksItsAchievementAndTheListShowsIt) {
  GameProcess g;
  std::string script =
      "scene MainScene 30\nframes 5\nclick MainCanvas/FishingPortButton\nscene FishingPortScene 30\nframes 5\n"
      "click MainCanvas/TestButton\n";
  // Ten presses give the ten large fish that unlock TenLargeFish, so one achievement is in place
  // before the merge adds the second.
  for (int i = 0; i < 10; ++i) script += "click MainCanvas/TestButtonGrup/Test_2\n";  // large fish
  script +=
      "click MainCanvas/TestButton\nclick MainCanvas/Tabs/Button_Fish\ndump before.json\n"
      "click MainCanvas/MyFishUi/MovePanel/Move/Item_2/Button\nframes 2\ndump merged.json\n"
      "click MainMenuButton\nscene MainScene 30\nframes 5\nclick MainCanvas/AchievementButton\nframes 3\n"
      "dump list.json\n";
  // Calls Run itself because Play has no way to pass --port-test-panel, and the script presses the
  // buttons of that panel.
  auto r = g.Run({"--headless", "--lang", "USA", "--port-test-panel", "--script", Script(g, "merge.txt", script)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Returns a copy, so the result may outlive the temporary dump it was found in, as merged does
  // below. A name that is not in the list gives null, and the checks on it fail.
  const auto state = [](const json& dump, const std::string& name) {
    for (const json& a : dump["records"]["achievements"])
      if (a["name"] == name) return a;
    return json();
  };
  EXPECT_EQ(state(g.ReadJson("before.json"), "FirstLittleDragon")["unlocked"], false);
  EXPECT_EQ(state(g.ReadJson("before.json"), "TenLargeFish")["unlocked"], true);
  const json merged = state(g.ReadJson("merged.json"), "FirstLittleDragon");
  EXPECT_EQ(merged["unlocked"], true);
  // Stops here if there is no date, because the label below is built from its first ten
  // characters.
  ASSERT_TRUE(merged["date"].is_string());

  const json list = g.ReadJson("list.json");
  // Compared as a whole object: the achievements screen has a kind and no board, while the
  // leaderboards screen has both.
  EXPECT_EQ(list["records"]["screen"], json({{"kind", "achievements"}}));
  EXPECT_TRUE(Shows(list, "Little Dragon"));
  EXPECT_TRUE(Shows(list, "Unlocked\n" + merged["date"].get<std::string>().substr(0, 10)));
  EXPECT_TRUE(Shows(list, "2 of 5 unlocked"));

  // Kept in the data folder: the next start still has it.
  std::ifstream file(g.dir() / "records.json");
  // Read from the disk after the process has ended. The file holds the two unlocked achievements,
  // not the five that the screen lists.
  const json stored = json::parse(file);
  EXPECT_EQ(stored["achievements"].size(), 2u);
}

TEST(ServicesFlow, AFinishedRunAppearsOnTheLeaderboardScreen) {
  GameProcess g;
  e2e::WriteRunAboutToBeLost(g);
  // The score and turn are dumped on the game-over screen, before the way home, and are the values
  // that the board must repeat later. The second board is reached through its tab, without closing
  // the screen.
  auto r = Play(g, "lost.txt",
                "scene GameScene 30\nwait 1.5\ndrag 540 1300 700 1050 0.3\nuntil Play_GameOver 120\nwait 3\n"
                "dump over.json\nclick MainCanvas/GameOver/HomeButton\nscene MainScene 30\nframes 5\n"
                "click MainCanvas/LeaderboardButton\nframes 2\nclick AllButton\nframes 3\ndump board.json\n"
                "click MainCanvas/LeaderboardsPopup/Window/Tabs/Tab_1\nframes 2\ndump turns.json\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json over = g.ReadJson("over.json");
  const int score = over["run"]["score"].get<int>();
  const int turn = over["run"]["turn"].get<int>();
  ASSERT_GT(score, 0);

  const json board = g.ReadJson("board.json");
  EXPECT_EQ(board["records"]["screen"], json({{"kind", "leaderboards"}, {"board", "bestScore"}}));
  const json& runs = board["records"]["bestScore"];
  // Asserted because the first entry is read next.
  ASSERT_EQ(runs.size(), 1u) << "the menu's report of the best score adds no second entry: " << runs;
  EXPECT_EQ(runs[0]["score"], score);
  EXPECT_EQ(runs[0]["turn"], turn);
  EXPECT_EQ(runs[0]["mode"], "Normal");
  EXPECT_TRUE(Shows(board, std::to_string(score)));
  EXPECT_TRUE(Shows(board, "Normal"));
  // The screen shows the first 16 characters of the stored date, so the rest is cut off before the
  // comparison.
  EXPECT_TRUE(Shows(board, runs[0]["date"].get<std::string>().substr(0, 16)));

  const json turns = g.ReadJson("turns.json");
  EXPECT_EQ(turns["records"]["screen"]["board"], "bestTurn");
  EXPECT_EQ(turns["records"]["bestTurn"].size(), 1u);
}

TEST(ServicesFlow, TheOptionsOpenTheSameListsAndTheBackKeyClosesThem) {
  GameProcess g;
  // The back key between the two lists matters: the second button is pressed on the option screen
  // after the first list has closed. Korean puts the total before the number reached, so the label
  // below reads 5 and then 0.
  auto r = Play(g, "options.txt",
                "scene MainScene 30\nframes 5\nclick MainCanvas/TopBar/SettingButton\nscene OptionScene 30\nframes 3\n"
                "click MainCanvas/Window/Tab1/AchievementButton\nframes 3\ndump achievements.json\nkey back\nframes 2\n"
                "click MainCanvas/Window/Tab1/LeaderboardButton\nframes 3\ndump leaderboards.json\nkey back\n"
                "frames 2\ndump closed.json\n",
                "KOR");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json achievements = g.ReadJson("achievements.json");
  EXPECT_EQ(achievements["popups"], json::array({"AchievementsPopup"}));
  EXPECT_TRUE(Shows(achievements, "5개 중 0개 달성"));
  const json leaderboards = g.ReadJson("leaderboards.json");
  EXPECT_EQ(leaderboards["records"]["screen"]["kind"], "leaderboards");
  EXPECT_TRUE(leaderboards["records"]["bestScore"].empty()) << "nothing played: a new profile's bests of 1 list no run";
  const json closed = g.ReadJson("closed.json");
  // The back key has closed the list and not left the option scene.
  EXPECT_EQ(closed["scene"], "OptionScene");
  EXPECT_EQ(closed["popups"], json::array());
}

}  // namespace
