// The boss run's HUD pieces as the HUD builds them, driven by the messages of a run: the star rating by
// turn, the score count-up, the milestone banners and the turns left with their icons.
#include <gtest/gtest.h>

#include <string>

#include "../core/CoreTest.h"
#include "boss/BossData.h"
#include "core/MessagePayloads.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "gameplay/hud/BossInfo.h"
#include "gameplay/hud/BossScoreDirection.h"
#include "gameplay/hud/BossTurnInfo.h"
#include "gameplay/scene/BossHudBuild.h"
#include "ui/Widgets.h"

namespace {

using qb::MessageID;

// Builds the boss run's HUD afresh for each test, drives it through the message bus and reads back
// its labels, star pictures, banner and turn icons. The fixture looks up the three HUD components
// after the build. Begin opens a run by sending the stage data and then the first clock value, and
// the tests do this before sending messages of their own. Animated changes are followed by
// stepping frames, either part of the way or to the end. Some tests stop scaled time, so the scale
// is put back after each one.
class BossHudTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    stage.Type = "A";
    stage.Number = 7;
    stage.Turn = 30;
    auto* hud = qb::ui::Fill("HUD", qb::ui::MainCanvas());
    qb::BuildBossHud(hud, nullptr);
    Frames(1);
    info = engine::GameObject::FindObjectOfType<qb::BossInfo>();
    turns = engine::GameObject::FindObjectOfType<qb::BossTurnInfo>();
    banner = engine::GameObject::FindObjectOfType<qb::BossScoreDirection>();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null HUD
    // pointer.
    ASSERT_TRUE(info && turns && banner);
  }
  void TearDown() override {
    // The time scale is shared by the whole process, so a test that set it to 0 could otherwise
    // leave the next one stopped.
    engine::Time::SetTimeScale(1);
    CoreTest::TearDown();
  }
  void Begin(int turnLimit) {
    stage.Turn = turnLimit;
    // The message carries the address of the fixture's own stage, which outlives TearDown, so a
    // receiver may keep the pointer for the whole test.
    Bus().Send<MessageID::Play_Boss_Data>(nullptr, &stage);
    Bus().Send<MessageID::Play_Boss_PlayTime>(nullptr, 1);
  }
  static qb::MessageManager& Bus() { return qb::MessageManager::Instance(); }
  static std::string Text(const engine::ComponentRef<engine::Label>& label) { return label.get()->text(); }
  float StarAlpha(int k) const { return info->Stars[static_cast<std::size_t>(k)].get()->alpha(); }
  void Score(int points) { Bus().Send<MessageID::Play_Boss_Score>(nullptr, points); }

  qb::BossData stage;
  qb::BossInfo* info = nullptr;
  qb::BossTurnInfo* turns = nullptr;
  qb::BossScoreDirection* banner = nullptr;
};

TEST_F(BossHudTest, NameAndClockAreShownFromTheRunsMessages) {
  Begin(30);
  // The number is padded to two digits, so type "A" with number 7 reads A-07.
  EXPECT_EQ(Text(info->BossName), "A-07");
  EXPECT_EQ(Text(info->Time), "00:00:01");
  const struct {
    int seconds;
    const char* text;
  } clock[] = {{59, "00:00:59"}, {61, "00:01:01"}, {3600 + 125, "01:02:05"}, {86400 + 7, "00:00:07"}};
  // 3600 + 125 seconds is 1 h, 2 min and 5 s. A day and 7 seconds reads 00:00:07 because whole
  // days are dropped.
  for (const auto& c : clock) {
    Bus().Send<MessageID::Play_Boss_PlayTime>(nullptr, c.seconds);
    EXPECT_EQ(Text(info->Time), c.text) << c.seconds;
  }
}

// Turn limit 30: the turn about to be played is one more than the turns announced as played.
TEST_F(BossHudTest, StarsGoAtTurnsFourThirteenAndTwentyTwoEvenWhilePaused) {
  Begin(30);
  engine::Time::SetTimeScale(0);  // the removal runs on unscaled time
  const struct {
    int turn;
    int stars;
  } steps[] = {{2, 3}, {3, 3}, {4, 2}, {12, 2}, {13, 1}, {21, 1}, {22, 0}, {30, 0}};
  for (const auto& s : steps) {
    Bus().Send<MessageID::Play_Brick_Ready>(nullptr, s.turn - 1);
    // 60 frames of 0.02 s give the removal 1.2 s, enough for the alpha to reach exactly 0.
    Frames(60);
    EXPECT_EQ(info->starCount(), s.stars) << "turn " << s.turn;
    // Stars go from index 0 upwards. With one star left, k < 3 - 1 holds for stars 0 and 1, which
    // must be fully transparent, while star 2 must still show.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(StarAlpha(k) == 0.0f, k < 3 - s.stars) << "turn " << s.turn << " star " << k;
  }
  EXPECT_EQ(qb::BossHudDumpSection()["stars"], 0);
}

