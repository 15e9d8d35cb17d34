// The run save: the resume contract between the play controller, the board and the next start, the file
// text, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "../profile/SaveTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "profile/Catalogues.h"
#include "run/StageSaveManager.h"

namespace {

namespace fs = std::filesystem;
using namespace qb;

// Plays the parts of the board, the play controller and the process around the save singleton.
// Tests that go through NextStart() see what survived in the file, while tests that stay on save()
// see the record in memory.
class RunSaveTest : public savetest::SaveTest {
 protected:
  StageSaveManager& save() { return StageSaveManager::Instance(); }
  /// The next start of the game: a new process loads the file.
  StageSaveManager& NextStart() {
    // The reset drops the record in memory, so whatever Load() brings back must have come from the
    // file.
    StageSaveManager::ResetForTests();
    StageSaveManager::Instance().Load();
    return StageSaveManager::Instance();
  }
  fs::path SaveFile() const { return DataFile("Dragon_data_stage"); }

  /// What the board and the controller do when a new run starts and its first turn is announced.
  void StartRun(ModeType mode) {
    // SetMode goes first because it decides which kind of record the run has: NormalData() for
    // Normal, Item and Daily, BossRunData() for the boss mode used here. The values set afterwards
    // belong to that record.
    auto& s = save();
    s.SetMode(mode);
    s.SetCharacterStartPosition({0.0f, -3.1f});
    s.SetCharacterCount(1);
  }
  /// A turn completes: the board records its bricks, the controller the run values, then saves.
  void CompleteTurn(int turn, int line, const std::vector<NormalBrickInfo>& bricks) {
    auto& s = save();
    s.SetNormalCurrentLine(line);
    // MaxHP is not passed on, because the first record of a brick number takes its strength as the
    // maximum. A brick listed with 3 of 8 is therefore stored as 3 of 3.
    for (const auto& b : bricks)
      s.SetNormalBrickInfo(b.Number, b.RowIndex, b.BrickType, {b.PositionX, b.PositionY}, b.CurrentHP, b.IsSideRemove,
                           false);
    // Runs after the bricks are recorded and before the save, so rows that have grown too old for
    // this line do not reach the file.
    s.ArrangeNormalBricks(line);
    s.SetCharacterBonusCount(0.25f);
    // One more than the turn number: after turn 4 the run owns 5 characters.
    s.SetCharacterCount(turn + 1);
    s.SetCharacterStartPosition({1.5f, -3.1f});
    // A completed turn has no volley in flight. With the flag left true, the saved record would
    // ask the next start to fire again.
    s.SetFire(false);
    s.SetScore(turn * 10);
    s.SetTurn(turn);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever is on disk.
    ASSERT_TRUE(s.Save());
  }
};

// Turn 4 is saved complete, then the fire flag and the angles are saved on top of it. The resumed
// record must hold both: the values from the end of turn 4 and the volley that still has to be
// fired.
TEST_F(RunSaveTest, AVolleyCutShortIsFiredAgainOnResume) {
  StartRun(ModeType::Normal);
  CompleteTurn(4, 5, {{7, 4, BrickType::Brick01G, 8, 8, -2.0f, 1.0f, false}});
  const float angles[] = {-31.5f, 12.25f};
  save().SetFire(true);
  save().SetShotDir(angles);
  ASSERT_TRUE(save().Save());
  // The process dies here, before the balls came back.
  auto& next = NextStart();
  ASSERT_TRUE(next.HasLastPlayedData());
  const auto* d = next.NormalData();
  // An ASSERT, because the lines below read through the pointer.
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ModeType, ModeType::Normal);
  EXPECT_TRUE(d->CharacterFire);
  EXPECT_EQ(d->CharacterShotAngles, (std::vector<float>{-31.5f, 12.25f}));
  EXPECT_EQ(d->Turn, 4);
  EXPECT_EQ(d->Score, 40);
  EXPECT_EQ(d->CharacterCount, 5);
  EXPECT_FLOAT_EQ(d->CharacterBonusValue, 0.25f);
  EXPECT_FLOAT_EQ(d->StartPositionX, 1.5f);
  EXPECT_EQ(d->CurrentLine, 5);
}

