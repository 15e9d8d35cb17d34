// The fishing port's records in play: loading, life and death at the second, DieTime, new creatures,
// rebuilt scene objects, the values kept in the settings store, and unreadable records.
#include <gtest/gtest.h>

#include <clocale>
#include <random>

#include "../profile/SaveTestSupport.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/DateTime.h"
#include "fishport/CreaturePrefabs.h"
#include "fishport/FishCrypto.h"
#include "fishport/PortDump.h"
#include "fishport/PortInfo.h"

namespace {

using namespace qb;

engine::DateTime PortAt(const char* text) { return *engine::DateTime::FromText(text); }

// Fixture with fresh settings, a clock that stands at noon until a test moves it, and services
// that record what the port asks for. It does not call Init, so a test can first put records in
// the store.
class PortInfoTest : public savetest::SaveTest {
 protected:
  // The engine and singletons are reset before anything is created, so no port or object from an
  // earlier test remains. The clock is in place before the port exists, because deadlines are
  // judged against it.
  void SetUp() override {
    SaveTest::SetUp();
    engine::Engine::Reset();
    ResetSingletonsForTests();
    clock_ = std::make_shared<engine::ManualClock>(PortAt("2026-05-01 12:00:00"));
    scopedClock_ = std::make_unique<engine::ScopedClockSource>(clock_);
    PortInfo::SetServices(PortInfo::Services{
        [this](int id, const std::string& title, const std::string& text, int delay) {
          reminders.push_back({id, title, text, delay});
        },
        [this](const std::string& a) { achievements.push_back(a); }, [this] { ++foodTimerRefreshes; }});
    container = engine::GameObject::Create("Tank");
  }
  // The services go first: their lambdas hold this fixture's address and must not outlive it.
  void TearDown() override {
    PortInfo::SetServices({});
    scopedClock_.reset();
    engine::Engine::Reset();
    ResetSingletonsForTests();
    SaveTest::TearDown();
  }

  PortInfo& port() { return *PortInfo::ins(); }
  /// Stores a collection exactly as the port writes it.
  void Store(const std::string& plain) {
    engine::Settings().SetString("saveFish", *fishcrypto::EncryptString(plain, PortInfo::AmHo_KeyCode()));
  }
  // A text that cannot be decrypted gives "?", which no written collection equals, so the
  // comparison fails visibly.
  std::string StoredPlain() {
    return fishcrypto::DecryptString(engine::Settings().GetString("saveFish"), PortInfo::AmHo_KeyCode()).value_or("?");
  }

  struct Reminder {
    int id;
    std::string title, text;
    int delay;
  };
  std::vector<Reminder> reminders;
  std::vector<std::string> achievements;
  int foodTimerRefreshes = 0;
  engine::GameObject* container = nullptr;
  std::shared_ptr<engine::ManualClock> clock_;

