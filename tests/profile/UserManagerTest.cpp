// The profile's operations: a new player, wallet, items, balls, special items, scores, boss records and
// the derived badge and star counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "SaveTestSupport.h"
#include "boss/BossDataManager.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "profile/Encrypt.h"
#include "profile/ProfileDump.h"
#include "profile/UserManager.h"

namespace {

using namespace qb;
using savetest::Stage;

// Drives the process-wide profile manager through its public calls and checks two separate things:
// what it answers from memory, and what has reached the disk. SavedDefaults makes the second
// visible by decrypting and parsing the defaults file, and an empty result stands for "nothing
// saved yet". The inherited fixture supplies an empty data directory and resets the managers
// around each test, so every test starts as a new player. Tests about stars and badges must
// install a boss catalogue before asking for totals, since those counts are derived from clear
// records together with each stage's turn limit.
class UserManagerTest : public savetest::SaveTest {
 protected:
  // Looks the instance up on each call, so a test never holds on to a manager from before the
  // reset in SetUp.
  UserManager& user() { return UserManager::Instance(); }
  /// The defaults file as the profile wrote it, decrypted.
  std::optional<DefaultData> SavedDefaults() {
    const auto path = DataFile("Dragon_data_e");
    // A missing file, a failed decryption and a failed parse all come back as nullopt, so a test
    // that needs the content asserts on the result before reading it.
    if (!engine::Files::Exists(path)) return std::nullopt;
    auto plain = Encrypt::AESDecrypt256(ReadText(path), ProfileStorageKey());
    if (!plain) return std::nullopt;
    return profiletext::ReadDefaultData(*plain);
  }
};

// Pins the starting values that later tests count from: 50 diamonds, one owned ball and four
// equipped items. The normal mode bests start at 1, while the item mode bests start at 0.
TEST_F(UserManagerTest, ANewPlayer) {
  auto& u = user();
  EXPECT_EQ(u.Diamond(), 50);
  EXPECT_EQ(u.GetDefaultData().BallList, std::vector<CharacterID>{CharacterID::Character_001});
  EXPECT_EQ(u.CurrentBallID(), CharacterID::Character_001);
  // The order matters as well as the content: the front entry is the first to be replaced when
  // another item is selected.
  EXPECT_EQ(u.SelectedItemEnumerator(),
            (std::vector<ItemID>{ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}));
  for (auto id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}) EXPECT_EQ(u.GetItemCount(id), 0);
  // The four items have entries with a count of zero from the start, so the map is not empty for a
  // new player.
  EXPECT_EQ(u.GetDefaultData().ItemCount.size(), 4u);
  EXPECT_EQ(u.NormalModeBestScore(), 1);
  EXPECT_EQ(u.NormalModeBestTurn(), 1);
  EXPECT_EQ(u.ItemModeBestScore(), 0);
  EXPECT_EQ(u.ItemModeBestTurn(), 0);
  EXPECT_TRUE(u.GetDefaultData().SpecialItemList.empty());
  EXPECT_TRUE(u.GetDefaultData().SelectedSpecialItemList.empty());
  EXPECT_TRUE(u.GetBossClearData().DataList.empty());
  EXPECT_EQ(u.BadgeCount(), 0);
  EXPECT_EQ(u.StarCount(), 0);
  EXPECT_FALSE(u.NewItemGot());
  EXPECT_FALSE(u.IsPlayItemMode());
  // Nothing is written until something is saved.
  EXPECT_FALSE(engine::Files::Exists(DataFile("Dragon_data_e")));
}

