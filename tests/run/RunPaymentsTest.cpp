// Money moved when a run ends or is continued, with the process killed after each of its writes: every
// next start finds either the step undone or the step done, never the money lost or paid twice.
#include <gtest/gtest.h>

#include "../profile/SaveTestSupport.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "run/RunPayments.h"
#include "run/StageSaveManager.h"

namespace {

using namespace qb;

class RunPaymentsTest : public savetest::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine::Engine::Reset();
    ResetSingletonsForTests();
  }
  void TearDown() override {
    engine::Engine::Reset();
    ResetSingletonsForTests();
    SaveTest::TearDown();
  }

  StageSaveManager& save() { return StageSaveManager::Instance(); }
  float DragonBalls() { return PortInfo::ins()->GamePoint(); }
  int Diamonds() { return UserManager::Instance().Diamond(); }
  bool RunFileThere() { return engine::Files::Exists(save().STAGE_SAVE_PATH()); }

  /// A run at the start of turn `turn`, saved.
  void SaveRunAt(int turn) {
    auto& s = save();
    s.SetMode(ModeType::Normal);
    s.SetCharacterCount(3);
    s.SetCharacterStartPosition({0.5f, -3.9f});
    s.SetNormalCurrentLine(turn);
    s.SetTurn(turn);
    s.SetScore(turn * 10);
    ASSERT_TRUE(s.Save());
  }
  /// The process ends; the game starts again on the same data and looks for a run to resume.
  bool NextStart() {
    engine::Engine::Reset();
    ResetSingletonsForTests();
    savetest::ResetManagers();
    engine::SettingsStore::ResetForTests();
    return StageSaveManager::Instance().Load();
  }
};

TEST_F(RunPaymentsTest, ALostRunIsPaidOnceWhereverTheProcessStops) {
  // The steps of a loss: the run's last save is on disk, the Dragon Balls are paid, the save is removed.
  for (int killAfter = 0; killAfter <= 2; ++killAfter) {
    SCOPED_TRACE("killed after step " + std::to_string(killAfter));
    for (const auto& name : FilesStartingWith("Dragon_data_stage")) std::filesystem::remove(DataFile(name));
    engine::Settings().DeleteAll();
    SaveRunAt(34);
    if (killAfter >= 1) {
      ASSERT_TRUE(runpay::PayEndedRun(340));
    }
    if (killAfter >= 2) save().Reset();
    const bool resumed = NextStart();
    // Killed before the payment, the run is still on (it resumes and ends again, paying then).
    EXPECT_EQ(resumed, killAfter == 0);
    EXPECT_EQ(DragonBalls(), killAfter == 0 ? 0.0f : 340.0f);
    // Launch after launch, nothing more is paid and the lost run never returns.
    for (int launch = 0; launch < 3 && killAfter > 0; ++launch) {
      EXPECT_FALSE(NextStart());
      EXPECT_FALSE(RunFileThere());
      EXPECT_EQ(DragonBalls(), 340.0f);
    }
  }
}

TEST_F(RunPaymentsTest, OnlyThePaidSaveIsDiscarded) {
  SaveRunAt(8);
  ASSERT_TRUE(runpay::PayEndedRun(80));
  // The run was continued: its new save is a run in play, not the one paid for.
  save().SetTurn(9);
  ASSERT_TRUE(save().Save());
  ASSERT_TRUE(NextStart());
  EXPECT_EQ(save().Data()->Turn, 9);
  EXPECT_EQ(DragonBalls(), 80.0f);
}

