// The play screen's overlay in the real scene: layouts by mode, score and turn, the pause button and the
// background pause, the recall button, the ball switches, the speed-up button and the aiming shade.
#include "HudTestSupport.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Picture.h"
#include "gameplay/hud/BallResetButton.h"
#include "gameplay/hud/ScoreInfoUI.h"
#include "gameplay/hud/SpeedShotButton.h"
#include "gameplay/scene/HudBuild.h"
#include "profile/Catalogues.h"

namespace {

using namespace hudtest;
using qb::CharacterID;
using qb::ModeType;

// Plays real runs with the HUD on screen, presses its buttons by object path, and compares what is
// shown with the controller's state, the messages caught by the bus, the analytics reports and the
// user's data. User data and settings that a case depends on are written before Start, because the
// scene takes them up as it opens. Start drops the old subscriptions and watches afresh, so a
// message count belongs to the current run. A second fixture at the end covers the speed-up
// button, from owned items through buying to an empty purse.
class HudTest : public HudSceneTest {};

TEST_F(HudTest, EachModeShowsItsLayoutWithTheDiamondAnchor) {
  const struct {
    ModeType mode;
    bool item;
  } cases[] = {{ModeType::Normal, false}, {ModeType::Item, true}};
  for (const auto& c : cases) {
    // The record goes in before Start, so the plate already has it when the scene opens.
    qb::UserManager::Instance().SetItemModeBestScore(1234);
    Start(c.mode);
    EXPECT_EQ(Shown("MainCanvas/HUD/ItemMode"), c.item);
    EXPECT_EQ(Shown("MainCanvas/HUD/NormalMode"), !c.item);
    const std::string layout = Layout(c.mode);
    EXPECT_TRUE(Shown(layout + "/DiamondInfo"));
    EXPECT_TRUE(Shown(layout + "/PauseButton"));
    EXPECT_EQ(Shown(layout + "/SpeedShotButton"), !c.item);  // the item mode has its speed-up slot
    EXPECT_EQ(Shown(layout + "/BestPlate"), c.item);
    if (c.item) {
      // The plate groups thousands: 1234 must read "1,234".
      EXPECT_EQ(TextAt(layout + "/BestPlate/BestScore"), "1,234");
    }
    EXPECT_EQ(qb::HudDumpSection()["layout"], c.item ? "ItemMode" : "NormalMode");
  }
}

// One volley supplies both numbers, and the controller is the reference. The labels must print its
// score and turn, and the temporary store must hold the same two values.
TEST_F(HudTest, ScoreAndTurnAreShownAndHandedOver) {
  Start();
  Shoot(-20);
  ASSERT_TRUE(FinishVolley());
  auto* c = pc();
  // Without points the comparisons below could pass on a label that still shows its starting zero.
  ASSERT_GT(c->score(), 0);
  EXPECT_EQ(TextAt("MainCanvas/HUD/NormalMode/Score"), std::to_string(c->score()));
  EXPECT_EQ(TextAt("MainCanvas/HUD/NormalMode/TurnPlate/Turn"), std::to_string(c->turn()));
  auto& store = qb::TempDataManager::Instance();
  // The any_cast also fixes the stored type: it throws if the value was pushed as anything but an
  // int.
  EXPECT_EQ(std::any_cast<int>(store.GetData(qb::TempDataManager::Key::Score)), c->score());
  EXPECT_EQ(std::any_cast<int>(store.GetData(qb::TempDataManager::Key::Turn)), c->turn());
}

TEST_F(HudTest, PauseOpensOnceAndNotAfterTheGameOverUntilAContinue) {
  Start();
  const std::string pause = "MainCanvas/HUD/NormalMode/PauseButton";
  ASSERT_TRUE(Click(pause));
  EXPECT_TRUE(PauseOpen());
  EXPECT_EQ(analytics->Count("멈춤", "멈춤"), 1);
  // This goes past the button and sends the message itself, so the guard against a second window
  // has to sit behind the message, not in the button.
  qb::MessageManager::Instance().Send<MessageID::Play_Pause>();  // asked again while it is open
  EXPECT_EQ(OpenPopups("Pause"), 1);
  ASSERT_TRUE(Click("MainCanvas/Pause/ResumeButton"));
  Frames(2);
  EXPECT_FALSE(PauseOpen());

  // The diamonds are for the ContinueButton pressed further down.
  qb::UserManager::Instance().AddDiamond(100);
  // LoseRun asserts inside a void helper. A failure there ends the helper only, and this test
  // carries on with the lines below.
  LoseRun();
  // The press itself succeeds, since the button stays on after the loss. It is the window that
  // must not come. The game-over screen opens only later, so this press falls in the gap before
  // it.
  ASSERT_TRUE(Click(pause));
  Frames(1);
  EXPECT_FALSE(PauseOpen());
  WaitForGameOver();
  ASSERT_TRUE(Click("MainCanvas/GameOver/ContinueButton"));
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 600));
  ASSERT_TRUE(Click(pause));
  EXPECT_TRUE(PauseOpen());
}