TEST_F(UserManagerTest, DiamondsSpentOnlyWhenHeldAndSavedOnChange) {
  auto& u = user();
  EXPECT_TRUE(u.CheckDiamond(50));
  EXPECT_FALSE(u.CheckDiamond(51));
  // A purchase above the balance is refused whole: 51 against 50 leaves 50, with no partial
  // spending and no clamp to zero.
  u.UseDiamond(51);
  EXPECT_EQ(u.Diamond(), 50);
  EXPECT_FALSE(SavedDefaults()) << "a refused purchase saves nothing";
  u.UseDiamond(20);
  EXPECT_EQ(u.Diamond(), 30);
  ASSERT_TRUE(SavedDefaults());
  EXPECT_EQ(SavedDefaults()->Diamond, 30);
  // The amount is added as given and saved at once: 30 - 5 = 25 is read back from the file without
  // a separate save call.
  u.AddDiamond(-5);  // any amount is accepted
  EXPECT_EQ(SavedDefaults()->Diamond, 25);
  // 25 plus the largest int does not fit in an int, so the sum has to be limited before it is
  // stored.
  u.AddDiamond(std::numeric_limits<int>::max());
  EXPECT_EQ(u.Diamond(), std::numeric_limits<int>::max()) << "a huge reward saturates instead of wrapping";
}

// Diamonds given through AddItem go to the wallet, 50 + 10 = 60, and not to the item stock. The
// mark argument is true here and still has no effect for this id.
TEST_F(UserManagerTest, AddingDiamondsAsAnItemSavesAndSetsNoNewMark) {
  auto& u = user();
  u.AddItem(ItemID::Diamond, 10, true);
  EXPECT_EQ(u.Diamond(), 60);
  EXPECT_FALSE(u.NewItemGot());
  ASSERT_TRUE(SavedDefaults());
  EXPECT_EQ(SavedDefaults()->Diamond, 60);
  EXPECT_EQ(u.GetItemCount(ItemID::Diamond), 0);
}

TEST_F(UserManagerTest, ItemStockAndTheNewMark) {
  auto& u = user();
  u.AddItem(ItemID::ItemB, 3, false);
  EXPECT_EQ(u.GetItemCount(ItemID::ItemB), 3);
  EXPECT_FALSE(u.NewItemGot());
  u.AddItem(ItemID::ItemC, 1, true);
  EXPECT_TRUE(u.NewItemGot());
  // The mark is sticky: passing false means "do not set it", not "clear it". ConfirmNewItem is
  // what clears it.
  u.AddItem(ItemID::ItemA, 1, false);
  EXPECT_TRUE(u.NewItemGot()) << "a later item without the mark does not clear it";
  u.UseItem(ItemID::ItemB);
  EXPECT_EQ(u.GetItemCount(ItemID::ItemB), 2);
  // Using an item with a count of zero leaves it at zero; the count does not go negative.
  u.UseItem(ItemID::ItemD);  // none held
  EXPECT_EQ(u.GetItemCount(ItemID::ItemD), 0);
  EXPECT_FALSE(SavedDefaults()) << "item changes wait for the caller's save";
  // Confirming writes the defaults file itself, unlike the stock changes above, which is why the
  // file can be read right after it.
  u.ConfirmNewItem();
  EXPECT_FALSE(u.NewItemGot());
  EXPECT_FALSE(SavedDefaults()->NewItemGot);
}

TEST_F(UserManagerTest, SelectingAnItemReplacesTheOldestChoice) {
  std::vector<std::pair<std::string, std::string>> events;
  // The sink collects event and label pairs, so the test can tell a selection that was reported
  // from one that was ignored.
  UserManager::SetAnalyticsSink([&](const std::string& e, const std::string& l) { events.emplace_back(e, l); });
  auto& u = user();
  // Choosing an equipped item changes nothing: it is not moved to the back of the list and no
  // event is sent.
  u.SelectItem(ItemID::ItemC);  // already equipped
  EXPECT_EQ(u.SelectedItemEnumerator().size(), 4u);
  EXPECT_TRUE(events.empty());
  u.SelectItem(ItemID::Diamond);
  // The list works as a queue of four: A, B, C, D loses A at the front and gains Diamond at the
  // back.
  EXPECT_EQ(u.SelectedItemEnumerator(),
            (std::vector<ItemID>{ItemID::ItemB, ItemID::ItemC, ItemID::ItemD, ItemID::Diamond}));
  EXPECT_FALSE(u.IsSelectedItem(ItemID::ItemA));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "선택한 아이템");
  EXPECT_EQ(events[0].second, "Diamond");
}