TEST_F(RunPaymentsTest, AContinueIsBoughtWholeOrNotAtAllWhereverTheProcessStops) {
  constexpr int kPrice = 7;
  // The steps of a continue after the loss (its run save already removed): journal, wallet, continued
  // run save, journal dropped.
  for (int killAfter = 0; killAfter <= 4; ++killAfter) {
    SCOPED_TRACE("killed after step " + std::to_string(killAfter));
    for (const auto& name : FilesStartingWith("Dragon_data")) std::filesystem::remove(DataFile(name));
    engine::Settings().DeleteAll();
    NextStart();
    const int before = Diamonds();
    auto& user = UserManager::Instance();
    if (killAfter >= 1) runpay::BeginContinue(before, kPrice);
    if (killAfter >= 2) {
      user.UseDiamond(kPrice);
      user.SaveData();
    }
    if (killAfter >= 3) {
      save().SetMode(ModeType::Normal);
      save().SetCharacterCount(2);
      save().SetTurn(12);
      // The file reaches the disk; the process may stop before the journal goes.
      WriteText(save().STAGE_SAVE_PATH(), StageSaveManager::ToJsonText(*save().Data()));
    }
    if (killAfter >= 4) runpay::RunSaved();
    const bool resumed = NextStart();
    EXPECT_EQ(resumed, killAfter >= 3);
    EXPECT_EQ(Diamonds(), resumed ? before - kPrice : before);
    EXPECT_FALSE(engine::Settings().HasKey(runpay::CONTINUE_KEY)) << "the repair is done once";
    // And the next start after that changes nothing more.
    EXPECT_EQ(NextStart(), resumed);
    EXPECT_EQ(Diamonds(), resumed ? before - kPrice : before);
  }
}

TEST_F(RunPaymentsTest, ALongRunsPrizeIsGivenOnceWhereverTheProcessStops) {
  // The steps of a loss with a prize: payment with the prize pending, run save removed, the prize in
  // the profile, the pending note dropped (the last two make one CollectPrize).
  for (int killAfter = 0; killAfter <= 4; ++killAfter) {
    SCOPED_TRACE("killed after step " + std::to_string(killAfter));
    for (const auto& name : FilesStartingWith("Dragon_data")) std::filesystem::remove(DataFile(name));
    engine::Settings().DeleteAll();
    NextStart();
    auto& user = UserManager::Instance();
    const int before = user.GetItemCount(ItemID::ItemB);
    SaveRunAt(55);
    if (killAfter >= 1) {
      ASSERT_TRUE(runpay::PayEndedRun(550, ItemID::ItemB));
    }
    if (killAfter >= 2) save().Reset();
    if (killAfter == 3) {
      user.AddItem(ItemID::ItemB, 1, true);  // the profile has it; the note is still there
      user.SaveDefaultData();
    }
    if (killAfter >= 4) {
      EXPECT_EQ(runpay::CollectPrize(), ItemID::ItemB);
    }
    const bool resumed = NextStart();
    EXPECT_EQ(resumed, killAfter == 0);
    const int expected = killAfter == 0 ? before : before + 1;
    EXPECT_EQ(UserManager::Instance().GetItemCount(ItemID::ItemB), expected);
    EXPECT_FALSE(engine::Settings().HasKey(runpay::ITEM_REWARD_KEY));
    EXPECT_EQ(runpay::CollectPrize(), std::nullopt) << "nothing is left to hand out";
    NextStart();
    EXPECT_EQ(UserManager::Instance().GetItemCount(ItemID::ItemB), expected);
  }
}

TEST_F(RunPaymentsTest, AReplayedTurnPaysOnlyTheFishNotStoredYet) {
  auto& port = *PortInfo::ins();
  port.Init();
  const auto fish = [] { return PortInfo::ins()->FishList[0].size() + PortInfo::ins()->FishList[1].size(); };
  // Turn 50 pays three fish; the process stops after `stored` of them and the turn is played again.
  for (int stored = 0; stored <= 3; ++stored) {
    SCOPED_TRACE("stopped after fish " + std::to_string(stored));
    runpay::ForgetPaidFish();
    const std::size_t start = fish();
    runpay::RestartFishCount();
    for (int i = 0; i < stored; ++i) EXPECT_TRUE(runpay::PayRunFish(50, i % 2, nullptr));
    runpay::RestartFishCount();  // the resumed run's play scene
    for (int i = 0; i < 3; ++i) EXPECT_EQ(runpay::PayRunFish(50, i % 2, nullptr), i >= stored);
    EXPECT_EQ(fish(), start + 3);
    // The next fish turn pays again; so does the same turn number in a new run.
    EXPECT_TRUE(runpay::PayRunFish(55, 0, nullptr));
    runpay::ForgetPaidFish();
    EXPECT_TRUE(runpay::PayRunFish(55, 0, nullptr));
    EXPECT_EQ(fish(), start + 5);
  }
}