// Leaving is announced twice, as a pause and as a lost focus, and the two together may open one
// window and send one Play_Pause. Coming back must neither close that window nor start the time
// again.
TEST_F(HudTest, GoingToTheBackgroundOpensThePauseOnceAndComingBackLeavesIt) {
  Start();
  eng().BroadcastApplicationPause(true);
  eng().BroadcastApplicationFocus(false);
  Frames(1);
  EXPECT_EQ(OpenPopups("Pause"), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Pause), 1);
  EXPECT_TRUE(qb::HudDumpSection()["inBackground"]);
  eng().BroadcastApplicationFocus(true);
  eng().BroadcastApplicationPause(false);
  Frames(2);
  EXPECT_EQ(OpenPopups("Pause"), 1);
  EXPECT_TRUE(qb::TimeManager::Instance().IsTimeStop());

  // A value under PausePopup spares the window once and is used up.
  ASSERT_TRUE(Click("MainCanvas/Pause/ResumeButton"));
  Frames(1);
  // The mark must be pushed before the broadcast that it is meant to absorb.
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::PausePopup, true);
  eng().BroadcastApplicationPause(true);
  Frames(1);
  EXPECT_FALSE(PauseOpen());
  // If the mark stayed in the store, the next trip to the background would be spared as well.
  EXPECT_FALSE(qb::TempDataManager::Instance().HasData(qb::TempDataManager::Key::PausePopup));
}

TEST_F(HudTest, TheRecallButtonWorksOnlyWhileAVolleyIsOut) {
  Start(ModeType::Normal, CharacterID::Character_001);
  const std::string recall = "MainCanvas/HUD/NormalMode/RecallButton";
  // The pointer is kept for the whole test, which works because no second Start replaces the
  // scene.
  auto* button = At(recall)->GetComponent<qb::BallResetButton>();
  EXPECT_FALSE(button->interactable());  // balls at rest
  EXPECT_FALSE(Click(recall));
  Shoot(-30);
  // The button comes on once the queue is empty, that is, when the last ball has left the launch
  // point.
  ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() == 0; }, 40));
  EXPECT_TRUE(button->interactable());
  ASSERT_TRUE(Click(recall));
  // This is counted before LoseRun, which sends Play_Ball_Reset itself for each volley it recalls.
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Reset), 1);
  EXPECT_EQ(analytics->Count("공 모으기", "공 모으기"), 1);
  ASSERT_TRUE(FinishVolley());
  EXPECT_FALSE(button->interactable());
  LoseRun();
  EXPECT_FALSE(button->interactable());  // during the game over
}

// Each row starts a new run with another ball. A ball's own switch also announces its state once
// at the start, so the message count is 1 for the ball that has the switch and 0 for the others.
TEST_F(HudTest, BallSwitchesShowOnlyForTheirBall) {
  const struct {
    CharacterID ball;
    bool multi, two;
  } cases[] = {{CharacterID::Character_001, false, false},
               {CharacterID::Character_002, false, true},
               {CharacterID::Character_003, true, false}};
  for (const auto& c : cases) {
    Start(ModeType::Normal, c.ball);
    const std::string layout = Layout(ModeType::Normal);
    EXPECT_EQ(Shown(layout + "/MultiShotButton"), c.multi);
    EXPECT_EQ(Shown(layout + "/TwoShotButton"), c.two);
    EXPECT_EQ(bus.Count(MessageID::Play_Ball_Multishot_Enable), c.multi ? 1 : 0);
    EXPECT_EQ(bus.Count(MessageID::Play_Ball_Twoshot_Enable), c.two ? 1 : 0);
    bus.Clear();
  }
}