TEST_F(UserManagerTest, BallsMustBeOwnedToBeChosen) {
  std::vector<std::string> labels;
  // Keeps the labels of the ball selection event alone, so other analytics events cannot disturb
  // the comparison at the end.
  UserManager::SetAnalyticsSink([&](const std::string& e, const std::string& l) {
    if (e == "선택한 공") labels.push_back(l);
  });
  auto& u = user();
  EXPECT_FALSE(u.SelectBall(CharacterID::Character_002));
  EXPECT_EQ(u.CurrentBallID(), CharacterID::Character_001);
  EXPECT_TRUE(u.AddCharacter(CharacterID::Character_002, true));
  // The answer tells whether the ball is new to the player. A second add returns false and leaves
  // one entry in the ball list, as the final check confirms.
  EXPECT_FALSE(u.AddCharacter(CharacterID::Character_002, true));
  EXPECT_TRUE(u.NewItemGot());
  EXPECT_TRUE(u.SelectBall(CharacterID::Character_002));
  EXPECT_EQ(u.CurrentBallID(), CharacterID::Character_002);
  EXPECT_TRUE(u.AddCharacter(CharacterID::Character_012, false));
  EXPECT_TRUE(u.SelectBall(CharacterID::Character_012));  // no catalogue row: chosen, no analytics label
  // Three selections give one label: the first was refused because the ball was not owned, and the
  // last has no catalogue name to report.
  EXPECT_EQ(labels, std::vector<std::string>{"Two Line Shot"});
  EXPECT_EQ(
      u.GetDefaultData().BallList,
      (std::vector<CharacterID>{CharacterID::Character_001, CharacterID::Character_002, CharacterID::Character_012}));
}

TEST_F(UserManagerTest, SpecialItemSwitching) {
  auto& u = user();
  EXPECT_FALSE(u.SelectSpecialItem(SpecialItemID::Guide, false)) << "not owned";
  u.AddSpecialItem(SpecialItemID::Guide);
  // Owning a special item is yes or no, so adding it again does not create a second entry.
  u.AddSpecialItem(SpecialItemID::Guide);
  EXPECT_EQ(u.GetDefaultData().SpecialItemList.size(), 1u);
  // Each step starts from the state the previous one left, so their order matters. Without force
  // the call toggles: off to on, later on to off. With force the item ends up on whatever it was
  // before, and the answer equals the new state.
  struct Step {
    bool force;
    bool answer;
    bool onAfter;
  } steps[] = {{false, true, true}, {true, true, true}, {false, false, false}, {true, true, true}};
  for (const auto& s : steps) {
    EXPECT_EQ(u.SelectSpecialItem(SpecialItemID::Guide, s.force), s.answer);
    EXPECT_EQ(u.IsSelectedSpecialItem(SpecialItemID::Guide), s.onAfter);
  }
}

TEST_F(UserManagerTest, FlagsAndBestScores) {
  auto& u = user();
  u.SetFacebookReward();
  // The reward is paid once: 50 + 5 = 55, and the second call finds the flag set and adds nothing.
  u.SetFacebookReward();
  EXPECT_EQ(u.Diamond(), 55);
  EXPECT_EQ(SavedDefaults()->Diamond, 55);
  EXPECT_TRUE(SavedDefaults()->CheckFacebookReward);

  u.ConfirmItemModeFirstPlay();
  EXPECT_TRUE(u.IsPlayItemMode());
  EXPECT_TRUE(SavedDefaults()->ItemModePlay);

  // A best value changes only when beaten. The start value is 1, so an equal 1 and a lower 0 both
  // leave it alone; 40 then replaces it and 39 does not.
  u.SetNormalModeBestScore(1);
  u.SetNormalModeBestScore(0);
  EXPECT_EQ(u.NormalModeBestScore(), 1);
  u.SetNormalModeBestScore(40);
  u.SetNormalModeBestScore(39);
  u.SetItemModeBestTurn(7);
  u.SetItemModeBestTurn(3);
  EXPECT_EQ(u.NormalModeBestScore(), 40);
  EXPECT_EQ(u.ItemModeBestTurn(), 7);
}

