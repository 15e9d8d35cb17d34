// The daily run: its board comes from the day alone (not the profile, not the rest of the run's random
// numbers), one start a day is the day's attempt and the rest are practice, and a saved daily run comes
// back on the day it was started.
#include <fstream>
#include <sstream>
#include <tuple>

#include "PlayTestSupport.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "gameplay/board/BrickController.h"
#include "gameplay/bricks/BrickBase.h"
#include "gameplay/bricks/BrickGage.h"
#include "run/CurrentRun.h"
#include "run/DailyDate.h"
#include "run/DailyRecords.h"
#include "services/ScreenShotSharePopup.h"

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;
namespace fs = std::filesystem;

// One brick as its row was made: row, kind, slot position and strength.
using Brick = std::tuple<int, qb::BrickType, float, float>;
using Board = std::vector<Brick>;

class DailyRunTest : public PlaySceneTest {
 protected:
  qb::BrickController& board() const { return *engine::GameObject::FindObjectOfType<qb::BrickController>(); }

  /// The bricks of `row` as they were just placed.
  static void Take(const std::vector<qb::BrickBase*>& row, Board& out) {
    for (auto* b : row) {
      const auto* gage = dynamic_cast<const qb::BrickGage*>(b);
      out.emplace_back(b->RowIndex, b->BrickType, b->transform().localPosition().x, gage ? gage->MaxHP() : 0.0f);
    }
  }
  /// Ends `volleys` volleys without a shot; every new row is taken as it is placed.
  Board Rows(int volleys) {
    Board out;
    Take(board().Bricks().back(), out);
    for (int i = 0; i < volleys; ++i) {
      qb::MessageManager::Instance().Send<MessageID::Play_Ball_All_Stop>(nullptr);
      Take(board().Bricks().back(), out);
      Frames(20);
    }
    return out;
  }
  /// A fresh player (profile, records, random state) starts a daily run on `date`.
  void StartDaily(const std::string& date, CharacterID ball, std::uint64_t seed, bool colouredBricks = false) {
    savetest::ResetManagers();
    qb::RegisterPlay();
    engine::Random().Seed(seed);
    qb::daily::SetDateOverride(date);
    if (colouredBricks) {
      auto& user = qb::UserManager::Instance();
      user.AddSpecialItem(qb::SpecialItemID::Brick);
      user.SelectSpecialItem(qb::SpecialItemID::Brick, true);
    }
    StartRun(ModeType::Daily, ball);
  }
  Board DailyBoard(const std::string& date, CharacterID ball, std::uint64_t seed, bool colouredBricks = false) {
    StartDaily(date, ball, seed, colouredBricks);
    return Rows(14);
  }
  static std::string Text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(DailyRunTest, PlayersOnTheSameDayGetTheSameRowsAndTheNextDayOthers) {
  const Board first = DailyBoard("2026-12-25", CharacterID::Character_001, 1);
  const Board second = DailyBoard("2026-12-25", CharacterID::Character_007, 987654321, true);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first, second);
  // The wide bricks of row 10 and up are part of what is compared.
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const Brick& b) { return std::get<0>(b) >= 10; }));

  EXPECT_NE(DailyBoard("2026-12-26", CharacterID::Character_001, 1), first);
  // A normal run's rows follow the run's own random numbers instead.
  savetest::ResetManagers();
  qb::RegisterPlay();
  engine::Random().Seed(1);
  StartRun(ModeType::Normal, CharacterID::Character_001);
  const Board normalA = Rows(14);
  savetest::ResetManagers();
  qb::RegisterPlay();
  engine::Random().Seed(2);
  StartRun(ModeType::Normal, CharacterID::Character_001);
  EXPECT_NE(Rows(14), normalA);
}