TEST_F(BossHudTest, AClearRatesTheVolleysUsedAndAThreeToZeroDropRemovesEveryStar) {
  Begin(30);
  // No turn has been announced, so all three stars are still there when the result arrives. 25
  // volleys out of 30 is past turn 22, where the last star goes, so one message takes the rating
  // from 3 to 0.
  Bus().Send<MessageID::Play_Boss_GameClear>(
      nullptr, qb::BossClearResult{.seconds = 40, .volleys = 25, .score = 90, .reward = {}});
  Frames(60);
  EXPECT_EQ(info->starCount(), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(StarAlpha(k), 0.0f) << k;
}

TEST_F(BossHudTest, ScoreCountsUpAndCatchesUpWithPointsThatCameMeanwhile) {
  Begin(30);
  EXPECT_EQ(Text(info->Score), "");  // nothing scored yet
  engine::Time::SetTimeScale(0);
  Score(1000);
  EXPECT_TRUE(info->scoreAnimation());
  Frames(5);  // 0.1 s into the first count-up
  EXPECT_GT(info->currentScore(), 0);
  EXPECT_LT(info->currentScore(), 1000);
  // These points arrive in the middle of a count. They must not move the running target of 1000,
  // but wait for the next count-up, which goes on to 1234.
  Score(234);
  Frames(11);  // the first one has ended at what it was asked for, the second one has started
  EXPECT_TRUE(info->scoreAnimation());
  EXPECT_GE(info->currentScore(), 1000);
  EXPECT_LT(info->currentScore(), 1234);
  Frames(20);
  EXPECT_FALSE(info->scoreAnimation());
  EXPECT_EQ(info->currentScore(), 1234);
  EXPECT_EQ(Text(info->Score), "1,234");
}

TEST_F(BossHudTest, MilestonesAreAnnouncedOnePerScoreMessageUntilTheLast) {
  Begin(30);
  const struct {
    int points;
    std::int64_t banner;  // milestone shown last after the message
    std::size_t left;
  } steps[] = {
      {9990, 0, 19},        // short of the first
      {10020, 10000, 18},   // 9990 -> 20010 passes two: the first now
      {10, 20000, 17},      // and the second at the next message
      {979990, 30000, 16},  // 1,000,000 reached: still one at a time
  };
  for (const auto& s : steps) {
    Score(s.points);
    EXPECT_EQ(banner->lastShown(), s.banner) << s.points;
    EXPECT_EQ(banner->checkScoreList().size(), s.left) << s.points;
  }
  // The banner's picture is chosen by the milestone's value, not by the total that passed it.
  EXPECT_EQ(banner->ScoreImage.get()->sprite(), "Textures/BossScore/30000");
  EXPECT_TRUE(banner->playing());
  // 16 milestones are still waiting and each message shows one however few points it brings, so 16
  // single points reach the last and empty the list.
  for (int i = 0; i < 16; ++i) Score(1);
  EXPECT_EQ(banner->lastShown(), 1000000);
  EXPECT_TRUE(banner->checkScoreList().empty());
  const std::int64_t total = banner->accScore();
  // With no milestone left to wait for, further points are not even added to the banner's total.
  Score(500000);
  EXPECT_EQ(banner->accScore(), total);
  EXPECT_EQ(banner->lastShown(), 1000000);
  Frames(150);  // in, stay and out
  EXPECT_FALSE(banner->playing());
  EXPECT_EQ(banner->ScoreImage.get()->alpha(), 0.0f);
}

TEST_F(BossHudTest, TurnsLeftKeepTheLastIconsAndAContinueWithNoneLeftBringsThreeBack) {
  Begin(3);
  EXPECT_EQ(Text(turns->gameObject().GetComponent<engine::Label>()), "x 3");
  EXPECT_EQ(turns->iconsShown(), 3);
  const auto shownIcons = [this] {
    std::string row;
    for (const auto& icon : turns->TurnIcon) row += icon.get()->gameObject().activeSelf() ? 'o' : '.';
    return row;
  };
  // The row holds ten icons and fills from the right, so three turns left light indices 7 to 9.
  EXPECT_EQ(shownIcons(), ".......ooo");
  Bus().Send<MessageID::Play_Brick_Ready>(nullptr, 1);
  Bus().Send<MessageID::Play_Brick_Ready>(nullptr, 2);
  Frames(60);
  EXPECT_EQ(turns->shown(), 1);
  EXPECT_EQ(shownIcons(), ".........o");
  // One turn was still left, yet the end of the run takes the count and the icons to zero.
  Bus().Send<MessageID::Play_Boss_GameOver>(nullptr, std::int64_t{120});
  Frames(60);
  EXPECT_EQ(turns->shown(), 0);
  EXPECT_EQ(shownIcons(), "..........");

  Bus().Send<MessageID::Play_Boss_Continue>(nullptr, 3);
  EXPECT_EQ(Text(turns->gameObject().GetComponent<engine::Label>()), "x 3");
  EXPECT_EQ(shownIcons(), ".......ooo");
  // The same icons were taken away earlier in the test, so a continue has to restore their alpha
  // and scale as well as switch them on.
  for (int k = 7; k < 10; ++k) {
    const engine::Picture* icon = turns->TurnIcon[static_cast<std::size_t>(k)].get();
    EXPECT_EQ(icon->alpha(), 1.0f) << k;
    EXPECT_EQ(icon->gameObject().transform().localScale().x, 1.0f) << k;
  }
  // The continue raised the limit from 3 to 6. With three turns played, 6 - 3 leaves three, so the
  // row must not change.
  Bus().Send<MessageID::Play_Brick_Ready_ContinueAfter>(nullptr, 3);
  Frames(60);
  EXPECT_EQ(turns->shown(), 3);
  EXPECT_EQ(turns->iconsShown(), 3);
  const auto dump = qb::BossHudDumpSection();
  EXPECT_EQ(dump["turnsLeft"], 3);
  EXPECT_EQ(dump["turnLimit"], 6);
  EXPECT_EQ(dump["iconsShown"], 3);
}

}  // namespace