TEST_F(UserManagerTest, BoughtAndPlayedBossSeriesAreKeptInTheDefaultsFileAndOlderFilesHaveNone) {
  auto& u = user();
  EXPECT_FALSE(u.IsBossModeBuy(ModeType::BossB));
  u.SetBossModeBuy(ModeType::BossB);
  // Buying a series twice keeps one entry, which the exact list text below depends on.
  u.SetBossModeBuy(ModeType::BossB);
  u.SetBossModePlayed(ModeType::BossA);
  u.SetBossModeBuy(ModeType::Item);  // not a series: nothing
  ASSERT_TRUE(u.SaveData());
  const std::string text = profiletext::Write(u.GetDefaultData());
  EXPECT_NE(text.find(R"("BossModeBuyList":["BossB"])"), std::string::npos) << text;

  const auto saved = SavedDefaults();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->BossModeBuyList, std::vector<ModeType>{ModeType::BossB});
  EXPECT_EQ(saved->BossModePlayList, std::vector<ModeType>{ModeType::BossA});
  EXPECT_FALSE(u.IsBossModeBuy(ModeType::BossA));
  EXPECT_TRUE(u.IsBossModePlayed(ModeType::BossA));

  // A defaults file written before the series were kept reads as none bought; a list naming no series is
  // damaged.
  auto old = profiletext::ReadDefaultData(R"({"Diamond": 70})");
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->BossModeBuyList.empty());
  // One bad name makes the whole file unreadable; it is not skipped while the diamonds are kept.
  EXPECT_FALSE(profiletext::ReadDefaultData(R"({"Diamond": 70, "BossModeBuyList": ["Normal"]})"));
}

TEST_F(UserManagerTest, InitCallsBackEveryTimeAndKeepsTheFirstVersion) {
  auto& u = user();
  int calls = 0;
  u.Init(17, [&](bool ok, bool forceUpdate) {
    EXPECT_TRUE(ok);
    EXPECT_FALSE(forceUpdate);
    ++calls;
  });
  u.Init(18, [&](bool ok, bool) { calls += ok ? 10 : 0; });
  // The two callbacks add 1 and 10, so 11 shows that each ran exactly once with success, and that
  // both ran before Init returned.
  EXPECT_EQ(calls, 11);
  EXPECT_TRUE(u.IsInitialised());
  EXPECT_EQ(u.GameVersion(), "17");
}

