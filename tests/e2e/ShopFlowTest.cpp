// The item shop through the real binary, headless, each in a fresh data directory: a ball bought and fired
// by the next run, items bought in a number, too few diamonds, the special switches, and the shop opened
// from the game-over screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameProcess.h"
#include "PlayFlowSupport.h"
#include "core/GameTypes.h"
#include "profile/UserManager.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// Globals of one file are initialised from top to bottom, so kShop must stay above the paths built
// from it.
const std::string kShop = "MainCanvas/ItemShopPopup/Window/";
const std::string kBallRows = kShop + "Pages/BallPage/BallScrollView/Content/";
const std::string kItemRows = kShop + "Pages/ItemPage/ItemScrollView/Content/";
const std::string kSpecial = kShop + "Pages/SpecialPage/";
const std::string kBuy = "MainCanvas/BuyPopup/Window/";

// The main menu with the shop open on its first page (the balls).
const std::string kOpenShop = "scene MainScene 30\nframes 5\nclick MainCanvas/ShopButton\nframes 3\n";

// The two frames let a popup or page follow the press before the next line of the script looks for
// it.
std::string Click(const std::string& path) { return "click " + path + "\nframes 2\n"; }

// Takes the expected wording from the game's own text file, so a change of the text needs no
// change here. A key that is missing throws and fails the test.
std::string EnglishText(const std::string& key) {
  std::ifstream in(std::string(QUELLBRAND_TEST_DIR) + "/../data/Datas/Text_USA.json");
  return json::parse(in).at(key).get<std::string>();
}

