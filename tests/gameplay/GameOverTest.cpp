// The game-over screen in the real play scene: when it opens and what it does to the run, the continue
// and its rising price, the counters, and the turn reward.
#include "HudTestSupport.h"
#include "core/NoticePopup.h"
#include "core/TextManager.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Time.h"
#include "gameplay/hud/NumberFormat.h"
#include "gameplay/scene/HudBuild.h"
#include "profile/Catalogues.h"
#include "services/RewardVideo.h"
#include "ui/shared/ItemReward.h"

namespace {

using namespace hudtest;
using qb::ItemID;
using qb::ModeType;

// Scene path of the continue button, clicked by most tests that play on.
constexpr const char* kContinue = "MainCanvas/GameOver/ContinueButton";

// Runs the game-over screen in the play scene, either by really losing a run or by announcing a
// game over with chosen numbers, which sets score, best and turn directly. Results are read from
// the screen's texts, the player's wallet and items, the recorded messages and the save file. The
// wallet and items belong to the `UserManager` singleton, so tests compare against a value read
// beforehand unless they set it themselves.
class GameOverTest : public HudSceneTest {
 protected:
  int Diamonds() const { return qb::UserManager::Instance().Diamond(); }
  // Spends the whole balance before adding, so the result is `n` whatever the player started with.
  void SetDiamonds(int n) {
    auto& user = qb::UserManager::Instance();
    user.UseDiamond(user.Diamond());
    user.AddDiamond(n);
  }
  // Sums the four kinds because a reward may be any of them; a test can then ask for one more item
  // without knowing which was won.
  int Items() const {
    int n = 0;
    for (auto id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD})
      n += qb::UserManager::Instance().GetItemCount(id);
    return n;
  }
};

TEST_F(GameOverTest, ALostRunOpensTheScreenAfterItsDelayAndCannotBeResumed) {
  Start();
  // Read before the loss, because the score is credited the moment the run is lost, not when the
  // screen opens.
  const float pointsBefore = GamePoint();
  LoseRun();
  const int score = pc()->score();
  EXPECT_FLOAT_EQ(GamePoint(), pointsBefore + static_cast<float>(score));  // credited at once
  const double lostAt = engine::Time::time();
  // The save outlives the loss and goes only once the screen is open. The test for quitting in
  // between depends on this gap.
  ASSERT_TRUE(engine::Files::Exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()));
  WaitForGameOver();
  // The 0.03 s allows for the frame steps on either side of the delay, a frame being 0.02 s.
  EXPECT_GE(engine::Time::time() - lostAt, qb::PlayUIController::GAME_OVER_DELAY - 0.03);
  EXPECT_TRUE(qb::TimeManager::Instance().IsTimeStop());
  EXPECT_FALSE(engine::Files::Exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()));
  EXPECT_FALSE(Shown("MainCanvas/GameOver/ContinueNotice"));
  // The counters run on real time while the game stands still.
  Frames(40);
  EXPECT_EQ(TextAt("MainCanvas/GameOver/CurrentScore"), qb::hud::FormatNumber(score));
  EXPECT_EQ(TextAt("MainCanvas/GameOver/TurnPanel/Turn"), qb::hud::FormatNumber(pc()->turn()));
  EXPECT_EQ(TextAt("MainCanvas/GameOver/Wallet/DiamonValue"), std::to_string(Diamonds()));
  EXPECT_EQ(TextAt("MainCanvas/GameOver/ContinueButton/PriceTag/ContinuePrice"), "5");
  const auto dump = qb::HudDumpSection()["gameOver"];
  EXPECT_EQ(dump["shown"], true);
  EXPECT_EQ(dump["continuePrice"], 5);
}

// The save is still on disk when the process ends, so each later start finds a run that is already
// lost and already paid. It must refuse to resume it and must not credit the score again, however
// often the game is started.
TEST_F(GameOverTest, ARunLostAndQuitBeforeItsScreenIsPaidOnceOverLaterStarts) {
  Start();
  const float pointsBefore = GamePoint();
  LoseRun();
  const float paid = pointsBefore + static_cast<float>(pc()->score());
  ASSERT_TRUE(engine::Files::Exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()));
  for (int launch = 0; launch < 3; ++launch) {
    // The process ends in the gap before the game-over screen; the game is started again.
    RestartApplication();
    savetest::ResetManagers();
    EXPECT_FALSE(qb::StageSaveManager::Instance().Load()) << "launch " << launch;
    EXPECT_FLOAT_EQ(GamePoint(), paid) << "launch " << launch;
  }
}