TEST_F(RunSaveTest, ABrickHitDownResumesWithItsGauge) {
  StartRun(ModeType::Normal);
  auto& s = save();
  // The first sight of brick 3 fixes its row, type, position and a MaxHP of 8.
  s.SetNormalBrickInfo(3, 2, BrickType::Brick02G, {72.0f, 288.0f}, 8.0f, false, false);
  // Hits: the board records the brick again with its remaining strength; its first sight stays.
  s.SetNormalBrickInfo(3, 9, BrickType::Brick03G, {0.0f, 0.0f}, 3.0f, false, false);
  ASSERT_TRUE(s.Save());
  const auto& bricks = NextStart().NormalData()->NormalBrickInfoList;
  ASSERT_EQ(bricks.size(), 1u);
  // From the second call only the strength is taken. Row 9, Brick03G and the origin are ignored,
  // so the gauge resumes at 3 of 8 on the brick as first seen.
  EXPECT_EQ(bricks[0], (NormalBrickInfo{3, 2, BrickType::Brick02G, 3.0f, 8.0f, 72.0f, 288.0f, false}));
}

TEST_F(RunSaveTest, RemovedAndOldBricksLeaveTheRecord) {
  StartRun(ModeType::Normal);
  auto& s = save();
  // Brick numbers are 100 plus the row, so 21 bricks fill rows 0 to 20, and numbers 119 and 120
  // below mean rows 19 and 20.
  for (int row = 0; row <= 20; ++row)
    s.SetNormalBrickInfo(100 + row, row, BrickType::Brick01G, {0, 0}, 1, false, false);
  s.SetNormalBrickInfo(120, 0, BrickType::Brick01G, {0, 0}, 0, false, true);  // broken
  s.SetNormalBrickInfo(555, 0, BrickType::Brick01G, {0, 0}, 0, false, true);  // never recorded: nothing
  // A moving ball brick whose body was knocked away keeps its entry, now side-removed.
  s.SetNormalBrickInfo(119, 0, BrickType::Brick01BM, {0, 0}, 0, true, false);
  // Rows 0 to 4 are more than 15 rows behind row 20 and are dropped. Row 5 is exactly 15 behind
  // and stays.
  s.ArrangeNormalBricks(20);
  std::vector<int> rows;
  for (const auto& b : s.NormalData()->NormalBrickInfoList) rows.push_back(b.RowIndex);
  EXPECT_EQ(rows.front(), 5) << "row 5 is still within 15 rows of row 20";
  s.ArrangeNormalBricks(21);  // the 21st row: row 5 is now too old
  rows.clear();
  for (const auto& b : s.NormalData()->NormalBrickInfoList) rows.push_back(b.RowIndex);
  // Row 5 went because 21 - 5 is 16. Row 20 is absent for another reason: its brick, 120, was
  // recorded as broken above.
  EXPECT_EQ(rows, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // The last entry is brick 119. It kept row 19 although the later call passed row 0, and took
  // over the side-remove flag.
  EXPECT_TRUE(s.NormalData()->NormalBrickInfoList.back().IsSideRemove);
}

TEST_F(RunSaveTest, AnItemRunResumesInItemModeWithItsTurnLocksContinued) {
  StartRun(ModeType::Item);
  CompleteTurn(2, 3, {});
  auto& next = NextStart();
  ASSERT_TRUE(next.HasLastPlayedData());
  EXPECT_EQ(next.Data()->ModeType, ModeType::Item);
  // The lock count starts from the saved turn, which CompleteTurn set to 2.
  EXPECT_EQ(next.TurnLockStart(), 2);
  const ItemData& lineClear = *ItemDataManager::Instance().GetData(ItemID::ItemB);
  // Counted from turn 2, the item is locked for one more turn. A resume that started again from 0
  // would lose the turns already served.
  EXPECT_EQ(lineClear.TurnLockRemaining(next.TurnLockStart()), 1);
  EXPECT_EQ(StageSaveManager::Instance().TurnLockStart(), 2);
  // The file of turn 2 is still on disk, but without Load() it plays no part, so the fresh
  // instance has no turn to continue from.
  StageSaveManager::ResetForTests();
  EXPECT_EQ(StageSaveManager::Instance().TurnLockStart(), 0) << "a new run counts from 0";
}

// Reset() has to clear both the file and the record in memory. If either stayed, the finished run
// could be picked up again.
TEST_F(RunSaveTest, AfterGameOverTheNextStartHasNoRun) {
  StartRun(ModeType::Normal);
  CompleteTurn(1, 2, {});
  save().Reset();  // the game-over screen opened
  EXPECT_FALSE(engine::Files::Exists(SaveFile()));
  EXPECT_EQ(save().Data(), nullptr);
  EXPECT_FALSE(NextStart().HasLastPlayedData());
  save().Reset();  // nothing there: still fine
  EXPECT_FALSE(save().HasLastPlayedData());
}

TEST_F(RunSaveTest, ABossRunKeepsItsStageScoreClockAndBoardOverARestart) {
  // The stage must be in the catalogue for the record to be resumed. Type C with Number 4 is the
  // stage the record names as 3004.
  UseBossCatalogue({{"BossC_004", R"({"Type": "C", "Number": 4, "HP": 50, "StartBallCount": 5,
                                      "PlusBallCount": 1, "Turn": 12})"}});
  StartRun(ModeType::BossC);
  auto& s = save();
  s.SetTurn(3);
  // The limit of 15 differs from the catalogue's Turn of 12 on purpose: the check below shows that
  // the saved limit comes back, not the catalogue's.
  s.SetBossStage(3004, 15);
  // Larger than a 32-bit integer can hold (at most 4,294,967,295 unsigned), so a narrowing
  // anywhere on the way through the file would show.
  s.SetBossScore(12'345'678'901LL);
  s.SetBossPlaySeconds(77);
  s.SetBossBoardClock(12.375f);
  // Bricks and items share one numbering, here 0 to 3, and a number may appear once across both
  // lists. Brick 1 stays listed with a strength of 0.
  s.SetBossBoard({{0, 31.0f}, {1, 0.0f}}, {{2, true}, {3, false}});
  s.SetFire(true);
  const float angles[] = {12.5f};
  s.SetShotDir(angles);
  ASSERT_TRUE(s.Save());

  const BossSaveData* b = NextStart().BossRunData();
  ASSERT_NE(b, nullptr);
  // save() now returns the instance that NextStart() loaded, not the one that wrote the file.
  EXPECT_TRUE(save().HasLastPlayedData());
  EXPECT_EQ(b->ModeType, ModeType::BossC);
  EXPECT_EQ(b->Turn, 3);
  EXPECT_EQ(b->BossID, 3004);
  EXPECT_EQ(b->TurnLimit, 15);
  EXPECT_EQ(b->BossScore, 12'345'678'901LL);
  EXPECT_EQ(b->PlaySeconds, 77);
  EXPECT_EQ(b->BoardClock, 12.375f);
  EXPECT_EQ(b->BossBrickInfoList, (std::vector<BossBrickInfo>{{0, 31.0f}, {1, 0.0f}}));
  EXPECT_EQ(b->BossItemInfoList, (std::vector<BossItemInfo>{{2, true}, {3, false}}));
  EXPECT_TRUE(b->CharacterFire);
  EXPECT_EQ(b->CharacterShotAngles, std::vector<float>{12.5f});

  // Endless setters leave a boss record alone, and the next endless run starts a record of its own.
  save().SetNormalCurrentLine(9);
  save().SetNormalBrickInfo(1, 0, BrickType::Brick01G, {0, 0}, 5, false, false);
  EXPECT_EQ(save().NormalData(), nullptr);
  // Setting an endless mode replaces the boss record, so the two kinds never exist side by side
  // here.
  StartRun(ModeType::Normal);
  EXPECT_EQ(save().BossRunData(), nullptr);
  ASSERT_NE(save().NormalData(), nullptr);
}

// Separates two reasons for not resuming. A record that breaks the format's rules is damaged and
// moved to ".bad". A well-formed record for a stage the catalogue lacks is also not resumed, but
// it is not treated as damage.
TEST_F(RunSaveTest, BossRecordsThatNoRunWritesAreNoRunToResume) {
  UseBossCatalogue({{"BossB_002", R"({"Type": "B", "Number": 2, "HP": 50, "StartBallCount": 5,
                                      "PlusBallCount": 1, "Turn": 12})"}});
  const std::string base =
      R"("ModeType":"BossB","Score":5,"Turn":2,"StartPositionX":0,"StartPositionY":-3.9,"CharacterCount":5,)"
      R"("CharacterBonusValue":0,"CharacterFire":false,"CharacterShotAngles":[],)";
  // Kept apart from the common members so that one case can leave the board out and another can
  // replace it with a board that uses number 0 for both a brick and an item.
  const std::string board = R"("BossBrickInfoList":[{"Number":0,"CurrentHP":20}],"BossItemInfoList":[])";
  struct Case {
    const char* what;
    std::string members;
    bool resumes;
    bool setAside;  // damaged, kept as ".bad"
  };
  const Case cases[] = {
      {"sound", R"("BossID":2002,"BossScore":90,"PlaySeconds":30,"TurnLimit":12,"BoardClock":4.5,)" + board, true,
       false},
      {"stage this version lacks",
       R"("BossID":2077,"BossScore":90,"PlaySeconds":30,"TurnLimit":12,"BoardClock":4.5,)" + board, false, false},
      {"no board", R"("BossID":2002,"BossScore":90,"PlaySeconds":30,"TurnLimit":12,"BoardClock":4.5)", false, true},
      {"no turn limit", R"("BossID":2002,"BossScore":90,"PlaySeconds":30,"TurnLimit":0,"BoardClock":4.5,)" + board,
       false, true},
      {"negative clock", R"("BossID":2002,"BossScore":90,"PlaySeconds":30,"TurnLimit":12,"BoardClock":-1,)" + board,
       false, true},
      {"piece listed twice",
       R"("BossID":2002,"BossScore":90,"PlaySeconds":30,"TurnLimit":12,"BoardClock":0,)"
       R"("BossBrickInfoList":[{"Number":0,"CurrentHP":20}],"BossItemInfoList":[{"Number":0,"IsRemove":true}])",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(SaveFile(), "{" + base + c.members + "}");
    EXPECT_EQ(NextStart().HasLastPlayedData(), c.resumes);
    EXPECT_EQ(save().Data() != nullptr, c.resumes);
    EXPECT_EQ(fs::exists(SaveFile().string() + ".bad"), c.setAside);
    // The kept copy must go before the next case, or its setAside check would find this one. The
    // save file itself is simply overwritten.
    fs::remove(SaveFile().string() + ".bad");
  }
}

TEST_F(RunSaveTest, TheFileTextKeepsItsMembersInOrder) {
  StartRun(ModeType::Item);
  auto& s = save();
  s.SetScore(12);
  s.SetTurn(3);
  // 0.1f has no exact binary form. The text must show the short 0.1, not the digits of the nearest
  // float.
  s.SetCharacterBonusCount(0.1f);
  const float angles[] = {10.0f};
  s.SetShotDir(angles);
  s.SetNormalNewRecord(true);
  s.SetNormalCurrentLine(4);
  s.SetNormalBrickInfo(2, 3, BrickType::Brick01BM, {144.0f, 0.0f}, 0.0f, true, false);
  // Compares the whole text, so a renamed, moved or added member fails here. The order comes from
  // the writer, not from the setter calls: the bonus is set before the angles, the record flag and
  // the line, while the start position and the count of 1 come from StartRun(). Whole floats keep
  // a decimal part, as in 10.0.
  EXPECT_EQ(StageSaveManager::ToJsonText(*s.Data()),
            R"({"ModeType":"Item","Score":12,"Turn":3,"StartPositionX":0.0,"StartPositionY":-3.1,"CharacterCount":1,)"
            R"("CharacterBonusValue":0.1,"CharacterFire":false,"CharacterShotAngles":[10.0],"CheckNewRecord":true,)"
            R"("CurrentLine":4,"NormalBrickInfoList":[{"Number":2,"RowIndex":3,"BrickType":"Brick01BM",)"
            R"("CurrentHP":0.0,"MaxHP":0.0,"PositionX":144.0,"PositionY":0.0,"IsSideRemove":true}]})");
}

TEST_F(RunSaveTest, ADailyRunKeepsItsDayAndADailyRecordWithoutOneIsDamaged) {
  StartRun(ModeType::Daily);
  save().SetDaily("2026-12-25", true);
  CompleteTurn(3, 4, {{5, 3, BrickType::Brick01G, 8, 8, 0.0f, 1.5f, false}});
  // Taken while the daily run is still in memory, because the damaged variants below are cut from
  // this text after another run has replaced the record.
  const std::string text = StageSaveManager::ToJsonText(*save().Data());
  EXPECT_NE(text.find(R"("DailyDate":"2026-12-25","DailyPractice":true)"), std::string::npos) << text;
  const auto* d = NextStart().NormalData();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ModeType, ModeType::Daily);
  EXPECT_EQ(d->DailyDate, "2026-12-25");
  EXPECT_TRUE(d->DailyPractice);
  // Other runs do not carry the members at all.
  StartRun(ModeType::Normal);
  save().SetDaily("2026-12-25", false);
  // The search for "Daily" covers both member names and the mode name, so none of them may appear
  // in a Normal run, even after SetDaily().
  EXPECT_EQ(StageSaveManager::ToJsonText(*save().Data()).find("Daily"), std::string::npos);

  // Replaces the first match in the daily text. The searched part must be present, since replace()
  // throws when find() returns npos.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Each text has one defect: the date missing, the practice flag missing, a day that the calendar
  // lacks, a number in place of a string, and text that is no date.
  const std::string damaged[] = {with(R"(,"DailyDate":"2026-12-25")", ""), with(R"(,"DailyPractice":true)", ""),
                                 with("2026-12-25", "2026-02-30"), with(R"("2026-12-25")", "20261225"),
                                 with("2026-12-25", "../../x")};
  for (const std::string& t : damaged) {
    std::string why;
    EXPECT_EQ(StageSaveManager::FromJsonText(t, &why), nullptr) << t;
    EXPECT_FALSE(why.empty());
  }
}

// A float may need nine significant digits to survive a trip through decimal text. Writing fewer
// would shift resumed positions and strengths slightly.
TEST_F(RunSaveTest, FloatsReadBackExactly) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> any(-1e6f, 1e6f);
  // Values without a short decimal form, together with the largest finite float and the smallest
  // positive one. The fixed seed adds the same 200 random values on each run, 207 in total.
  std::vector<float> values{0.1f,
                            1.0f / 3.0f,
                            -2.5e-7f,
                            123456.789f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f};
  for (int i = 0; i < 200; ++i) values.push_back(any(rng));
  StartRun(ModeType::Normal);
  // The angle list is used as a carrier because it can take the whole set in one record.
  save().SetShotDir(values);
  save().SetCharacterBonusCount(values[1]);
  save().SetNormalBrickInfo(1, 0, BrickType::Brick01G, {values[1], values[2]}, values[0], false, false);
  ASSERT_TRUE(save().Save());
  const auto* d = NextStart().NormalData();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->CharacterShotAngles.size(), values.size());
  // Plain equality on purpose: EXPECT_FLOAT_EQ would accept a neighbouring float and hide a lost
  // digit.
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(d->CharacterShotAngles[i], values[i]) << i;
  EXPECT_EQ(d->CharacterBonusValue, values[1]);
  EXPECT_EQ(d->NormalBrickInfoList[0].PositionX, values[1]);
  EXPECT_EQ(d->NormalBrickInfoList[0].CurrentHP, values[0]);
}

// The members stand in reverse order, "Extra" is unknown, and enumerations are given by value: 1
// reads as Item and 4 as Brick02G. Whole numbers are accepted where a float is stored.
TEST_F(RunSaveTest, ReadsNumbersForEnumerationsInAnyOrderAndIgnoresUnknownMembers) {
  WriteText(SaveFile(),
            R"({"Extra":{},"NormalBrickInfoList":[{"IsSideRemove":false,"PositionY":0,"PositionX":0,"MaxHP":2,)"
            R"("CurrentHP":2,"BrickType":4,"RowIndex":3,"Number":4}],"CurrentLine":4,"CheckNewRecord":false,)"
            R"("CharacterShotAngles":[],"CharacterFire":false,"CharacterBonusValue":0,"CharacterCount":1,)"
            R"("StartPositionY":-3.9,"StartPositionX":0,"Turn":6,"Score":0,"ModeType":1})");
  auto& next = NextStart();
  ASSERT_TRUE(next.HasLastPlayedData());
  const auto* d = next.NormalData();
  EXPECT_EQ(d->ModeType, ModeType::Item);
  EXPECT_EQ(d->Turn, 6);
  EXPECT_EQ(d->Score, 0);
  EXPECT_FALSE(d->CharacterFire);
  EXPECT_TRUE(d->CharacterShotAngles.empty());
  EXPECT_EQ(d->NormalBrickInfoList.at(0).BrickType, BrickType::Brick02G);
}

TEST_F(RunSaveTest, AnUnreadableFileIsKeptAsideAndMeansNoRun) {
  // Covers text that is not JSON, JSON of the wrong shape, unknown names and wrong member types.
  // 1e39 is valid JSON but exceeds the float range of about 3.4e38. The last entry is four bytes
  // that are not UTF-8.
  const std::string cases[] = {"",
                               "{",
                               "[]",
                               "not json",
                               R"({"ModeType":"Sideways"})",
                               R"({"Turn":"3"})",
                               R"({"ModeType":0,"NormalBrickInfoList":[{"BrickType":"Brick04G"}]})",
                               R"({"ModeType":0,"CharacterShotAngles":[1e39]})",
                               std::string("\xff\xfe{}", 4)};
  for (const auto& text : cases) {
    // Clears the save and the kept copy of the previous case, so the ".bad" file checked below
    // belongs to this text.
    for (const auto& name : FilesStartingWith("Dragon_data_stage")) fs::remove(DataFile(name));
    WriteText(SaveFile(), text);
    EXPECT_FALSE(NextStart().HasLastPlayedData()) << text;
    // Setting the file aside frees its name, so the next start does not meet the same damage
    // again.
    EXPECT_FALSE(engine::Files::Exists(SaveFile())) << text;
    EXPECT_EQ(ReadText(DataFile("Dragon_data_stage.bad")), text);
    // A new run saves in its place without touching the kept copy.
    StartRun(ModeType::Normal);
    EXPECT_TRUE(save().Save());
    EXPECT_EQ(ReadText(DataFile("Dragon_data_stage.bad")), text);
  }
}

TEST_F(RunSaveTest, AFailedWriteKeepsThePreviousFile) {
  StartRun(ModeType::Normal);
  CompleteTurn(1, 2, {});
  const std::string before = ReadText(SaveFile());
  // Fails the write at its rename step, where the earlier save must still be untouched under its
  // own name.
  engine::Files::testing::FailAtStep(engine::Files::testing::Step::Rename);
  save().SetTurn(2);
  EXPECT_FALSE(save().Save());
  // Switched off again before further file work, so the failure stays limited to the one Save()
  // under test.
  engine::Files::testing::FailAtStep(engine::Files::testing::Step::None);
  EXPECT_EQ(ReadText(SaveFile()), before);
  EXPECT_EQ(save().Data()->Turn, 2) << "memory keeps the newer record";
}

// JSON has no notation for NaN or infinity, so writing them as they are would produce a file that
// the loader refuses and the run would be lost. Only the survival of the run is checked, not which
// values replace them.
TEST_F(RunSaveTest, NonFiniteValuesStillGiveAReadableFile) {
  StartRun(ModeType::Normal);
  save().SetCharacterStartPosition({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()});
  ASSERT_TRUE(save().Save());
  EXPECT_TRUE(NextStart().HasLastPlayedData());
}

TEST_F(RunSaveTest, TheLoaderSurvivesMutatedText) {
  StartRun(ModeType::Normal);
  // One ordinary brick and one side-removed ball brick, so the mutations have both kinds of entry
  // to damage.
  CompleteTurn(3, 4, {{1, 3, BrickType::Brick01G, 3, 8, 0, 0, false}, {2, 2, BrickType::Brick01B, 0, 0, 144, 0, true}});
  const float angles[] = {1.5f, -2.5f};
  save().SetShotDir(angles);
  const std::string seed = StageSaveManager::ToJsonText(*save().Data());
  std::mt19937 rng(77);
  // Gives a value from 0 to n - 1. n must be at least 1, because n - 1 wraps around for 0.
  const auto below = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const char* tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "1e99", "-", "\"Brick09BM\"", "\"BossA\"", "17"};
  for (int i = 0; i < 5000; ++i) {
    std::string s = seed;
    for (int e = 1 + static_cast<int>(below(4)); e > 0; --e) {
      // The extra 1 allows a position just past the end, which insert, erase and resize accept;
      // only the overwrite below needs a bounds check. It also keeps below() valid once an edit
      // has emptied the text.
      const std::size_t at = below(s.size() + 1);
      switch (below(4)) {
        case 0:
          if (at < s.size()) s[at] = static_cast<char>(below(256));
          break;
        case 1:
          // Removes 0 to 11 characters; erase() stops at the end of the string by itself.
          s.erase(at, below(12));
          break;
        case 2:
          s.insert(at, tokens[below(std::size(tokens))]);
          break;
        default:
          // Cuts the text off at this point, like a file that was only partly written.
          s.resize(at);
      }
    }
    (void)StageSaveManager::FromJsonText(s);
  }
  // And through the file, a few hundred times: the file is either loaded or kept aside.
  for (int i = 0; i < 300; ++i) {
    std::string s = seed;
    // Up to 19 characters go. When the count is 0 the text stays whole and has to load.
    s.erase(below(s.size()), below(20));
    for (const auto& name : FilesStartingWith("Dragon_data_stage")) fs::remove(DataFile(name));
    WriteText(SaveFile(), s);
    const bool loaded = NextStart().HasLastPlayedData();
    // FromJsonText() serves as the reference: the file may keep its name if it was loaded or if
    // its text is readable, and must be gone from there otherwise.
    EXPECT_EQ(engine::Files::Exists(SaveFile()), loaded || StageSaveManager::FromJsonText(s) != nullptr);
    if (!loaded && !StageSaveManager::FromJsonText(s)) {
      EXPECT_EQ(ReadText(DataFile("Dragon_data_stage.bad")), s);
    }
  }
}

}  // namespace
