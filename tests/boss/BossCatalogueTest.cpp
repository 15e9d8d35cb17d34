// The boss catalogue: derived names and ids, the star rating, loading (shipped data and broken data),
// and the layout cache.
#include <gtest/gtest.h>

#include <cmath>

#include "../profile/SaveTestSupport.h"
#include "boss/BossData.h"
#include "boss/BossDataManager.h"
#include "boss/BossLayout.h"

namespace {

using namespace qb;
using savetest::Stage;

// Fills in just what the derived names, ids and star rating are tested on. HP and both ball counts
// keep the defaults of BossData, so these records are not meant for tests about playing a stage.
BossData Record(const char* type, int number, int turn = 10) {
  BossData d;
  d.Type = type;
  d.Number = number;
  d.Turn = turn;
  return d;
}

// An id is the base of the series plus the number: C gives 3000, so stage 5 is 3005. The display
// names pad the number to two digits and the icon name to three. Number 100 shows that the padding
// is a minimum width and cuts nothing off.
TEST(BossDataTest, DerivedNamesIdsAndLinks) {
  struct Case {
    const char* type;
    int number;
    int id;
    const char *name, *name2, *icon;
    int link;
  } cases[] = {
      {"A", 7, 1007, "A-Boss[07]", "A-07", "BossA_007", 1006},
      {"C", 5, 3005, "C-Boss[05]", "C-05", "BossC_005", 3004},
      {"J", 100, 10100, "J-Boss[100]", "J-100", "BossJ_100", 10099},
      {"B", 1, 2001, "B-Boss[01]", "B-01", "BossB_001", 0},     // a first stage links to nothing
      {"Z", 3, 1003, "Z-Boss[03]", "Z-03", "BossZ_003", 1002},  // unknown series: base 1000
  };
  for (const auto& c : cases) {
    const BossData d = Record(c.type, c.number);
    SCOPED_TRACE(c.name2);
    EXPECT_EQ(d.BossID(), c.id);
    EXPECT_EQ(d.Name(), c.name);
    EXPECT_EQ(d.Name2(), c.name2);
    EXPECT_EQ(d.IconName(), c.icon);
    EXPECT_EQ(d.ObjectName(), c.icon);
    // The link is the id one below, so it stays within the series. Number 1 has no predecessor and
    // gives 0, not the base id 2000.
    EXPECT_EQ(d.LinkStage(), c.link);
  }
  EXPECT_EQ(BossDataManager::GetBaseID("E"), 5000);
  // K comes right after the last series but falls back to 1000 instead of getting 11000. Its ids
  // therefore collide with those of series A, which is why loading has to refuse such a record.
  EXPECT_EQ(BossDataManager::GetBaseID("K"), 1000);
  EXPECT_EQ(BossDataManager::GetBaseID(""), 1000);
}

// The turns left over are compared with 9, 6 and 3 tenths of the limit, each rounded down. With a
// limit of 30, clearing in turn 4 leaves 26, which misses 27 but reaches 18: two stars. Clear turn
// 0 would leave the full 30, so it has to be told apart from a very fast win.
TEST(BossDataTest, StarCountThresholds) {
  struct Case {
    int turn, clearTurn, stars;
  } cases[] = {
      {30, 3, 3},  {30, 4, 2}, {30, 12, 2}, {30, 13, 1}, {30, 21, 1}, {30, 22, 0},  // thresholds 27, 18, 9
      {0, 0, 0},   {30, 0, 0},                                                      // not cleared
      {10, 11, 0}, {3, 5, 0},                                                       // over the limit
      {1, 1, 3},                                                                    // all thresholds 0
      {3, 1, 3},   {3, 2, 2},  {3, 3, 1},                                           // thresholds 2, 1, 0
      {10, 1, 3},  {10, 4, 2}, {10, 7, 1},  {10, 8, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Record("A", 1, c.turn).StarCount(c.clearTurn), c.stars) << "limit " << c.turn << ", " << c.clearTurn;
}

// A product such as 0.9 x 10 that lands just under 9 would be cut to 8 and hand out a star too
// early. Comparing with whole-number arithmetic over 5000 limits catches any such slip.
TEST(BossDataTest, SinglePrecisionThresholdsAgreeWithIntegerOnes) {
  for (int t = 1; t <= 5000; ++t) {
    const BossData d = Record("A", 1, t);
    for (const auto& [tenths, stars] : {std::pair{9, 3}, std::pair{6, 2}, std::pair{3, 1}}) {
      // For a limit of 10 this gives 9, 6 and 3. The check below asks for at least the stars, as
      // small limits make thresholds coincide: with a limit of 1 all three are 0 and turn 1 earns
      // three stars.
      const int threshold = tenths * t / 10;
      // Exactly at the threshold gives the stars, one turn fewer to spare does not.
      ASSERT_GE(d.StarCount(t - threshold), stars) << t;
      // A threshold of 0 has no turn within the limit that misses it: the next clear turn would be
      // t + 1, which is over the limit and has its own cases above.
      if (threshold > 0) {
        ASSERT_LT(d.StarCount(t - threshold + 1), stars) << t;
      }
    }
  }
}

TEST(BossDataTest, StageFilesReadStrictly) {
  const auto d =
      BossData::FromJson(R"({"Type":"D","Number":4,"HP":55,"StartBallCount":9,"PlusBallCount":2,"Turn":18})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->BossID(), 4004);
  EXPECT_EQ(d->HP, 55);
  EXPECT_EQ(d->StartBallCount, 9);
  EXPECT_EQ(d->PlusBallCount, 2);
  EXPECT_EQ(d->Turn, 18);
  // Comparing the written text covers all the fields that ToJson writes at once.
  EXPECT_EQ(BossData::FromJson(d->ToJson())->ToJson(), d->ToJson());
  // Wrong types are refused, not converted: "4" is not read as a number and 1.5 is not rounded to
  // a turn count.
  for (const char* bad : {"", "[]", R"({"Type":4})", R"({"Number":"4"})", R"({"Turn":1.5})", "{\"HP\":"})
    EXPECT_FALSE(BossData::FromJson(bad)) << bad;
  // Stages the game cannot play: out-of-range or missing numbers.
  const std::string whole = R"("Type":"D","Number":4,"HP":55,"StartBallCount":9,"PlusBallCount":2,"Turn":18)";
  // Each change spoils one number of a record that is otherwise complete, so a refusal can only
  // come from that number.
  for (const char* change :
       {R"("Number":0)", R"("Number":101)", R"("HP":0)", R"("HP":2147483647)", R"("StartBallCount":0)",
        R"("StartBallCount":100000)", R"("PlusBallCount":-1)", R"("Turn":0)", R"("Turn":-5)"}) {
    const std::string text = "{" + whole + "," + change + "}";  // the later member counts
    EXPECT_FALSE(BossData::FromJson(text)) << change;
  }
  EXPECT_FALSE(BossData::FromJson(R"({"Type":"D","Number":4,"HP":55,"StartBallCount":9,"PlusBallCount":2})"))
      << "no turn limit";
  // The control case: without a change the same text loads.
  EXPECT_TRUE(BossData::FromJson("{" + whole + "}"));
}

class BossCatalogueTest : public savetest::SaveTest {};

TEST_F(BossCatalogueTest, ShippedCatalogueHasTenFullSeries) {
  auto& boss = BossDataManager::Instance();
  EXPECT_TRUE(boss.DataErrors().empty());
  // Walking the series by number relies on BossA to BossJ being consecutive in ModeType.
  for (int m = static_cast<int>(ModeType::BossA); m <= static_cast<int>(ModeType::BossJ); ++m) {
    const auto series = static_cast<ModeType>(m);
    const auto* stages = boss.GetBossEnumerator(series);
    ASSERT_NE(stages, nullptr) << m;
    ASSERT_GE(stages->size(), 30u);
    int number = 0;
    for (const BossData* d : *stages) {
      // Counting along proves more than the order: numbers start at 1 and have no gap or
      // duplicate.
      EXPECT_EQ(d->Number, ++number) << "stages come in number order";
      EXPECT_EQ(BossDataManager::SeriesOf(*d), series);
      // Pointer equality: the lookup by id and the list of a series hand out the same record, not
      // two copies.
      EXPECT_EQ(boss.GetBossData(d->BossID()), d);
      EXPECT_GT(d->Turn, 0);
      EXPECT_GT(d->StartBallCount, 0);
      EXPECT_GT(d->HP, 0);
    }
  }
  EXPECT_EQ(boss.GetBossData(1007)->LinkStage(), 1006);
  EXPECT_EQ(boss.GetBossData(3001)->LinkStage(), 0);
}

TEST_F(BossCatalogueTest, EveryShippedStageHasASoundLayout) {
  auto& boss = BossDataManager::Instance();
  for (const BossData& d : boss.AllBossData()) {
    const BossStageData* layout = boss.GetBossStageData(d.ObjectName());
    ASSERT_NE(layout, nullptr) << d.ObjectName();
    // Comparing with an empty list instead of asking for emptiness makes a failure print the
    // problems found.
    EXPECT_EQ(bosslayout::ValidateLayout(*layout), std::vector<std::string>{}) << d.ObjectName();
    std::string error;
    const auto placements = bosslayout::ResolvePlacements(*layout, d, &error);
    ASSERT_TRUE(placements) << d.ObjectName() << ": " << error;
    int bosses = 0;
    for (const auto& p : *placements)
      if (p.kind == bosslayout::Kind::Boss) {
        ++bosses;
        // The boss takes its hit points from the stage record, as the layout file holds none for
        // it.
        EXPECT_EQ(p.hitPoints, d.HP);
      }
    EXPECT_EQ(bosses, 1);
  }
}

TEST_F(BossCatalogueTest, LaterStagesAreHarder) {
  // Points per starting ball (the volleys a stage needs) rise along every series, and the spare damage
  // (balls x turns over all hit points) falls: plenty early, tight late.
  auto& boss = BossDataManager::Instance();
  // Adds up the hit points of the whole board, not just the boss. 120 hit points against 12
  // starting balls give 10, the volleys needed if every ball hits once.
  const auto perBall = [&boss](const BossData& d) {
    const auto placements = *bosslayout::ResolvePlacements(*boss.GetBossStageData(d.ObjectName()), d);
    double hp = 0;
    for (const auto& p : placements) hp += p.hitPoints;
    return hp / d.StartBallCount;
  };
  // Dividing the turn limit by the volleys needed equals balls x turns / hit points. A limit of 20
  // with 10 volleys needed gives 2, twice the damage required.
  const auto spare = [&](const BossData& d) { return d.Turn / perBall(d); };
  for (int m = static_cast<int>(ModeType::BossA); m <= static_cast<int>(ModeType::BossJ); ++m) {
    const auto& stages = *boss.GetBossEnumerator(static_cast<ModeType>(m));
    // First and last mean lowest and highest number, since the lists are in number order. Only
    // these two ends are compared, so a dip in the middle of a series goes unnoticed.
    const BossData& first = *stages.front();
    const BossData& last = *stages.back();
    EXPECT_GT(perBall(last), 3 * perBall(first)) << first.Name2();
    EXPECT_GT(spare(first), 1.3 * spare(last)) << first.Name2();
  }
  EXPECT_GT(spare(*boss.GetBossData(1001)), 3 * spare(*boss.GetBossData(10030)));
}

TEST_F(BossCatalogueTest, BrokenStageFilesAreLeftOutAndReported) {
  UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)},
                    {"BossA_002", "{\"Type\":\"A\",\"Number\":"},  // cut short
                    {"BossA_003", Stage("A", 1, 20)},              // id 1001 again
                    {"BossA_004", Stage("K", 4, 10)},              // no series K
                    {"BossC_001", Stage("C", 1, 10)}});
  auto& boss = BossDataManager::Instance();
  EXPECT_EQ(boss.DataErrors().size(), 3u);
  // Init reports failure as soon as a file was refused, yet the stages that did load stay
  // available.
  EXPECT_FALSE(boss.Init());
  EXPECT_EQ(boss.AllBossData().size(), 2u);
  EXPECT_EQ(boss.GetBossData(1001)->Turn, 10) << "the first file of an id stays";
  EXPECT_EQ(boss.GetBossEnumerator(ModeType::BossA)->size(), 1u);
  // A series without stages gives null and not an empty list, so callers have to check before they
  // iterate.
  EXPECT_EQ(boss.GetBossEnumerator(ModeType::BossB), nullptr);
  EXPECT_EQ(boss.GetBossEnumerator(ModeType::BossC)->size(), 1u);
  // The K record would have had id 1000 + 4 through the fallback base. Finding nothing here shows
  // that it did not slip in among the ids of series A.
  EXPECT_EQ(boss.GetBossData(1004), nullptr);
}