// An ASSERT needs a function that returns void, and it leaves this function rather than the test
// that called it. The same GameProcess keeps the profile written before the call.
void Play(const GameProcess& g, const std::string& name, const std::string& script) {
  auto r = g.Run({"--headless", "--lang", "USA", "--seed", "7", "--script", g.WriteScript(name, script).string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST(ShopFlow, ABallBoughtWithDiamondsBecomesTheCurrentBallAndTheNextRunFiresIt) {
  GameProcess g;
  // One process does it all: it buys the ball, leaves the shop, starts a normal run and fires. The
  // purchase thus has to reach the run without a restart.
  Play(g, "ball.txt",
       kOpenShop + Click(kBallRows + "Character_005") + "dump offer.json\n" + Click(kBuy + "BuyButton") +
           "dump bought.json\n" + Click(kShop + "ShopBackButton") + Click("MainCanvas/NormalModeButton") +
           Click("SkipButton") +
           "scene GameScene 30\n"
           "wait 1.5\n"
           "dump start.json\n"
           "drag 540 1300 640 1050 0.3\n"
           "wait 0.5\n"
           "dump flying.json\n");
  auto offer = g.ReadJson("offer.json");
  EXPECT_EQ(offer["popups"], json::array({"ItemShopPopup", "BuyPopup"}));
  EXPECT_EQ(offer["buy"]["kind"], "ball");
  EXPECT_EQ(offer["buy"]["name"], "Blue Circle");
  EXPECT_EQ(offer["buy"]["price"], 10);

  auto bought = g.ReadJson("bought.json");
  EXPECT_EQ(bought["popups"], json::array({"ItemShopPopup"}));
  // 50 at the start less the price of 10. Buying has also selected the ball, with no further
  // press.
  EXPECT_EQ(bought["profile"]["diamonds"], 40);
  EXPECT_EQ(bought["profile"]["currentBall"], "Character_005");
  EXPECT_EQ(bought["profile"]["balls"], json::array({"Character_001", "Character_005"}));
  const json& rows = bought["shop"]["balls"];
  ASSERT_EQ(rows.size(), 10u);
  // Goes through the ten rows so that a purchase marking a wrong row fails too: two are owned, and
  // one of these is selected.
  for (const json& row : rows) {
    const bool mine = row["id"] == "Character_001" || row["id"] == "Character_005";
    EXPECT_EQ(row["owned"], mine) << row;
    EXPECT_EQ(row["selected"], row["id"] == "Character_005") << row;
  }

  // Looked at while aiming and again in flight, since the balls that were fired must be of the new
  // kind as well.
  for (const char* file : {"start.json", "flying.json"}) {
    SCOPED_TRACE(file);
    auto run = g.ReadJson(file)["run"];
    EXPECT_EQ(run["ball"], "Character_005");
    EXPECT_EQ(run["ballKinds"], json::array({"Character_005"}));
  }
  EXPECT_EQ(g.ReadJson("flying.json")["run"]["state"], "Flying");
}

TEST(ShopFlow, ThreeOfItemCAtTwoTakeSixDiamondsAndEveryItemBoxShowsTheNewStock) {
  GameProcess g;
  // The count starts at 1 and goes 2, 3, 2, 3 with the four presses, so both buttons are tried.
  // Three at 2 diamonds cost 6, and 50 - 6 leaves 44.
  Play(g, "items.txt",
       kOpenShop + Click(kShop + "Tabs/Tab_0") + Click(kItemRows + "ItemC") + Click(kBuy + "CountControl/PlusButton") +
           Click(kBuy + "CountControl/PlusButton") + Click(kBuy + "CountControl/MinusButton") +
           Click(kBuy + "CountControl/PlusButton") + "dump counted.json\n" + Click(kBuy + "BuyButton") +
           "dump bought.json\n");
  auto counted = g.ReadJson("counted.json")["buy"];
  EXPECT_EQ(counted["kind"], "item");
  EXPECT_EQ(counted["count"], 3);
  EXPECT_EQ(counted["price"], 6);
  auto bought = g.ReadJson("bought.json");
  EXPECT_EQ(bought["popups"], json::array({"ItemShopPopup"}));
  EXPECT_EQ(bought["buy"], nullptr);
  EXPECT_EQ(bought["profile"]["diamonds"], 44);
  EXPECT_EQ(bought["profile"]["itemCounts"]["ItemC"], 3);
  EXPECT_EQ(bought["profile"]["newItemGot"], false);
  // Compared as a whole, so the other three boxes must still read "x 0" and the order of the rows
  // is checked too.
  EXPECT_EQ(bought["shop"]["items"], json::parse(R"([{"id":"ItemA","stock":"x 0"},{"id":"ItemB","stock":"x 0"},
                                                     {"id":"ItemC","stock":"x 3"},{"id":"ItemD","stock":"x 0"}])"));
}

TEST(ShopFlow, FiveDiamondsCannotBuyTheTwoLineShotAndNothingChanges) {
  GameProcess g;
  // A new profile has 50 diamonds; spending 45 before the start leaves 5, less than the ball
  // costs.
  e2e::WriteProfile(g, [](qb::UserManager& user) { user.UseDiamond(45); });
  Play(g, "lack.txt",
       kOpenShop + Click(kBallRows + "Character_002") + Click(kBuy + "BuyButton") + "dump lack.json\n" +
           Click("MainCanvas/NoticePopup/Window/No") + "dump after.json\n");
  auto lack = g.ReadJson("lack.json");
  // The notice opens on top of the purchase. Answering No takes away the notice and leaves the
  // purchase open.
  EXPECT_EQ(lack["popups"], json::array({"ItemShopPopup", "BuyPopup", "NoticePopup"}));
  EXPECT_EQ(lack["notice"], EnglishText("LackDiamond"));
  auto after = g.ReadJson("after.json");
  EXPECT_EQ(after["popups"], json::array({"ItemShopPopup", "BuyPopup"}));
  EXPECT_EQ(after["notice"], nullptr);
  // The same checks run on both dumps: neither the refused purchase nor the answer to the notice
  // may change the profile.
  for (const json& dump : {lack, after}) {
    EXPECT_EQ(dump["profile"]["diamonds"], 5);
    EXPECT_EQ(dump["profile"]["balls"], json::array({"Character_001"}));
    EXPECT_EQ(dump["profile"]["currentBall"], "Character_001");
    EXPECT_EQ(dump["shop"]["balls"][1]["owned"], false);
  }
}

TEST(ShopFlow, TheOwnedGuideTogglesAndTheOwnedBrickOnlySwitchesOn) {
  GameProcess g;
  e2e::WriteProfile(g, [](qb::UserManager& user) {
    user.AddSpecialItem(qb::SpecialItemID::Guide);
    user.AddSpecialItem(qb::SpecialItemID::Brick);
  });
  // s0 is the state before the first press, and s1 to s4 follow one press each, so the file number
  // is also the index into the expected pairs.
  std::string script = kOpenShop + Click(kShop + "Tabs/Tab_2") + "dump s0.json\n";
  const char* presses[] = {"GuideButton", "GuideButton", "BrickButton", "BrickButton"};
  for (int i = 0; i < 4; ++i) script += Click(kSpecial + presses[i]) + "dump s" + std::to_string(i + 1) + ".json\n";
  Play(g, "special.txt", script);
  // Guide, then brick: switched on, as the profile has it and as the rows show it.
  const std::pair<bool, bool> expected[] = {
      {false, false}, {true, false}, {false, false}, {false, true}, {false, true}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto dump = g.ReadJson("s" + std::to_string(i) + ".json");
    EXPECT_EQ(dump["popups"], json::array({"ItemShopPopup"}));
    // Built in the order guide, brick, because comparing JSON arrays depends on order.
    json on = json::array();
    if (expected[i].first) on.push_back("Guide");
    if (expected[i].second) on.push_back("Brick");
    EXPECT_EQ(dump["profile"]["specialItemsOn"], on);
    EXPECT_EQ(
        dump["shop"]["special"],
        json::parse("[{\"id\":\"Guide\",\"owned\":true,\"on\":" + std::string(expected[i].first ? "true" : "false") +
                    "},{\"id\":\"Brick\",\"owned\":true,\"on\":" + std::string(expected[i].second ? "true" : "false") +
                    "}]"));
    // The balance stays at 50 after each press: switching an owned special costs nothing.
    EXPECT_EQ(dump["profile"]["diamonds"], 50);
  }
}

TEST(ShopFlow, TheShopOpenedFromTheGameOverScreenBuysAndReturnsToIt) {
  GameProcess g;
  e2e::WriteRunAboutToBeLost(g);
  Play(g, "over.txt",
       std::string("scene GameScene 30\n") +
           "wait 1.5\n"
           "drag 540 1300 700 1050 0.3\n"
           "until Play_GameOver 120\n"
           "wait 3\n"
           "dump over.json\n" +
           Click("MainCanvas/GameOver/ShopButton") + "dump shop.json\n" + Click(kShop + "Tabs/Tab_0") +
           Click(kItemRows + "ItemA") + Click(kBuy + "BuyButton") + Click(kShop + "ShopBackButton") +
           "dump back.json\n" + Click("MainCanvas/GameOver/ContinueButton") +
           "wait 2.5\n"
           "dump continued.json\n");
  auto over = g.ReadJson("over.json");
  ASSERT_EQ(over["hud"]["gameOver"]["shown"], true);
  // Read from the dump, so the sums below hold whatever balance the prepared profile has.
  const int diamonds = over["profile"]["diamonds"].get<int>();

  auto shop = g.ReadJson("shop.json");
  EXPECT_EQ(shop["popups"], json::array({"ItemShopPopup"}));
  // Page 1 lies between the items at Tab_0 and the specials at Tab_2; the shop opens on it here,
  // and the script then changes to the items.
  EXPECT_EQ(shop["shop"]["page"], 1);

  auto back = g.ReadJson("back.json");
  EXPECT_EQ(back["popups"], json::array());
  EXPECT_EQ(back["scene"], "GameScene");
  EXPECT_EQ(back["hud"]["gameOver"]["shown"], true);
  EXPECT_EQ(back["hud"]["gameOver"]["continuePrice"], 5);
  // The shop was opened over a lost run and must leave it as it was, with the continue still on
  // offer at 5.
  EXPECT_EQ(back["run"]["state"], "Lost");
  EXPECT_EQ(back["profile"]["diamonds"], diamonds - 2);
  EXPECT_EQ(back["profile"]["itemCounts"]["ItemA"], 1);
  EXPECT_EQ(back["profile"]["newItemGot"], false) << "bought inside the shop";

  // The game-over screen still works: the continue is paid and play goes on.
  auto cont = g.ReadJson("continued.json");
  // The item took 2 and the continue 5: a start of 50 would go to 48 and then to 43.
  EXPECT_EQ(cont["profile"]["diamonds"], diamonds - 2 - 5);
  EXPECT_EQ(cont["hud"]["gameOver"]["shown"], false);
  EXPECT_EQ(cont["run"]["state"], "Aiming");
}

}  // namespace