// Sets LC_ALL for one scope and puts the former value back afterwards, so the locale of one test
// does not reach the next. The variable belongs to the whole process.
class ScopedLocaleEnv {
 public:
  explicit ScopedLocaleEnv(const char* value) {
    // The value is copied into a string because the pointer from getenv may become invalid once
    // setenv changes the variable.
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLocaleEnv() {
    // An empty optional means the variable was not set at all, which differs from set to an empty
    // text, so it is removed rather than restored.
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(UserManagerTest, TermsNeedAcceptingOnlyOnKoreanDevices) {
  {
    // The inner scope ends before the Korean locale is set, so the two guards do not overlap. The
    // same manager answers both times, so the locale is looked at when IsAgree is called.
    ScopedLocaleEnv env("en_US.UTF-8");
    EXPECT_TRUE(user().IsAgree());
  }
  ScopedLocaleEnv env("ko_KR.UTF-8");
  EXPECT_FALSE(user().IsAgree());
  user().SetIsAgree(false);  // any value written means "accepted"
  EXPECT_TRUE(user().IsAgree());
  EXPECT_EQ(engine::Settings().GetInt("Agree"), 1);
}

// ---- boss records -------------------------------------------------------------------------------------

TEST_F(UserManagerTest, ClearBossKeepsTheBestOfEachMeasure) {
  // One row is a run followed by the record expected after it. The rows build on each other,
  // because all of them go to the same stage.
  struct Call {
    int time, shots;
    std::int64_t score;
    int expectTime, expectShots;
    std::int64_t expectScore;
  };
  const Call calls[] = {
      {0, 0, 500, 0, 0, 500},     // a failed first run makes a record with score only
      {90, 5, 300, 90, 5, 500},   // first clear: time and turns taken, lower score ignored
      {120, 2, 900, 90, 2, 900},  // fewer turns, slower, better score
      {0, 0, 1200, 90, 2, 1200},  // a failed run raises only the score
      {60, 4, 100, 60, 2, 1200},  // faster but more turns
  };
  auto& u = user();
  for (const auto& c : calls) {
    // Zero time or shots means "not cleared", not a perfect result. That is why 90 replaces 0 in
    // the second row although it is larger, while later rows keep the smaller value.
    u.ClearBoss(1001, c.time, c.shots, c.score);
    EXPECT_EQ(u.GetBossClearTime(1001), c.expectTime);
    EXPECT_EQ(u.GetBossClearShotCount(1001), c.expectShots);
    EXPECT_EQ(u.GetBossScore(1001), c.expectScore);
  }
  EXPECT_EQ(u.GetBossClearData().DataList.size(), 1u);
  // A stage without a record answers -1 for the time, which keeps it apart from a record that
  // holds only a score, whose time is 0.
  EXPECT_EQ(u.GetBossClearTime(2001), -1);
  EXPECT_EQ(u.GetBossClearShotCount(2001), 0);
  EXPECT_EQ(u.GetBossScore(2001), 0);
}

TEST_F(UserManagerTest, UpdateBossScoreMakesAScoreOnlyRecord) {
  auto& u = user();
  u.UpdateBossScore(3002, 70);
  u.UpdateBossScore(3002, 50);
  const auto& list = u.GetBossClearData().DataList;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (BossClearData::BossStageData{3002, 0, 0, 70}));
  // The first clear fills in the shots of the score-only record, and its lower score of 10 does
  // not replace 70.
  u.ClearBoss(3002, 40, 3, 10);
  EXPECT_EQ(u.GetBossClearShotCount(3002), 3);
  EXPECT_EQ(u.GetBossScore(3002), 70);
}

TEST_F(UserManagerTest, BadgesAndStarsFollowTheClearRecords) {
  // Five stages of series A with a turn limit of 10: thresholds 9, 6, 3 turns to spare.
  UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)},
                    {"BossA_002", Stage("A", 2, 10)},
                    {"BossA_003", Stage("A", 3, 10)},
                    {"BossA_004", Stage("A", 4, 10)},
                    {"BossA_005", Stage("A", 5, 10)}});
  auto& u = user();
  u.ClearBoss(1001, 30, 1, 0);  // 3 badges, 3 stars
  u.ClearBoss(1002, 30, 2, 0);  // 2 badges, 2 stars
  u.ClearBoss(1003, 30, 3, 0);  // 1 badge, 2 stars
  u.ClearBoss(1004, 30, 4, 0);  // no badge, 2 stars
  u.ClearBoss(1005, 0, 0, 50);  // not cleared: nothing
  u.ClearBoss(9999, 30, 1, 0);  // no such stage: nothing
  // Badges add up to 3 + 2 + 1 = 6 and stars to 3 + 2 + 2 + 2 = 9. Four turns leave 6 to spare,
  // which still reaches the second star threshold.
  int badges = 0, stars = 0;
  u.GetBadgeCountAndStarCount(badges, stars);
  EXPECT_EQ(badges, 6);
  EXPECT_EQ(stars, 9);

  u.UseBadge(7);  // more than held
  EXPECT_EQ(u.BadgeCount(), 6);
  u.UseBadge(4);
  u.UseStar(9);
  EXPECT_EQ(u.BadgeCount(), 2);
  EXPECT_EQ(u.StarCount(), 0);
  EXPECT_EQ(u.GetBossClearShotCount(1001), 1) << "spending leaves the records alone";
  // Added badges go on top of what is left, 2 + 3 = 5, and the stored used count stays at 4.
  u.AddBadge(3);
  u.AddStar(2);
  EXPECT_EQ(u.BadgeCount(), 5);
  EXPECT_EQ(u.StarCount(), 2);
  EXPECT_EQ(SavedDefaults()->UsedBadgeCount, 4);
}

TEST_F(UserManagerTest, UseBadgeBeyondTheHeldCountChangesNothing) {
  UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)}, {"BossA_002", Stage("A", 2, 10)}});
  auto& u = user();
  u.ClearBoss(1001, 10, 1, 0);
  u.ClearBoss(1002, 10, 3, 0);
  // One turn earns 3 badges and three turns earn 1, which gives the 4 held here.
  ASSERT_EQ(u.BadgeCount(), 4);
  u.UseBadge(5);
  EXPECT_EQ(u.BadgeCount(), 4);
  // Neither recording a clear nor a refused spend writes the defaults file.
  EXPECT_FALSE(SavedDefaults());
}