TEST_F(BossCatalogueTest, LayoutsAreCachedUntilRemoved) {
  UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)}});
  const std::string layout =
      R"({"Positions":[3.5,2.0],"Scales":[],"Objects":[{"Name":"Boss","PositionIndexes":[0],"ScaleIndexes":[]}],)"
      R"("MoveAnimations":[],"RotateAnimations":[]})";
  WriteText(ResourceDir() / "Datas" / "Boss" / "BossA_001.json", layout);
  auto& boss = BossDataManager::Instance();
  const BossStageData* first = boss.GetBossStageData("BossA_001");
  ASSERT_NE(first, nullptr);
  // The same pointer means that the second request did not build a new layout.
  EXPECT_EQ(boss.GetBossStageData("BossA_001"), first);
  WriteText(ResourceDir() / "Datas" / "Boss" / "BossA_001.json", "{oops");
  EXPECT_EQ(boss.GetBossStageData("BossA_001"), first) << "served from the cache";
  // The pointer in first is not used after this call, as the cache it came from has been emptied.
  boss.RemoveAllBossStageData();
  EXPECT_EQ(boss.GetBossStageData("BossA_001"), nullptr) << "reloaded and found damaged";
  // A missing file gives null just like a damaged one, so a caller cannot tell the two apart by
  // the result.
  EXPECT_EQ(boss.GetBossStageData("BossA_099"), nullptr);
}

}  // namespace