 private:
  std::unique_ptr<engine::ScopedClockSource> scopedClock_;
};

TEST_F(PortInfoTest, AFreshInstallSavesTheEmptyCollection) {
  EXPECT_FALSE(engine::Settings().HasKey("saveFish"));
  port().Init();
  EXPECT_EQ(StoredPlain(), "0^0^0^0^0^0^");
  for (const auto& list : port().FishList) EXPECT_TRUE(list.empty());
  for (int k = 0; k < 6; ++k) {
    // DieTime holds an index into the kind's list, so -1, not 0, means that no creature is living.
    EXPECT_EQ(port().DieTime[static_cast<std::size_t>(k)], -1);
    EXPECT_EQ(port().NoDieFishCount[static_cast<std::size_t>(k)], 0);
  }
}

TEST_F(PortInfoTest, ACreatureLivesUntilThePresentSecondPassesItsDeadline) {
  // The deadlines are now, one second ago and one second ahead. A creature is dead when its
  // deadline is strictly before the present second.
  Store("3&0&1&2026-05-01 12:00:00&1&1&2026-05-01 11:59:59&2&1&2026-05-01 12:00:01&^0^");
  port().Init();
  const auto& fish = port().FishList[0];
  EXPECT_FALSE(fish[0]->DeleteCheck) << "deadline equal to now: alive";
  EXPECT_TRUE(fish[1]->DeleteCheck) << "a second earlier: dead";
  EXPECT_FALSE(fish[2]->DeleteCheck);
  EXPECT_EQ(port().NoDieFishCount[0], 2);

  // Now is 12:00:01: the first fish has passed its deadline, while the third sits exactly on it
  // and still lives.
  clock_->Advance(1);
  port().NoDieFishReCount();
  EXPECT_TRUE(fish[0]->DeleteCheck);
  EXPECT_FALSE(fish[2]->DeleteCheck);
  EXPECT_EQ(port().NoDieFishCount[0], 1);
  // DieTime still names the first fish, which has just died, so after a recount it may point at a
  // dead record until the next load.
  EXPECT_EQ(port().DieTime[0], 0) << "a recount leaves DieTime alone";
}

TEST_F(PortInfoTest, DieTimePointsAtTheEarliestLivingDeadlineAndTiesKeepTheFirst) {
  Store(
      "4&0&1&2026-05-01 09:00:00&"  // dead
      "1&1&2026-05-02 08:00:00&"    // living, earliest
      "2&1&2026-05-02 08:00:00&"    // same deadline: the earlier one stays
      "3&1&2026-05-03 00:00:00&^"
      "2&0&1&2026-05-04 00:00:00&1&1&2026-05-03 00:00:00&^"
      "1&0&1&2026-04-01 00:00:00&^0^0^0^");
  port().Init();
  // Indexes count dead records too, so the earliest living one is at 1, not 0.
  EXPECT_EQ(port().DieTime[0], 1);
  EXPECT_EQ(port().DieTime[1], 1);
  EXPECT_EQ(port().DieTime[2], -1) << "all dead";
  EXPECT_EQ(port().NoDieFishCount[2], 0);
  EXPECT_EQ(port().FishList[2].size(), 1u) << "dead records stay";
  EXPECT_EQ(port().DieTime[3], -1);
  port().saveingFish();
  EXPECT_NE(StoredPlain().find("1&0&1&2026-04-01 00:00:00&^"), std::string::npos) << "and are saved";
}

TEST_F(PortInfoTest, LoadingAgainWithoutInitStartsItsCountsAfresh) {
  Store("2&0&1&2026-05-02 00:00:00&1&1&2026-05-01 13:00:00&^0^0^0^0^0^");
  port().Init();
  EXPECT_EQ(port().DieTime[0], 1);
  // One record replaces two. A DieTime of 1 left from the first load would point past the end of
  // the new list.
  Store("1&0&1&2026-05-02 00:00:00&^0^0^0^0^0^");
  port().LoadingFish();
  EXPECT_EQ(port().DieTime[0], 0);
  EXPECT_EQ(port().NoDieFishCount[0], 1);
}

TEST_F(PortInfoTest, NewFishCycleTheirLooksAndFollowTheRules) {
  Store("2&3&1&2026-05-02 00:00:00&3&1&2026-05-02 00:00:00&^0^0^0^0^0^");
  port().Init();
  for (int i = 0; i < 5; ++i) port().Fish_Create(1, container);
  std::vector<int> looks;
  for (const auto& r : port().FishList[1]) looks.push_back(r->FishId);
  EXPECT_EQ(looks, (std::vector<int>{0, 1, 2, 3, 0})) << "the fifth new fish gets look 0 again";

  const FishData& first = *port().FishList[1][0];
  EXPECT_EQ(first.FishLv, 1);
  EXPECT_EQ(first.LastTime, PortAt("2026-05-02 06:00:00")) << "now + 18 hours";
  ASSERT_EQ(reminders.size(), 5u);
  EXPECT_EQ(reminders[0].id, 1);
  EXPECT_EQ(reminders[0].title, "물고기가 배고파요~!!");
  EXPECT_EQ(reminders[0].text, "중형물고기 생존시간이 3시간 남았어요!");
  // A fish lives 18 hours and the reminder comes 3 hours before the end: 1080 - 180 = 900 minutes
  // from now.
  EXPECT_EQ(reminders[0].delay, 18 * 60 - 180);
  EXPECT_EQ(foodTimerRefreshes, 5);

  engine::GameObject* object = first.NowFishObject();
  ASSERT_NE(object, nullptr);
  // Looks count from 0 but fish names count from 01, so look 0 is Fish_01.
  EXPECT_EQ(object->name(), "Fish_01");
  EXPECT_EQ(object->parent(), container);
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 0.8f);
  EXPECT_TRUE(object->FindChild("NoDie")->activeSelf());
  EXPECT_FALSE(object->FindChild("DieFihs")->activeSelf());
  EXPECT_TRUE(object->FindChild("CharterAni")->GetComponent<PlaceholderCharterAni>()->NewCharter);

