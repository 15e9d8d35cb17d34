// The port's rules on the records: merging and its caps, feeding by size and by creature, the food shop,
// revivals, the clean-up and a dragon's level-up, each on a manual clock.
#include "PortFixture.h"
#include "fishport/PortRules.h"

namespace {

using namespace qb;
using port_test::PortFixture;

// These tests call the port:: functions directly, with no screen. Numbers 0 to 2 are the small,
// medium and large fish, 3 the little dragon and 4 the dragon, and the same number picks the list,
// the food and the reminder. Ages are given as seconds left to live, so a negative figure makes a
// record that is already dead.
class PortRulesTest : public PortFixture {};

TEST_F(PortRulesTest, AMergeTakesTheFrontmostTenLivingFishAndLeavesTheDeadInPlace) {
  // Fifteen small fish, those at even positions dead: seven living.
  std::vector<FishRecord> dead;
  // Positions 0, 2 and so on to 14 make eight dead, so the merge has to pick its fish from between
  // them.
  for (int i = 0; i < 15; ++i) {
    auto r = Add(0, i % 2 == 0 ? -kHour : 20 * kHour);
    if (i % 2 == 0) dead.push_back(r);
  }
  ASSERT_EQ(port().NoDieFishCount[0], 7);
  // Fifteen records are not enough, because the ten a merge needs are counted among the living.
  EXPECT_EQ(port::ChangeFish(0, tank), port::MergeResult::None);
  EXPECT_EQ(List(0).size(), 15u);

  AddMany(0, 3, 20 * kHour);  // ten living now
  const auto lastLiving = List(0).back();
  Add(0, 20 * kHour);  // and an eleventh behind them
  EXPECT_EQ(port::ChangeFish(0, tank), port::MergeResult::Merged);
  ASSERT_EQ(List(0).size(), 9u);  // the eight dead and the eleventh living one
  EXPECT_EQ(std::count_if(List(0).begin(), List(0).end(), [](auto& r) { return !r->DeleteCheck; }), 1);
  // The dead close up to positions 0 to 7 in their old order.
  for (std::size_t i = 0; i < dead.size(); ++i) EXPECT_EQ(List(0)[i], dead[i]);
  // The tenth living fish was used up, so the one left at the back is the eleventh.
  EXPECT_NE(List(0).back(), lastLiving);
  EXPECT_EQ(List(1).size(), 1u);
  EXPECT_EQ((StoredCounts()), (std::vector<int>{9, 1, 0, 0, 0, 0}));
}

TEST_F(PortRulesTest, MergesAndEvolutionsStopAtFiftyOfTheKindTheyAdd) {
  struct Case {
    int slot;
    int fedKind;   // what the slot consumes
    int heldKind;  // what it adds to
    int held;
    bool succeeds;
  };
  // The cap looks at the kind being added to. With 49 held the new one becomes the fiftieth; with
  // 50 held the change is refused although everything it consumes is there.
  const Case cases[] = {{2, 2, 3, 49, true}, {2, 2, 3, 50, false}, {3, 3, 4, 49, true}, {3, 3, 4, 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " with " << c.held << " held");
    // The port keeps its records from one case to the next, and leftovers would count towards the
    // next cap.
    for (auto& list : port().FishList) list.clear();
    AddMany(c.heldKind, c.held, 20 * kHour);
    if (c.slot == 2) AddMany(2, 10, 20 * kHour);
    if (c.slot == 3) Add(3, 20 * kHour, 14);
    const std::size_t little = List(3).size();
    const auto result = port::ChangeFish(c.slot, tank);
    EXPECT_EQ(result, c.succeeds ? port::MergeResult::NewDragon : port::MergeResult::None);
    EXPECT_EQ(List(c.heldKind).size(), static_cast<std::size_t>(c.held + (c.succeeds ? 1 : 0)));
    // An evolution leaves one dragon and one new little dragon of level 5.
    if (c.slot == 3 && c.succeeds) {
      // One little dragon was used and one added, 1 - 1 + 1, so the size alone proves little; the
      // level at the back tells the new one from the level 14 one it replaced.
      EXPECT_EQ(List(3).size(), little);
      EXPECT_EQ(List(3).back()->FishLv, 5);
    }
  }
}

TEST_F(PortRulesTest, OnlyALivingLittleDragonPastItsLastLevelEvolves) {
  Add(3, -kHour, 14);  // dead: counted for the slot, never taken
  Add(3, 20 * kHour, 13);
  // The dead one is included here, so a count of 1 does not promise that ChangeFish will succeed.
  EXPECT_EQ(port::EvolvableCount(), 1);
  EXPECT_EQ(port::ChangeFish(3, tank), port::MergeResult::None);
  Add(3, 20 * kHour, 14);
  EXPECT_EQ(port::ChangeFish(3, tank), port::MergeResult::NewDragon);
  // Of dead 14, living 13 and living 14, the last was taken and a new little dragon stands in its
  // place.
  ASSERT_EQ(List(3).size(), 3u);
  EXPECT_EQ(List(3)[0]->FishLv, 14);
  EXPECT_EQ(List(3)[1]->FishLv, 13);
  EXPECT_EQ(List(4).size(), 1u);
}

TEST_F(PortRulesTest, FeedingASizeUsesOneUnitAndOnlyHungryFishGainTime) {
  AddMany(0, 18, 20 * kHour);
  auto hungry = Add(0, 49 * kHour);
  auto full = Add(0, 52 * kHour);
  auto dead = Add(0, -kHour);
  int fed = 0;
  EXPECT_EQ(port::FeedFish(0, [&](const FishRecord&) { ++fed; }), port::FeedResult::Fed);
  // The callback runs for each living fish, 18 + 1 + 1, including the full one that gains nothing.
  EXPECT_EQ(fed, 20);
  // A meal adds 15 hours: 49 + 15 = 64.
  EXPECT_EQ(SecondsLeft(hungry), 64 * kHour);
  EXPECT_EQ(SecondsLeft(full), 52 * kHour);
  EXPECT_EQ(SecondsLeft(dead), -kHour);
  EXPECT_EQ(port().Food_ItemGet(0), 0);
  ASSERT_FALSE(reminders.empty());
  EXPECT_EQ(reminders.back().id, 0);
  // The delay is in minutes and ends three hours before the hungry fish's new deadline, 3840 - 180
  // = 3660, not before the 35 hours the other eighteen now have.
  EXPECT_EQ(reminders.back().delay, 64 * 60 - 180);
  // The stored deadline moved too.
  EXPECT_EQ(PortInfo::PeekStoredRecords()->at(0)[18]->LastTime, hungry->LastTime);

  // The one unit in stock at the start is gone.
  EXPECT_EQ(port::FeedFish(0), port::FeedResult::NoFood);
  EXPECT_EQ(port::FeedFish(1), port::FeedResult::NothingToFeed);  // food, but no medium fish
  EXPECT_EQ(port().Food_ItemGet(1), 1);
}

TEST_F(PortRulesTest, ADeadlineMovedByFeedingDecidesDeathToTheSecond) {
  auto fish = Add(0, 2 * kHour);
  port::FeedFish(0);
  clock->Advance(17 * kHour);
  // DeleteCheck is brought up to date by this recount, so it has to follow each clock change
  // before the flag is read. The deadline is 2 + 15 = 17 hours away.
  port().NoDieFishReCount();
  EXPECT_FALSE(fish->DeleteCheck);  // exactly at its deadline
  clock->Advance(1);
  port().NoDieFishReCount();
  EXPECT_TRUE(fish->DeleteCheck);
  EXPECT_EQ(port::FeedFish(0), port::FeedResult::NoFood);
  // With an empty stock the answer is NoFood whether or not a fish could eat, so food is needed to
  // reach the other refusal.
  port().Food_ItemSet(0, 3);
  EXPECT_EQ(port::FeedFish(0), port::FeedResult::NothingToFeed);  // the dead do not eat
  EXPECT_EQ(port().Food_ItemGet(0), 3);
}

TEST_F(PortRulesTest, FeedingADragon) {
  auto dragon = Add(4, 49 * kHour);
  EXPECT_EQ(port::FeedDragon(4, 0), port::FeedResult::Fed);
  EXPECT_EQ(SecondsLeft(dragon), 64 * kHour);
  EXPECT_EQ(port().Food_ItemGet(4), 0);
  EXPECT_EQ(reminders.back().id, 4);
  port().Food_ItemSet(4, 1);
  EXPECT_EQ(port::FeedDragon(4, 0), port::FeedResult::NothingToFeed);  // 64 hours left: not hungry
  EXPECT_EQ(port().Food_ItemGet(4), 1);

  Add(3, -kHour);
  port().Food_ItemSet(3, 0);
  EXPECT_EQ(port::FeedDragon(3, 0), port::FeedResult::NoFood);  // even when dead
  port().Food_ItemSet(3, 1);
  EXPECT_EQ(port::FeedDragon(3, 0), port::FeedResult::NothingToFeed);
  EXPECT_EQ(port().Food_ItemGet(3), 1);
}

TEST_F(PortRulesTest, FoodCostsItsPriceInDragonBalls) {
  for (int kind = 0; kind < 5; ++kind) {
    // The exact price is enough and leaves nothing, which is why the second purchase below fails.
    port().SetGamePoint(static_cast<float>(port::FOOD_PRICE[kind]));
    EXPECT_TRUE(port::BuyFood(kind)) << kind;
    EXPECT_EQ(port().GamePoint(), 0.0f);
    EXPECT_EQ(port().Food_ItemGet(kind), 2);
    EXPECT_FALSE(port::BuyFood(kind));
    EXPECT_EQ(port().Food_ItemGet(kind), 2);
  }
}

TEST_F(PortRulesTest, RevivingAllFishGivesEveryFishTenHoursForItsPrice) {
  auto rich = Add(0, 30 * kHour);
  auto dead = Add(2, -kHour);
  auto dragon = Add(4, -kHour);
  port().SetGamePoint(port::REVIVE_FISH_PRICE - 1.0f);
  EXPECT_EQ(port::ReviveAllFish(), port::ReviveResult::TooPoor);
  port().SetGamePoint(port::REVIVE_FISH_PRICE + 5.0f);
  EXPECT_EQ(port::ReviveAllFish(), port::ReviveResult::Revived);
  EXPECT_EQ(port().GamePoint(), 5.0f);
  // Revival sets the deadline to ten hours from now instead of adding to it, so a living fish with
  // 30 hours loses 20.
  EXPECT_EQ(SecondsLeft(rich), 10 * kHour);
  EXPECT_EQ(SecondsLeft(dead), 10 * kHour);
  EXPECT_FALSE(dead->DeleteCheck);
  EXPECT_TRUE(dragon->DeleteCheck);  // dragons are not fish
  // The dead dragon does not count here, and a refusal for want of dead fish takes no money.
  port().SetGamePoint(port::REVIVE_FISH_PRICE);
  EXPECT_EQ(port::ReviveAllFish(), port::ReviveResult::NothingDead);
  EXPECT_EQ(port().GamePoint(), port::REVIVE_FISH_PRICE);

  port().SetGamePoint(port::REVIVE_ALL_PRICE);
  EXPECT_EQ(port::ReviveEverything(), port::ReviveResult::Revived);
  EXPECT_EQ(SecondsLeft(dragon), 10 * kHour);
  EXPECT_EQ(port().GamePoint(), 0.0f);
  // Nothing is dead and nothing is left to pay with: the balance is checked first.
  EXPECT_EQ(port::ReviveEverything(), port::ReviveResult::TooPoor);
}

TEST_F(PortRulesTest, ReviveOneChargesOnlyWhenItCanPay) {
  auto dragon = Add(3, -kHour);
  port().SetGamePoint(19999);
  EXPECT_FALSE(port::ReviveOne(3, 0));
  EXPECT_TRUE(dragon->DeleteCheck);
  port().SetGamePoint(20000);
  // A missing index costs nothing, since the full price is still there for the next call.
  EXPECT_FALSE(port::ReviveOne(3, 1));  // no such little dragon
  EXPECT_TRUE(port::ReviveOne(3, 0));
  EXPECT_EQ(SecondsLeft(dragon), 10 * kHour);
  EXPECT_FALSE(dragon->DeleteCheck);
  EXPECT_EQ(port().GamePoint(), 0.0f);
}

TEST_F(PortRulesTest, TheCleanUpTakesDeadFishOnlyAndChargesEvenWhenNoneIsDead) {
  Add(0, kHour);
  Add(0, -kHour);
  Add(1, -kHour);
  Add(0, -kHour);
  Add(3, -kHour);
  EXPECT_EQ(port::ClearDeadFish(), 3);
  // Two small fish and one medium one are gone, while the dead little dragon stays.
  EXPECT_EQ((StoredCounts()), (std::vector<int>{1, 0, 0, 1, 0, 0}));
  port().SetGamePoint(port::CLEAN_PRICE - 1.0f);
  EXPECT_FALSE(port::PayAndClearDeadFish());
  port().SetGamePoint(port::CLEAN_PRICE);
  EXPECT_TRUE(port::PayAndClearDeadFish());
  EXPECT_EQ(port().GamePoint(), 0.0f);
}

TEST_F(PortRulesTest, ALevelUpCostsTenLivingLargeFishAndStopsAtTheLittleDragonsLastLevel) {
  auto little = Add(3, 20 * kHour, 13);
  AddMany(2, 9, 20 * kHour);
  Add(2, -kHour);
  // Ten large fish are held, but only nine of them live.
  EXPECT_EQ(port::LevelUp(3, 0), port::LevelUpResult::TooFewFish);
  Add(2, 20 * kHour);
  EXPECT_EQ(port::LevelUp(3, 0), port::LevelUpResult::LevelledUp);
  EXPECT_EQ(little->FishLv, 14);
  EXPECT_EQ(port::LevelText(3, *little), "MaxLv");
  EXPECT_EQ(List(2).size(), 1u);  // the dead one
  AddMany(2, 10, 20 * kHour);
  EXPECT_EQ(port::LevelUp(3, 0), port::LevelUpResult::AtMaxLevel);
  // The refused level-up used no fish: one dead and ten living remain.
  EXPECT_EQ(List(2).size(), 11u);

  // A dragon has no cap, and a dead one levels up too.
  auto dragon = Add(4, -kHour, 30);
  EXPECT_EQ(port::LevelUp(4, 0), port::LevelUpResult::LevelledUp);
  // The level shown is the stored one less 4, so 31 reads as 27.
  EXPECT_EQ(port::LevelText(4, *dragon), "Lv : 27");
  EXPECT_EQ(PortInfo::PeekStoredRecords()->at(4)[0]->FishLv, 31);
}

// Zero and past deadlines share one fixed text with two-digit hours. Otherwise the hours are
// unpadded and run on past 24 instead of turning into days.
TEST_F(PortRulesTest, TimeLeftTexts) {
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{0, "00 : 00 : 00"},   {-5, "00 : 00 : 00"},         {1, "0 : 00 : 01"},
               {3599, "0 : 59 : 59"}, {18 * kHour, "18 : 00 : 00"}, {64 * kHour + 61, "64 : 01 : 01"}};
  for (const auto& c : cases) EXPECT_EQ(port::TimeLeftText(Now().AddSeconds(c.seconds), Now()), c.text) << c.seconds;
}

}  // namespace