TEST_F(GameOverTest, AContinuePaysSavesAndPlaysOn) {
  Start();
  LoseAndWait();
  const int before = Diamonds();
  // Cleared after the loss, so the order checked below comes from the click alone: the diamonds
  // are taken first, then the run continues.
  bus.Clear();
  ASSERT_TRUE(Click(kContinue));
  EXPECT_EQ(Diamonds(), before - 5);
  EXPECT_TRUE(bus.InOrder({MessageID::User_Update_Diamond, MessageID::Play_Continue}));
  EXPECT_EQ(analytics->Count("이어하기", "이어하기"), 1);
  EXPECT_FALSE(GameOverShown());
  EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());
  ASSERT_TRUE(engine::Files::Exists(qb::StageSaveManager::Instance().STAGE_SAVE_PATH()));
  EXPECT_EQ(qb::StageSaveManager::Instance().Data()->ModeType, ModeType::Normal);
  // Saved at once with the bricks the continue leaves: a run cut short before the board settles
  // resumes on that board, as the save written once it has settled does.
  const auto onDisk = [] {
    const auto text = engine::Files::ReadAll(qb::StageSaveManager::Instance().STAGE_SAVE_PATH());
    auto data = text ? qb::StageSaveManager::FromJsonText(*text) : nullptr;
    auto* normal = dynamic_cast<qb::NormalSaveData*>(data.get());
    // A missing file, unreadable text or a save of another mode all count as zero bricks, as the
    // cast of a null pointer gives null again.
    return normal ? normal->NormalBrickInfoList.size() : std::size_t{0};
  };
  // Has to be read before the board settles, or it would compare the later save with itself.
  const std::size_t atOnce = onDisk();
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 600));
  EXPECT_FALSE(ui()->gameOver());
  // Without this check two failed reads, 0 and 0, would pass as equal boards.
  EXPECT_GT(atOnce, 0u);
  EXPECT_EQ(atOnce, onDisk());
}

TEST_F(GameOverTest, EveryContinueOfTheRunCostsMore) {
  SetDiamonds(1000);
  Start();
  // The price rises with each continue of the run and stays at 30 from the fifth on. Together they
  // cost 107, so 1000 diamonds never run short.
  const int prices[] = {5, 7, 15, 20, 30, 30};
  for (int price : prices) {
    AnnounceGameOver(10, 10, 3);
    EXPECT_EQ(TextAt("MainCanvas/GameOver/ContinueButton/PriceTag/ContinuePrice"), std::to_string(price));
    const int before = Diamonds();
    ASSERT_TRUE(Click(kContinue));
    EXPECT_EQ(Diamonds(), before - price);
    Frames(2);
  }
  EXPECT_EQ(gameOver()->continueAccCount(), 6);
}

// 11 diamonds pay the first price of 5 and leave 6. That would cover 5 again but not the 7 now
// asked, so the refusal also shows that the price went up.
TEST_F(GameOverTest, TooFewDiamondsForTheNextContinueShowTheNoticeOnly) {
  SetDiamonds(11);
  Start();
  AnnounceGameOver(10, 10, 3);
  ASSERT_TRUE(Click(kContinue));  // 5 of 11
  ASSERT_EQ(Diamonds(), 6);
  Frames(2);
  AnnounceGameOver(12, 12, 4);
  bus.Clear();
  ASSERT_TRUE(Click(kContinue));  // 7 needed
  EXPECT_EQ(Diamonds(), 6);
  EXPECT_EQ(bus.Count(MessageID::Play_Continue), 0);
  EXPECT_TRUE(GameOverShown());
  auto* notice = engine::GameObject::FindObjectOfType<qb::NoticePopup>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->buttonType(), qb::NoticePopup::ButtonType::YesOrNo);
  EXPECT_EQ(notice->text(), qb::TextManager::Instance().GetText(qb::TextID::LackDiamond));
  // Yes leads on to the diamond shop; the refused continue itself leaves the screen open and the
  // balance alone.
  ASSERT_TRUE(Click("MainCanvas/NoticePopup/Window/Yes"));
  EXPECT_EQ(PopupsAskedFor(qb::PopupManager::Popup::DiamondShopPopup), 1);
}

TEST_F(GameOverTest, NumbersAreGroupedAndABestOfZeroReadsZero) {
  Start();
  AnnounceGameOver(0, 0, 1);
  Frames(40);
  EXPECT_EQ(TextAt("MainCanvas/GameOver/BestPanel/BestScore"), "0");
  EXPECT_EQ(TextAt("MainCanvas/GameOver/CurrentScore"), "0");
  // Continuing closes the first screen, so the second announcement opens it afresh with the large
  // numbers.
  ASSERT_TRUE(Click(kContinue));
  Frames(2);
  AnnounceGameOver(1234567, 2345678, 1001);
  Frames(40);
  EXPECT_EQ(TextAt("MainCanvas/GameOver/CurrentScore"), "1,234,567");
  EXPECT_EQ(TextAt("MainCanvas/GameOver/BestPanel/BestScore"), "2,345,678");
  EXPECT_EQ(TextAt("MainCanvas/GameOver/TurnPanel/Turn"), "1,001");
}