TEST_F(UserManagerTest, ASeriesWithoutStagesDoesNotHideLaterSeries) {
  // No series B: the badges earned in series C still count.
  UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)}, {"BossC_001", Stage("C", 1, 10)}});
  auto& u = user();
  // Stage ids join the series and the number: 3001 is stage 1 of series C, as 1001 is of series A.
  u.ClearBoss(3001, 10, 1, 0);
  EXPECT_EQ(u.BadgeCount(), 3);
  EXPECT_EQ(u.StarCount(), 3);
}

TEST_F(UserManagerTest, BossTotalsAndStageCounts) {
  UseBossCatalogue(
      {{"BossA_001", Stage("A", 1, 10)}, {"BossA_002", Stage("A", 2, 10)}, {"BossB_001", Stage("B", 1, 30)}});
  auto& u = user();
  u.ClearBoss(1001, 10, 1, 100);   // 3 stars, bonus 3
  u.ClearBoss(1002, 0, 0, 40);     // not cleared
  u.ClearBoss(2001, 10, 13, 7);    // t = 30: 17 spare -> 1 star, no bonus
  u.ClearBoss(7777, 10, 2, 1000);  // not in the catalogue: score and bonus 2, no stars
  // The scores sum to 1147 and the stars and bonuses to 9, so the expected total is 1147 + 9000 =
  // 10147.
  EXPECT_EQ(u.BossModeBestScore(), 100 + 40 + 7 + 1000 + 1000 * (3 + 1 + 3 + 2));
  EXPECT_EQ(u.BossPlayedTotalTurn(), 1 + 0 + 13 + 2);
  // Stage 1002 has a record but was not cleared, so series A counts one stage, not two.
  EXPECT_EQ(u.GetBossClearStageCount(ModeType::BossA), 1);
  EXPECT_EQ(u.GetBossClearStageCount(ModeType::BossB), 1);
  EXPECT_EQ(u.GetBossClearStageCount(ModeType::BossC), 0);
}

TEST_F(UserManagerTest, TheDumpSectionShowsTheProfile) {
  UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)}});
  auto& u = user();
  u.AddItem(ItemID::ItemC, 2, false);
  u.AddCharacter(CharacterID::Character_003, false);
  u.SelectBall(CharacterID::Character_003);
  u.AddSpecialItem(SpecialItemID::Brick);
  u.AddSpecialItem(SpecialItemID::Guide);
  u.SelectSpecialItem(SpecialItemID::Guide, true);
  u.SetItemModeBestScore(44);
  u.ClearBoss(1001, 12, 2, 300);
  const auto j = ProfileDumpSection();
  EXPECT_EQ(j["diamonds"], 50);
  EXPECT_EQ(j["badges"], 2);
  // The limit is 10 and the clear took 2 turns, which is worth two badges and two stars.
  EXPECT_EQ(j["stars"], 2);  // 8 of 10 turns to spare
  EXPECT_EQ(j["currentBall"], "Character_003");
  EXPECT_EQ(j["balls"], (nlohmann::json{"Character_001", "Character_003"}));
  EXPECT_EQ(j["itemCounts"]["ItemC"], 2);
  EXPECT_EQ(j["equippedItems"], (nlohmann::json{"ItemA", "ItemB", "ItemC", "ItemD"}));
  EXPECT_EQ(j["specialItems"], (nlohmann::json{"Brick", "Guide"}));
  EXPECT_EQ(j["specialItemsOn"], (nlohmann::json{"Guide"}));
  EXPECT_EQ(j["normalBestScore"], 1);
  EXPECT_EQ(j["normalBestTurn"], 1);
  EXPECT_EQ(j["itemBestScore"], 44);
  // Setting the best score of a mode leaves its best turn alone, so this is still the new player's
  // 0.
  EXPECT_EQ(j["itemBestTurn"], 0);
  EXPECT_EQ(j["bossRecords"], 1);
}

}  // namespace
