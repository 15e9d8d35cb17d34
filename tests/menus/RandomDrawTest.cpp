// The weighted draw of the random item rewards: shares for the zero-rate candidates, the uniform
// fallback, the catalogue's odds over many draws, and repeatability under a seed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/GameTypes.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "profile/Catalogues.h"
#include "support/EngineTest.h"
#include "ui/shared/RandomItem.h"
#include "ui/shared/RandomProvide.h"

namespace {

using qb::ItemID;
using qb::RandomProvide;

class RandomDrawTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    qb::ItemDataManager::ResetForTests();
    engine::Random().Seed(424242);
  }
  void TearDown() override {
    qb::ItemDataManager::ResetForTests();
    EngineTest::TearDown();
  }
  /// Four stand-in candidates (the catalogue's rows, so each has an identity) with the given rates.
  static std::vector<RandomProvide::CheckInfo> List(std::vector<int> rates) {
    std::vector<RandomProvide::CheckInfo> list;
    const ItemID ids[] = {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD};
    for (std::size_t i = 0; i < rates.size(); ++i)
      list.push_back({rates[i], qb::ItemDataManager::Instance().GetData(ids[i])});
    return list;
  }
  /// How often each candidate wins over n draws, each from a fresh list.
  static std::map<const qb::ItemData*, int> Wins(const std::vector<int>& rates, int n) {
    std::map<const qb::ItemData*, int> wins;
    for (int i = 0; i < n; ++i) {
      auto list = List(rates);
      ++wins[RandomProvide::Get(list).Data];
    }
    return wins;
  }
  static const qb::ItemData* Row(ItemID id) { return qb::ItemDataManager::Instance().GetData(id); }
};

TEST_F(RandomDrawTest, TheCatalogueGivesTheLineClearOnceInAThousandAndTheRestAThirdEach) {
  constexpr int kDraws = 100000;
  std::map<ItemID, int> wins;
  for (int i = 0; i < kDraws; ++i) ++wins[qb::RandomItem::GetItem()->ItemID];
  EXPECT_EQ(wins.size(), 4u);
  // Expected 100 (1 in 1000); loose bounds, the seed is fixed.
  EXPECT_GT(wins[ItemID::ItemB], 50);
  EXPECT_LT(wins[ItemID::ItemB], 170);
  for (ItemID id : {ItemID::ItemA, ItemID::ItemC, ItemID::ItemD}) {
    EXPECT_GT(wins[id], kDraws * 31 / 100) << qb::ToName(id);
    EXPECT_LT(wins[id], kDraws * 36 / 100) << qb::ToName(id);
  }
}

TEST_F(RandomDrawTest, ZeroRatesShareWhatIsLeftAndSayHowInTheLog) {
  engine::LogCapture log;
  auto list = List({0, 10, 0, 0});
  RandomProvide::Get(list);
  EXPECT_TRUE(log.Contains("Get:3330 rate:10 zeroRateCount:3"));
  EXPECT_EQ(list[0].Rate, 3330);
  EXPECT_EQ(list[1].Rate, 10);
  EXPECT_EQ(list[3].Rate, 3330);
}

TEST_F(RandomDrawTest, RatesThatFillTheWholeRangeLeaveTheZeroRatesNothing) {
  const std::vector<std::vector<int>> lists = {{10000, 0, 0}, {6000, 0, 4000}, {12000, 0}};
  for (const auto& rates : lists) {
    const auto wins = Wins(rates, 20000);
    for (std::size_t i = 0; i < rates.size(); ++i) {
      if (rates[i] == 0) {
        EXPECT_EQ(wins.count(List(rates)[i].Data), 0u) << "candidate " << i;
      }
    }
  }
  engine::LogCapture log;
  auto list = List({10000, 0, 0});
  RandomProvide::Get(list);
  EXPECT_TRUE(log.Contains("Get:0 rate:10000 zeroRateCount:2"));
}

TEST_F(RandomDrawTest, ADrawPastEveryCandidateFallsBackToAUniformPick) {
  // 20 of 10000 chances in all: nearly every draw lands past both, and then either is as likely.
  const auto wins = Wins({10, 10}, 20000);
  const int a = wins.count(Row(ItemID::ItemA)) ? wins.at(Row(ItemID::ItemA)) : 0;
  const int b = wins.count(Row(ItemID::ItemB)) ? wins.at(Row(ItemID::ItemB)) : 0;
  EXPECT_EQ(a + b, 20000);
  EXPECT_GT(a, 9500);
  EXPECT_GT(b, 9500);
}

TEST_F(RandomDrawTest, AnEmptyListDrawsNothing) {
  std::vector<RandomProvide::CheckInfo> none;
  EXPECT_EQ(RandomProvide::Get(none).Data, nullptr);
}

TEST_F(RandomDrawTest, TheSameSeedDrawsTheSameItems) {
  auto draw = [] {
    std::vector<ItemID> out;
    for (int i = 0; i < 50; ++i) out.push_back(qb::RandomItem::GetItemWithoutRandomBox()->ItemID);
    return out;
  };
  engine::Random().Seed(7);
  const auto first = draw();
  engine::Random().Seed(7);
  EXPECT_EQ(draw(), first);
}

}  // namespace