TEST_F(RunPaymentsTest, AReplayedAllClearDrawsTheSameAndPaysWhatWasNotPaidYet) {
  // The all-clear of turn 12 pays 700 Dragon Balls (with its note) and then 2 diamonds; the process stops
  // before the first write, between the two, or after both, and the turn is played again from its save.
  for (int killAfter = 0; killAfter <= 2; ++killAfter) {
    SCOPED_TRACE("killed after write " + std::to_string(killAfter));
    for (const auto& name : FilesStartingWith("Dragon_data")) std::filesystem::remove(DataFile(name));
    engine::Settings().DeleteAll();
    NextStart();
    PortInfo::ins()->Init();
    SaveRunAt(12);
    const float points = DragonBalls();
    const int diamonds = Diamonds();
    const std::uint64_t seed = runpay::AllClearSeed(12);
    if (killAfter == 1) {
      ASSERT_TRUE(
          PortInfo::ins()->SetGamePointWith(points + 700, {{runpay::ALL_CLEAR_KEY, runpay::PairText({12, diamonds})}}));
    }
    if (killAfter == 2) {
      EXPECT_TRUE(runpay::PayAllClear(12, 700, 2));
    }
    ASSERT_TRUE(NextStart());
    EXPECT_EQ(runpay::AllClearSeed(12), seed) << "the turn played again draws the same reward";
    EXPECT_EQ(runpay::PayAllClear(12, 700, 2), killAfter < 2);
    EXPECT_FLOAT_EQ(DragonBalls(), points + 700);
    EXPECT_EQ(Diamonds(), diamonds + 2);
    // The next turn's all-clear, and the same turn of a new run, pay again.
    EXPECT_TRUE(runpay::PayAllClear(13, 0, 1));
    runpay::ForgetPaidFish();
    EXPECT_TRUE(runpay::PayAllClear(12, 0, 1));
    EXPECT_EQ(Diamonds(), diamonds + 4);
  }
}

TEST_F(RunPaymentsTest, TheJournalTextReadsBackAndRefusesNonsense) {
  const runpay::ContinueJournal j{50, 15, "ab12"};
  runpay::ContinueJournal back;
  ASSERT_TRUE(runpay::ReadJournal(runpay::JournalText(j), back));
  EXPECT_EQ(back.diamondsBefore, 50);
  EXPECT_EQ(back.price, 15);
  EXPECT_EQ(back.runDigestBefore, "ab12");
  ASSERT_TRUE(runpay::ReadJournal(runpay::JournalText({5, 5, ""}), back));
  EXPECT_TRUE(back.runDigestBefore.empty());
  for (const char* bad : {"", "5", "5 5", "5 0 -", "4 5 -", "-1 5 -", "x 5 -", "5 5 "})
    EXPECT_FALSE(runpay::ReadJournal(bad, back)) << bad;
  runpay::CountPair pair;
  ASSERT_TRUE(runpay::ReadPair(runpay::PairText({50, 3}), pair));
  EXPECT_EQ(pair.first, 50);
  EXPECT_EQ(pair.second, 3);
  for (const char* bad : {"", "5", "5 ", " 5", "5 x", "5 5 5"}) EXPECT_FALSE(runpay::ReadPair(bad, pair)) << bad;
  // An unreadable pending prize is dropped and gives nothing.
  engine::Settings().SetString(runpay::ITEM_REWARD_KEY, "9 0");
  EXPECT_EQ(runpay::CollectPrize(), std::nullopt);
  EXPECT_FALSE(engine::Settings().HasKey(runpay::ITEM_REWARD_KEY));
  // An unreadable journal is dropped without touching the wallet.
  const int before = Diamonds();
  engine::Settings().SetString(runpay::CONTINUE_KEY, "garbage");
  NextStart();
  EXPECT_EQ(Diamonds(), before);
  EXPECT_FALSE(engine::Settings().HasKey(runpay::CONTINUE_KEY));
}

}  // namespace