TEST_F(GameOverTest, NumberAndCountdownFormats) {
  const struct {
    // The sign stays outside the grouping: -4321 reads "-4,321".
    std::int64_t value;
    const char* text;
  } numbers[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4321, "-4,321"}};
  for (const auto& n : numbers) EXPECT_EQ(qb::hud::FormatNumber(n.value), n.text);
  const struct {
    int seconds;
    const char* text;
  } waits[] = {{0, ""}, {-3, ""}, {5, "00:05"}, {65, "01:05"}, {600, "10:00"}};
  for (const auto& w : waits) EXPECT_EQ(qb::hud::FormatCountdown(w.seconds), w.text);
}

TEST_F(GameOverTest, TheVideoButtonWaitsForItsCountdown) {
  // The last diamond video was 170 s ago: its next one comes in about 10 s.
  engine::Settings().SetInt(qb::RewardVideoDiamond::SAVE_KEY, qb::RewardVideoBase::GetNowSecond() - 170);
  Start();
  LoseAndWait();
  const std::string button = "MainCanvas/GameOver/VideoRewardButton";
  ASSERT_TRUE(Shown(button));
  // Only checked for not being empty: starting and losing the run uses up part of the 10 s, so the
  // exact text can vary.
  EXPECT_NE(TextAt("MainCanvas/GameOver/RewardCheckTime"), "");
  EXPECT_FALSE(At(button)->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(Click(button));
  Frames(13 * 50);  // 13 s of unscaled time; game time stands still behind the screen
  EXPECT_EQ(TextAt("MainCanvas/GameOver/RewardCheckTime"), "");
  EXPECT_TRUE(At(button)->GetComponent<engine::Button>()->interactable());
}

TEST_F(GameOverTest, ARunOfFiftyTurnsWinsOneItemAndAShorterOneTheHint) {
  const struct {
    int turn;
    bool wins;
  } cases[] = {{49, false}, {50, true}};
  // 49 and 50 sit on either side of the limit, and each case starts its own run so that the item
  // count before it is fresh.
  for (const auto& c : cases) {
    Start();
    const int before = Items();
    AnnounceGameOver(100, 100, c.turn);
    EXPECT_EQ(Items(), before + (c.wins ? 1 : 0)) << c.turn;
    EXPECT_EQ(Shown("MainCanvas/GameOver/ItemReward/Hint"), !c.wins);
    EXPECT_EQ(Shown("MainCanvas/GameOver/ItemReward/Item"), c.wins);
    if (c.wins) {
      // The kind won is not fixed, so the name on screen is compared with the item the reward
      // reports.
      const qb::ItemData* won = gameOver()->ItemRewardObj->rewardItem();
      ASSERT_NE(won, nullptr);
      EXPECT_EQ(TextAt("MainCanvas/GameOver/ItemReward/Item/Name"), won->Name());
      EXPECT_EQ(TextAt("MainCanvas/GameOver/ItemReward/Item/RewardInfo"), "x 1");
      EXPECT_EQ(bus.Count(MessageID::Play_Item_Get), 1);
      EXPECT_TRUE(qb::UserManager::Instance().NewItemGot());
    } else {
      EXPECT_EQ(TextAt("MainCanvas/GameOver/ItemReward/Hint"), qb::ItemReward::HINT_TEXT);
    }
  }
}

// The reverse of a normal run, where the notice stays hidden.
TEST_F(GameOverTest, TheItemModeShowsTheContinueNoticeInsteadOfTheReward) {
  Start(ModeType::Item);
  AnnounceGameOver(10, 10, 3);
  EXPECT_TRUE(Shown("MainCanvas/GameOver/ContinueNotice"));
  EXPECT_FALSE(Shown("MainCanvas/GameOver/ItemReward"));
}

TEST_F(GameOverTest, AContinuePaidElsewhereAlsoClosesTheScreenAndCounts) {
  Start();
  AnnounceGameOver(10, 10, 3);
  // Sent without a click, so closing the screen, letting time run and raising the next price from
  // 5 to 7 must all hang on the message and not on the button.
  qb::MessageManager::Instance().Send<MessageID::Play_Continue>();
  EXPECT_FALSE(GameOverShown());
  EXPECT_FALSE(qb::TimeManager::Instance().IsTimeStop());
  Frames(2);
  AnnounceGameOver(11, 11, 4);
  EXPECT_EQ(TextAt("MainCanvas/GameOver/ContinueButton/PriceTag/ContinuePrice"), "7");
}

}  // namespace