  // Every change is saved at once, in the stored text form.
  EXPECT_EQ(StoredPlain().substr(0, 50), "2&3&1&2026-05-02 00:00:00&3&1&2026-05-02 00:00:00&");
  EXPECT_NE(StoredPlain().find("^5&0&1&2026-05-02 06:00:00&1&1&"), std::string::npos);

  // Both kinds are outside 0 to 2 and are refused whole: no record and no reminder.
  port().Fish_Create(-1, container);
  port().Fish_Create(3, container);  // not a fish size
  EXPECT_EQ(port().FishList[3].size(), 0u);
  EXPECT_EQ(reminders.size(), 5u);
}

TEST_F(PortInfoTest, TheTenthFishOfASizeUnlocksItsAchievement) {
  port().Init();
  // The unlock happens when the count reaches ten, so the eleventh fish sends nothing more.
  for (int i = 0; i < 11; ++i) port().Fish_Create(0, container);
  EXPECT_EQ(achievements, std::vector<std::string>{"AchievementTenSmallFish"});
  // A merge takes ten away; growing back to ten unlocks again (the service ignores repeats).
  port().FishList[0].erase(port().FishList[0].begin(), port().FishList[0].begin() + 10);
  // One of eleven fish is left, so the ninth new one makes ten again.
  for (int i = 0; i < 9; ++i) port().Fish_Create(0, container);
  EXPECT_EQ(achievements, (std::vector<std::string>{"AchievementTenSmallFish", "AchievementTenSmallFish"}));
  for (int i = 0; i < 10; ++i) port().Fish_Create(2, container);
  EXPECT_EQ(achievements.back(), "AchievementTenLargeFish");
}

TEST_F(PortInfoTest, NewDragons) {
  port().Init();
  port().NoDragon_Create(container);
  port().NoDragon_Create(container);
  port().Dragon_Create(container);
  EXPECT_EQ(achievements, (std::vector<std::string>{"AchievementFirstLittleDragon", "AchievementFirstDragon"}));
  ASSERT_EQ(reminders.size(), 3u);
  EXPECT_EQ(reminders[0].id, 3);
  EXPECT_EQ(reminders[0].title, "이무기가 배고파요~!!");
  EXPECT_EQ(reminders[0].text, "이무기 생존시간이 3시간 남았어요!");
  EXPECT_EQ(reminders[2].id, 4);
  EXPECT_EQ(reminders[2].title, "용이 배고파요~!!");
  EXPECT_EQ(reminders[2].text, "용 생존시간이 3시간 남았어요!");
  EXPECT_EQ(reminders[2].delay, 900);

  const FishRecord& little = port().FishList[3][0];
  EXPECT_EQ(little->FishLv, 5);
  // The test does not fix the look: it checks the range and builds the expected name from the
  // value. Dragon names use the look as it is, without the fish names' added 1.
  EXPECT_GE(little->FishId, 0);
  EXPECT_LE(little->FishId, 4);
  engine::GameObject* object = little->NowFishObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->name(), "NoDragon_" + std::to_string(little->FishId));
  EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
  EXPECT_EQ(object->GetComponent<PlaceholderDragonLogic>()->record, little) << "the body got the record";
  EXPECT_TRUE(object->FindChild("HeadBox/HeadAni")->GetComponent<PlaceholderCharterAni>()->NewCharter);
  // rfind with position 0 can match only at the start, so a result of 0 means the name begins with
  // "Dragon_"; "NoDragon_" would fail.
  EXPECT_EQ(port().FishList[4][0]->NowFishObject()->name().rfind("Dragon_", 0), 0u);
  EXPECT_EQ(foodTimerRefreshes, 0);
}