TEST_F(DailyRunTest, OnlyTheFirstStartOfTheDayCountsAndKeepsItsReplay) {
  StartDaily("2026-12-25", CharacterID::Character_001, 5);
  auto& run = qb::CurrentRun::Instance();
  EXPECT_FALSE(run.values().dailyPractice);
  EXPECT_EQ(run.values().dailyDate, "2026-12-25");
  ASSERT_NE(qb::StageSaveManager::Instance().NormalData(), nullptr);
  EXPECT_EQ(qb::StageSaveManager::Instance().NormalData()->DailyDate, "2026-12-25");
  EXPECT_FALSE(qb::DailyRecords::Instance().AttemptOpen("2026-12-25"));
  // The attempt ends (game over) at 42 points, turn 9, with its replay next to the run save.
  ASSERT_TRUE(engine::Files::WriteAtomic(engine::DataDirectory::Path() / "replay.json", "{\"attempt\":1}"));
  run.values().score = 41;
  run.values().turn = 9;
  EXPECT_FALSE(run.AddScorePoint()) << "one attempt a day: no record to beat";
  EXPECT_EQ(run.ModeBestScore(), 42);  // the game-over screen's best: this attempt
  run.Discard();
  const fs::path kept = qb::DailyRecords::ReplayPath("2026-12-25");
  EXPECT_EQ(Text(kept), "{\"attempt\":1}");
  // Its screenshot, shared, takes the day's replay along.
  const fs::path picture = engine::DataDirectory::Path() / "Quellbrand_2026-12-25_20-00-00.png";
  EXPECT_EQ(qb::ScreenShotSharePopup::KeepAttachment(picture),
            engine::DataDirectory::Path() / "Quellbrand_2026-12-25_20-00-00.replay.json");
  EXPECT_EQ(Text(engine::DataDirectory::Path() / "Quellbrand_2026-12-25_20-00-00.replay.json"), "{\"attempt\":1}");

  // A second start that day (the records read again, as at the next start of the game) is practice.
  qb::DailyRecords::ResetForTests();
  qb::RegisterPlay();
  StartRun(ModeType::Daily, CharacterID::Character_001);
  EXPECT_TRUE(qb::CurrentRun::Instance().values().dailyPractice);
  EXPECT_TRUE(qb::StageSaveManager::Instance().NormalData()->DailyPractice);
  ASSERT_TRUE(engine::Files::WriteAtomic(engine::DataDirectory::Path() / "replay.json", "{\"practice\":1}"));
  qb::CurrentRun::Instance().values().score = 500;
  EXPECT_EQ(qb::CurrentRun::Instance().ModeBestScore(), 42);
  qb::CurrentRun::Instance().Discard();
  // A practice run's screenshot takes its own replay.
  ASSERT_TRUE(qb::ScreenShotSharePopup::KeepAttachment(picture));
  EXPECT_EQ(Text(engine::DataDirectory::Path() / "Quellbrand_2026-12-25_20-00-00.replay.json"), "{\"practice\":1}");

  auto day = qb::DailyRecords::Instance().Find("2026-12-25");
  ASSERT_TRUE(day);
  EXPECT_EQ(*day, (qb::DailyRecords::Day{"2026-12-25", 42, 9, 1}));
  EXPECT_EQ(Text(kept), "{\"attempt\":1}");
  // The next day has its own attempt.
  EXPECT_TRUE(qb::DailyRecords::Instance().AttemptOpen("2026-12-26"));
  qb::DailyRecords::ResetForTests();
  EXPECT_EQ(qb::DailyRecords::Instance().Days(), (std::vector<qb::DailyRecords::Day>{{"2026-12-25", 42, 9, 1}}));
}

TEST_F(DailyRunTest, ARunStartedBeforeMidnightResumesOnItsOwnDay) {
  const Board uninterrupted = DailyBoard("2026-12-31", CharacterID::Character_001, 3);

  StartDaily("2026-12-31", CharacterID::Character_001, 3);
  Rows(4);
  // The game is closed; it starts again after midnight.
  RestartApplication();
  savetest::ResetManagers();
  qb::RegisterPlay();
  qb::daily::SetDateOverride("2027-01-01");
  auto& save = qb::StageSaveManager::Instance();
  ASSERT_TRUE(save.Load());
  ASSERT_EQ(save.Data()->ModeType, ModeType::Daily);
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, save.Data()->ModeType);
  LoadGameScene();
  EXPECT_EQ(qb::CurrentRun::Instance().values().dailyDate, "2026-12-31");
  const Board after = Rows(4);
  // The rows made after the resume are the ones the day's board has at those rows.
  Board expected;
  for (const Brick& b : uninterrupted)
    if (std::get<0>(b) >= 5 && std::get<0>(b) <= 8) expected.push_back(b);
  Board made;
  for (const Brick& b : after)
    if (std::get<0>(b) >= 5) made.push_back(b);
  EXPECT_EQ(made, expected);
  // Resuming used no attempt of the new day.
  EXPECT_TRUE(qb::DailyRecords::Instance().AttemptOpen("2027-01-01"));
}

TEST(DailyDate, DatesAreCheckedAndCounted) {
  for (const char* good : {"2026-12-25", "2028-02-29", "2000-01-01"}) EXPECT_TRUE(qb::daily::IsDate(good)) << good;
  for (const char* bad : {"2026-02-30", "2026-13-01", "26-12-25", "2026-12-5", "2026/12/25", "2026-12-25x", "",
                          "../../etc", "1999-12-31"})
    EXPECT_FALSE(qb::daily::IsDate(bad)) << bad;
  EXPECT_EQ(qb::daily::NextDate("2026-12-31"), "2027-01-01");
  EXPECT_EQ(qb::daily::NextDate("2028-02-28"), "2028-02-29");
  EXPECT_NE(qb::daily::RowSeed("2026-12-25", 3), qb::daily::RowSeed("2026-12-25", 4));
  EXPECT_NE(qb::daily::RowSeed("2026-12-25", 3), qb::daily::RowSeed("2026-12-26", 3));
}

}  // namespace