TEST_F(HudTest, ASwitchFlipsItsStateAndKeepsItInTheSettings) {
  // The key is set first, so the run starts from a known "off" whatever an earlier run stored.
  engine::Settings().SetInt("Play_Ball_Multishot_Enable", 0);
  Start(ModeType::Normal, CharacterID::Character_003);
  const std::string path = "MainCanvas/HUD/NormalMode/MultiShotButton";
  // An assert rather than an expect, because LastPayload on the next line needs a recorded
  // message.
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Multishot_Enable), 1);
  EXPECT_EQ(bus.LastPayload<MessageID::Play_Ball_Multishot_Enable>(), 0);  // the stored state
  EXPECT_FALSE(pc()->multishotEnable());
  EXPECT_EQ(At(path)->GetComponent<engine::Picture>()->sprite(), "Textures/HUD/MultiShot_Off");
  ASSERT_TRUE(Click(path));
  EXPECT_EQ(bus.LastPayload<MessageID::Play_Ball_Multishot_Enable>(), 1);
  EXPECT_TRUE(pc()->multishotEnable());
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(engine::Settings().GetInt("Play_Ball_Multishot_Enable", -1), 1);
  EXPECT_EQ(At(path)->GetComponent<engine::Picture>()->sprite(), "Textures/HUD/MultiShot_On");
}

TEST_F(HudTest, TheItemModeRecordReachesTheBestTextOnlyOnAContinue) {
  // A record of 2 is low enough for a quick lost run to beat, and the assert on the score below
  // makes sure that it did.
  qb::UserManager::Instance().SetItemModeBestScore(2);
  qb::UserManager::Instance().AddDiamond(100);
  Start(ModeType::Item);
  const std::string best = Layout(ModeType::Item) + "/BestPlate/BestScore";
  LoseAndWait();
  ASSERT_GT(pc()->score(), 2);
  // The record is already beaten here, yet the plate keeps the old number until the continue.
  EXPECT_EQ(TextAt(best), "2");
  ASSERT_TRUE(Click("MainCanvas/GameOver/ContinueButton"));
  // Comparing the two labels as text keeps the check free of the score's value and of how it is
  // formatted.
  EXPECT_EQ(TextAt(best), TextAt(Layout(ModeType::Item) + "/Score"));
}

// Two icons share the button and exactly one is active. The muted one is drawn at half alpha, the
// other at full, and the report's label names the state after the press.
TEST_F(HudTest, TheSoundButtonMutesWithItsIconAndReport) {
  Start();
  const std::string sound = "MainCanvas/HUD/NormalMode/SoundButton";
  // The icon is looked up anew on each call by its child name.
  auto icon = [&](const char* name) { return At(sound)->FindChild(name); };
  EXPECT_TRUE(icon("SoundOnIcon")->activeSelf());
  EXPECT_FALSE(icon("SoundOffIcon")->activeSelf());
  ASSERT_TRUE(Click(sound));
  EXPECT_TRUE(qb::SoundManager::Instance()->IsMute());
  EXPECT_EQ(analytics->Count("음소거", "음소거 On"), 1);
  EXPECT_FALSE(icon("SoundOnIcon")->activeSelf());
  EXPECT_TRUE(icon("SoundOffIcon")->activeSelf());
  EXPECT_FLOAT_EQ(icon("SoundOffIcon")->GetComponent<engine::Picture>()->alpha(), 0.5f);
  ASSERT_TRUE(Click(sound));
  EXPECT_FALSE(qb::SoundManager::Instance()->IsMute());
  EXPECT_EQ(analytics->Count("음소거", "음소거 Off"), 1);
  EXPECT_FLOAT_EQ(icon("SoundOnIcon")->GetComponent<engine::Picture>()->alpha(), 1.0f);
}