TEST_F(PortInfoTest, RebuiltObjectsShowDeathAndTheLittleDragonsSmallerSize) {
  Store(
      "2&1&1&2026-05-02 00:00:00&2&1&2026-04-30 00:00:00&^0^0^1&4&6&2026-05-02 00:00:00&^"
      "1&0&9&2026-05-02 00:00:00&^0^");
  port().Init();
  port().ShowFishObjects(container);
  const auto& fish = port().FishList[0];
  EXPECT_TRUE(fish[0]->NowFishObject()->FindChild("NoDie")->activeSelf());
  EXPECT_FALSE(fish[1]->NowFishObject()->FindChild("NoDie")->activeSelf());
  EXPECT_TRUE(fish[1]->NowFishObject()->FindChild("DieFihs")->activeSelf());
  EXPECT_EQ(fish[1]->NowFishObject()->name(), "Fish_03");
  EXPECT_FALSE(fish[0]->NowFishObject()->FindChild("CharterAni")->GetComponent<PlaceholderCharterAni>()->NewCharter)
      << "no sparkle when rebuilding";
  // The same kind has scale 1.0 when newly made; the size depends on how the object came about,
  // not on the record.
  EXPECT_FLOAT_EQ(port().FishList[3][0]->NowFishObject()->transform().localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(port().FishList[4][0]->NowFishObject()->transform().localScale().x, 1.0f);
  EXPECT_EQ(port().FishList[4][0]->NowFishObject()->name(), "Dragon_0");
}

TEST_F(PortInfoTest, ARealTemplateWinsOverThePlaceholder) {
  engine::Engine::Get().prefabs().Register("Prefabs/FishingPort/Fish_01", [](engine::GameObject* parent) {
    return engine::GameObject::Create("RealFish", parent);
  });
  port().Init();
  port().Fish_Create(0, container);
  EXPECT_EQ(port().FishList[0][0]->NowFishObject()->name(), "RealFish");
}

TEST_F(PortInfoTest, DeveloperVariantsAddDeadCreaturesQuietly) {
  port().Init();
  port().Die_Fish_Create(2, container);
  port().Die_NoDragon_Create(container);
  port().Die_Dragon_Create(container);
  EXPECT_TRUE(reminders.empty());
  EXPECT_TRUE(achievements.empty());
  EXPECT_EQ(foodTimerRefreshes, 0);
  ASSERT_EQ(port().FishList[2].size(), 1u);
  EXPECT_EQ(port().FishList[2][0]->LastTime, PortAt("2026-05-01 11:00:00"));
  EXPECT_TRUE(port().FishList[2][0]->NowFishObject()->FindChild("NoDie")->activeSelf()) << "shown alive until reloaded";
  EXPECT_EQ(port().FishList[3].size(), 1u);
  EXPECT_EQ(port().FishList[4].size(), 1u);
  // Loading again finds the creatures in the store, so the variants did save them, and judges
  // their deadlines, one hour past.
  port().Init();
  EXPECT_TRUE(port().FishList[4][0]->DeleteCheck);
  EXPECT_EQ(port().NoDieFishCount[4], 0);
}

TEST_F(PortInfoTest, UnreadableRecordsAreMovedAsideAndThePortStartsEmpty) {
  // The damage lies at different depths: no Base64, a foreign key, and text that decrypts well but
  // has a wrong count or a locale's date form.
  const std::string cases[] = {
      "not base64 at all",
      *fishcrypto::EncryptString("0^0^0^0^0^0^", "some-other-password"),
      *fishcrypto::EncryptString("3&0&1&2026-05-02 00:00:00&^0^0^0^0^0^", PortInfo::AmHo_KeyCode()),  // count
      *fishcrypto::EncryptString("1&0&1&5/2/2026 3:00:00 PM&^0^0^0^0^0^", PortInfo::AmHo_KeyCode()),  // locale date
      "",
  };
  for (const auto& stored : cases) {
    // Clears the copy made for the previous case, so the check below sees this case's own.
    engine::Settings().DeleteAll();
    engine::Settings().SetString("saveFish", stored);
    port().Init();
    for (const auto& list : port().FishList) EXPECT_TRUE(list.empty()) << stored;
    EXPECT_EQ(engine::Settings().GetString("saveFish.bad"), stored);
    port().Fish_Create(0, container);  // later changes save normally and leave the copy alone
    EXPECT_EQ(engine::Settings().GetString("saveFish.bad"), stored);
    EXPECT_EQ(port().FishList[0].size(), 1u);
    port().Init();
    EXPECT_EQ(port().FishList[0].size(), 1u);
  }
}

TEST_F(PortInfoTest, StoredValuesAndTheirDefaults) {
  auto& p = port();
  EXPECT_EQ(p.FishShow(), 1);
  p.SetFishShow(0);
  EXPECT_EQ(engine::Settings().GetInt("FishgameShowOnOff"), 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(p.Food_ItemGet(k), 1) << "every kind starts with one unit";
  p.Food_ItemSet(3, 7);
  EXPECT_EQ(engine::Settings().GetInt("Food3"), 7);
  EXPECT_EQ(p.Food_ItemGet(3), 7);
  EXPECT_EQ(p.GamePoint(), 0.0f);
}

TEST_F(PortInfoTest, DragonBallsUseOneNumberFormInEveryLocale) {
  auto& p = port();
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the next setlocale call may overwrite the text that old points to.
  const std::string saved = old ? old : "C";
  // The locale may not be installed; then the loop still checks the round trip, under the locale
  // in force.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  // Each value must come back as the same float, including 0.1, which binary cannot hold exactly,
  // and 16777216, which is 2^24.
  for (float v : {0.0f, 1234.5f, 0.1f, 16777216.0f, 3.0e-7f, 98765.4321f}) {
    ASSERT_TRUE(p.SetGamePoint(v));
    EXPECT_EQ(p.GamePoint(), v);
  }
  p.SetGamePoint(1234.5f);
  EXPECT_EQ(engine::Settings().GetString("gamePointSave"), "1234.5");
  // Restored before the read, so a value written under one locale is read under another, and later
  // tests keep their own.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(p.GamePoint(), 1234.5f) << (german ? "written under a German locale" : "");
  EXPECT_FALSE(p.SetGamePoint(std::numeric_limits<float>::infinity()));
  EXPECT_EQ(p.GamePoint(), 1234.5f);
}

TEST_F(PortInfoTest, AnUnreadableBalanceReadsAsZeroAndIsKept) {
  // A lenient parser would stop at the comma and return 1.234; the whole text has to be a number.
  engine::Settings().SetString("gamePointSave", "1.234,5");
  EXPECT_EQ(port().GamePoint(), 0.0f);
  EXPECT_EQ(engine::Settings().GetString("gamePointSave.bad"), "1.234,5");
  port().SetGamePoint(10);
  EXPECT_EQ(port().GamePoint(), 10.0f);
  EXPECT_EQ(engine::Settings().GetString("gamePointSave.bad"), "1.234,5");
}

TEST_F(PortInfoTest, ANegativeBalanceIsDamageAndNeverStored) {
  engine::Settings().SetString("gamePointSave", "-340");
  EXPECT_EQ(port().GamePoint(), 0.0f);
  EXPECT_EQ(engine::Settings().GetString("gamePointSave.bad"), "-340");
  EXPECT_FALSE(port().SetGamePoint(-1.0f));
  // The read above moved the damaged value aside, and the refused write put nothing in its place.
  EXPECT_FALSE(engine::Settings().HasKey("gamePointSave"));
}

TEST_F(PortInfoTest, LookAt2DPointsLocalUpFromTheSecondPointTowardsTheFirst) {
  // The results fit the angle of first minus second, less 90: for (1, 0) that is 0 - 90 = -90, and
  // for (0, -1) it is -90 - 90 = -180, not 180. Only direction counts, so -2 gives the same as -1
  // would.
  EXPECT_FLOAT_EQ(PortInfo::LookAt2D({0, 1}, {0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(PortInfo::LookAt2D({1, 0}, {0, 0}), -90.0f);
  EXPECT_FLOAT_EQ(PortInfo::LookAt2D({-2, 0}, {0, 0}), 90.0f);
  EXPECT_FLOAT_EQ(PortInfo::LookAt2D({5, 3}, {5, 4}), -180.0f);
}

TEST_F(PortInfoTest, TheDumpSectionReadsWithoutChangingAnything) {
  Store("2&0&1&2026-05-02 00:00:00&1&1&2026-04-01 00:00:00&^0^0^1&2&5&2026-05-02 00:00:00&^0^0^");
  engine::Settings().SetInt("Food2", 4);
  engine::Settings().SetString("gamePointSave", "12.5");
  const std::string before = engine::Settings().GetString("saveFish");
  // No port exists yet, so the figures come from the store. One of the two small fish is past its
  // deadline, so records shows 2 and living 1.
  auto j = PortDumpSection();
  EXPECT_EQ(j["records"], (nlohmann::json{2, 0, 0, 1, 0, 0}));
  EXPECT_EQ(j["living"], (nlohmann::json{1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(j["food"], (nlohmann::json{1, 1, 4, 1, 1}));
  EXPECT_EQ(j["gamePoint"], 12.5);
  EXPECT_EQ(j["fishShow"], 1);
  EXPECT_FALSE(PortInfo::HasInstance());
  EXPECT_EQ(engine::Settings().GetString("saveFish"), before);

  port().Init();
  port().Fish_Create(0, container);
  j = PortDumpSection();
  // With a port present, two stored fish plus one new one make 3, and one of them is dead.
  EXPECT_EQ(j["records"][0], 3);
  EXPECT_EQ(j["living"][0], 2);
}

TEST_F(PortInfoTest, LoadingSurvivesRandomAndMutatedRecords) {
  std::mt19937 rng(4242);
  const auto below = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::string plain =
      "2&0&1&2026-05-02 00:00:00&1&1&2026-04-01 00:00:00&^0^1&3&1&2026-05-03 00:00:00&^"
      "1&2&5&2026-05-02 00:00:00&^0^0^";
  const std::string cipher = *fishcrypto::EncryptString(plain, PortInfo::AmHo_KeyCode());
  // Odd rounds damage the plain text and encrypt it afterwards, so the damage reaches the record
  // reader; even rounds damage the cipher text, which tests decryption.
  for (int i = 0; i < 1000; ++i) {
    std::string text = i % 2 ? plain : cipher;
    for (int e = 1 + static_cast<int>(below(3)); e > 0; --e) {
      const std::size_t at = below(text.size() + 1);
      // The character list has 19 entries, so below(19) never picks the closing null. A position
      // at the end cannot be replaced and goes to the erase branch, where it removes nothing.
      if (below(2) && at < text.size())
        text[at] = "&^0123456789-: A/+="[below(19)];
      else
        text.erase(at, below(5));
    }
    const std::string stored = i % 2 ? *fishcrypto::EncryptString(text, PortInfo::AmHo_KeyCode()) : text;
    engine::Settings().DeleteAll();
    engine::Settings().SetString("saveFish", stored);
    port().Init();
    const bool aside = engine::Settings().HasKey("saveFish.bad");
    // Exactly one of the two keys exists after Init: readable records stay, unreadable ones move
    // to the copy.
    ASSERT_EQ(aside, !engine::Settings().HasKey("saveFish")) << i;
    if (aside) {
      ASSERT_EQ(engine::Settings().GetString("saveFish.bad"), stored);
    }
    port().NoDieFishReCount();
  }
}

}  // namespace