TEST_F(HudTest, TheShadeCoversTheHudWhileAiming) {
  Start();
  const std::string shade = "MainCanvas/HUD/UIShadow";
  EXPECT_FALSE(Shown(shade));
  // The same point serves for press and release, so the shade is tested without a drag.
  const engine::Vec2 p = OffsetPressFor(-20);
  Down(p);
  EXPECT_TRUE(Shown(shade));
  Up(p);
  EXPECT_FALSE(Shown(shade));
}

// The path is that of the normal layout, so these helpers need a run started in the normal mode.
// speed() dereferences the found object and works only after Start.
class SpeedShotTest : public HudSceneTest {
 protected:
  static constexpr const char* kPath = "MainCanvas/HUD/NormalMode/SpeedShotButton";
  qb::SpeedShotButton* speed() const { return At(kPath)->GetComponent<qb::SpeedShotButton>(); }
  int Owned() const { return qb::UserManager::Instance().GetItemCount(qb::ItemID::ItemA); }
  int Diamonds() const { return qb::UserManager::Instance().Diamond(); }
};

TEST_F(SpeedShotTest, AnOwnedItemIsSpentOncePerVolley) {
  // Items given before Start make the button open with its count instead of the price.
  qb::UserManager::Instance().AddItem(qb::ItemID::ItemA, 2, false);
  Start();
  EXPECT_TRUE(Shown(std::string(kPath) + "/Count"));
  EXPECT_FALSE(Shown(std::string(kPath) + "/Price"));
  EXPECT_EQ(TextAt(std::string(kPath) + "/Count/ItemCountValue"), "2");
  Shoot(-30);
  ASSERT_TRUE(Click(kPath));
  // Click still returns true, because the button itself stays on. The used() state is what refuses
  // the second item, so 2 goes to 1 and not to 0.
  ASSERT_TRUE(Click(kPath));  // the second press in the same volley does nothing
  EXPECT_EQ(Owned(), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_SpeedUp), 1);
  EXPECT_TRUE(speed()->used());
  EXPECT_TRUE(speed()->pulsing());
  EXPECT_EQ(TextAt(std::string(kPath) + "/Count/ItemCountValue"), "1");
  ASSERT_TRUE(FinishVolley());
  EXPECT_FALSE(speed()->used());
  EXPECT_FALSE(speed()->pulsing());
  // The pulse must leave the icon fully opaque, not at whatever alpha it had when the volley
  // ended.
  EXPECT_FLOAT_EQ(speed()->ItemIcon->alpha(), 1.0f);
}

// This relies on a starting user who has none of the item and enough diamonds for one. The press
// comes before any shot, so the button also works while the balls rest.
TEST_F(SpeedShotTest, WithoutTheItemItIsBoughtWithDiamonds) {
  Start();
  // The price comes from the item data, so a change of price does not break the test.
  const int price = qb::ItemDataManager::Instance().GetData(qb::ItemID::ItemA)->Price;
  EXPECT_TRUE(Shown(std::string(kPath) + "/Price"));
  EXPECT_EQ(TextAt(std::string(kPath) + "/Price/ItemPriceValue"), std::to_string(price));
  const int before = Diamonds();
  ASSERT_TRUE(Click(kPath));
  EXPECT_EQ(Diamonds(), before - price);
  EXPECT_EQ(Owned(), 0);  // bought and used at once
  EXPECT_EQ(bus.Count(MessageID::User_Update_Diamond), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_SpeedUp), 1);
}

TEST_F(SpeedShotTest, WithoutDiamondsOnlyTheNoticeAppears) {
  auto& user = qb::UserManager::Instance();
  // The purse is emptied before Start, so this spending is not among the User_Update_Diamond
  // messages counted below.
  user.UseDiamond(user.Diamond());
  Start();
  ASSERT_TRUE(Click(kPath));
  EXPECT_EQ(OpenPopups("NoticePopup"), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_SpeedUp), 0);
  EXPECT_EQ(bus.Count(MessageID::User_Update_Diamond), 0);
  EXPECT_FALSE(speed()->used());
  EXPECT_EQ(Diamonds(), 0);
  // Yes leads to the diamond shop.
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/Yes"));
  // This counts the request, not an open window, so it holds even if the shop cannot be shown from
  // this scene.
  EXPECT_EQ(PopupsAskedFor(qb::PopupManager::Popup::DiamondShopPopup), 1);
}

}  // namespace
