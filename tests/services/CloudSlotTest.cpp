// The cloud slot: the "GDv1" record's text form and its refusals, the hub's slot picker flow, and the
// profile's cloud copy through GoogleManager (saved, wiped, loaded back; damaged copies replace nothing).
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>

#include "ServiceFakes.h"
#include "services/GameData.h"
#include "services/GoogleManager.h"

namespace {

using namespace services_test;
using qb::g_Utile;
using qb::GameData;
using qb::GoogleManager;

class CloudSlot : public ServicesTest {};

// A slot text has the form "GDv1:payload:milliseconds". A refused text still yields a record, one
// that keeps its placeholder payload, a time of 0 and Parsed() false.
TEST_F(CloudSlot, ReadingSlotTextTakesThePayloadAndPlayingTimeOrRefusesTheText) {
  struct Case {
    const char* text;
    bool parsed;
    const char* payload;
    double playedMs;
  };
  // The tag is case-sensitive and the payload may be empty. The number must fill its whole piece,
  // so "12,5" and "1500ms" are refused, as are nan and inf. A negative time is accepted but read
  // as 0.
  const Case cases[] = {
      {"GDv1:abc:1500", true, "abc", 1500},
      {"GDv1:abc:-5", true, "abc", 0},
      {"GDv1:abc:0", true, "abc", 0},
      {"GDv1:abc:12.25", true, "abc", 12.25},
      {"GDv1:abc:+7", true, "abc", 7},
      {"GDv1:abc:2e3", true, "abc", 2000},
      {"GDv1::10", true, "", 10},
      {"GDv1:abc:10:extra", true, "abc", 10},  // only the first three pieces count
      {"XX:abc:1500", false, "initializing from string", 0},
      {"gdv1:abc:1500", false, "initializing from string", 0},
      {"", false, "initializing from string", 0},
      {"GDv1:abc", false, "initializing from string", 0},
      {"GDv1:abc:", false, "initializing from string", 0},
      {"GDv1:abc:12,5", false, "initializing from string", 0},
      {"GDv1:abc:1500ms", false, "initializing from string", 0},
      {"GDv1:abc:nan", false, "initializing from string", 0},
      {"GDv1:abc:inf", false, "initializing from string", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GameData record = GameData::FromString(c.text);
    EXPECT_EQ(record.Parsed(), c.parsed);
    EXPECT_EQ(record.Data(), c.payload);
    EXPECT_DOUBLE_EQ(record.playingTime.count(), c.playedMs);
    EXPECT_EQ(record.State(), c.parsed ? "Loaded successfully" : "Initialized, modified");
    // Exact equality works because the test clock stands still until a test advances it.
    EXPECT_EQ(record.loadedTime, engine::DateTime::Now());
  }
}

TEST_F(CloudSlot, ARecordCarriesItsPlayingTimeThroughTextAndBytes) {
  // The payload uses the signs found in base64 text, none of which is the ':' separator.
  GameData record("profile-text+/=");
  EXPECT_EQ(record.State(), "Initialized, modified");
  record.playingTime = GameData::Milliseconds(1500.5);
  clock->Advance(2);
  // Writing adds the time since the record was made: 1500.5 ms plus 2 s gives 3500.5.
  EXPECT_EQ(record.ToString(), "GDv1:profile-text+/=:3500.5");

  // The second write happens at the same clock time and must give 3500.5 again, so the two seconds
  // are not counted twice.
  const auto bytes = record.ToBytes();
  // The minute spent between writing and reading is not playing time, because a record that is
  // read counts from the moment it was loaded.
  clock->Advance(60);
  const GameData back = GameData::FromBytes(bytes);
  ASSERT_TRUE(back.Parsed());
  EXPECT_EQ(back.Data(), "profile-text+/=");
  EXPECT_DOUBLE_EQ(back.playingTime.count(), 3500.5);
  EXPECT_DOUBLE_EQ(back.TotalPlayingTime().count(), 3500.5) << "loaded now: no time has passed since";

  record.SetData("other");
  EXPECT_EQ(record.State(), "Initialized, modified, modified");
}

TEST_F(CloudSlot, TheNumberIsWrittenTheSameWayWhateverTheLocale) {
  // A null argument only asks for the current locale. The answer is copied because a later
  // setlocale() call may overwrite the string it points to.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  GameData record("x");
  record.playingTime = GameData::Milliseconds(0.25);
  // Writing and reading both happen under the comma locale, since either direction could pick up
  // the wrong decimal sign.
  const std::string text = record.ToString();
  const GameData back = GameData::FromString(text);
  // Restored before the checks, so that a failure cannot leave the comma locale to later tests.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "GDv1:x:0.25");
  EXPECT_DOUBLE_EQ(back.playingTime.count(), 0.25);
}

TEST_F(CloudSlot, BytesThatAreNotUtf8AreRefused) {
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte. The rest is a
  // well-formed record, so only the encoding can be the reason for the refusal.
  const std::vector<std::uint8_t> bytes = {'G', 'D', 'v', '1', ':', 0xC3, 0x28, ':', '1'};
  const GameData record = GameData::FromBytes(bytes);
  EXPECT_FALSE(record.Parsed());
  EXPECT_EQ(record.Data(), GameData::kUnreadPayload);
}

// ---- the hub's slot picker flow --------------------------------------------------------------------

TEST_F(CloudSlot, SavingIntoANewSlotNamesItAfterTheLocalTimeAndWritesTheRecord) {
  StartedHub();
  g_Utile::TempSaveData = "payload-1";
  games->pickedFile = "";  // the player chose "new slot"
  hub().OnClick_Save();
  // The picker, the opening of the slot and the write are answered on later frames, so the results
  // are read only after a few have run.
  Frames(4);

  ASSERT_EQ(games->pickers.size(), 1u);
  EXPECT_EQ(games->pickers[0].title, "Select Slot to Save");
  EXPECT_EQ(games->pickers[0].maxSlots, 2);
  EXPECT_TRUE(games->pickers[0].allowCreate);
  EXPECT_TRUE(games->pickers[0].allowDelete);
  ASSERT_EQ(games->opened.size(), 1u);
  const std::string file = games->opened[0];
  // rfind() with position 0 looks only at the start, so this checks the prefix.
  ASSERT_EQ(file.rfind("save", 0), 0u) << file;

  // The name's number: UTC ticks (100 ns since 0001-01-01) with the local-time flag in the top bit.
  std::int64_t value = 0;
  // Skips the four letters of "save". The set top bit makes the signed number negative, and
  // from_chars() reads the leading minus.
  const auto parsed = std::from_chars(file.data() + 4, file.data() + file.size(), value);
  ASSERT_EQ(parsed.ec, std::errc());
  const auto bits = static_cast<std::uint64_t>(value);
  EXPECT_NE(bits & 0x8000000000000000ULL, 0u);
  const std::uint64_t ticks = bits & 0x7FFFFFFFFFFFFFFFULL;
  // A second has 10,000,000 ticks, so no remainder means that the name holds whole seconds.
  EXPECT_EQ(ticks % 10000000ULL, 0u);
  // Subtracting the seconds from year 1 to 1970 turns the ticks into Unix time, which must match
  // the test clock.
  EXPECT_EQ(static_cast<std::int64_t>(ticks / 10000000ULL) - 62135596800LL,
            static_cast<std::int64_t>(engine::DateTime::Now().ToTimeT()));

  const GameData stored = GameData::FromString(games->SlotText(file));
  ASSERT_TRUE(stored.Parsed()) << games->SlotText(file);
  EXPECT_EQ(stored.Data(), "payload-1");
  ASSERT_EQ(games->updates.size(), 1u);
  EXPECT_EQ(games->updates[0].description, "Saved Game at 2026-03-14 09:30:00");
  EXPECT_EQ(hub().slot0->State(), "Saved!");
}

TEST_F(CloudSlot, LoadingReplacesTheRecordOnlyWithAReadableOne) {
  StartedHub();
  games->PutSlotText("slotA", "GDv1:from cloud:2500");
  games->PutSlotText("slotB", "XX:junk:1");
  games->pickedFile = "slotA";
  hub().OnClick_Load();
  Frames(4);
  ASSERT_EQ(games->pickers.size(), 1u);
  EXPECT_EQ(games->pickers[0].title, "Select Slot to Load");
  EXPECT_FALSE(games->pickers[0].allowCreate);
  EXPECT_FALSE(games->pickers[0].allowDelete);
  EXPECT_EQ(hub().slot0->Data(), "from cloud");
  EXPECT_DOUBLE_EQ(hub().slot0->playingTime.count(), 2500);
  EXPECT_EQ(hub().slot0->State(), "Loaded successfully");

  // slotB holds text with the wrong tag and "missing" does not exist. Neither may disturb the
  // record loaded from slotA.
  for (const char* file : {"slotB", "missing"}) {
    games->pickedFile = file;
    hub().OnClick_Load();
    Frames(4);
    EXPECT_EQ(hub().slot0->Data(), "from cloud") << file;
  }
  // A closed picker or a slot that cannot be opened goes no further.
  games->pickStatus = qb::IPlayGames::SelectStatus::UserClosedUI;
  hub().OnClick_Save();
  games->pickStatus = qb::IPlayGames::SelectStatus::SavedGameSelected;
  // The picker succeeds again here, so this second attempt gets as far as opening the slot and
  // stops there.
  games->openStatus = qb::IPlayGames::SlotStatus::InternalError;
  hub().OnClick_Save();
  Frames(4);
  EXPECT_TRUE(games->updates.empty());
}

// ---- the profile's cloud copy ----------------------------------------------------------------------

class CloudCopy : public ServicesTest {
 protected:
  GoogleManager& google() { return *GoogleManager::Instance(); }
  // Empty means that no answer has come yet, which the tests must tell apart from an answer of
  // false.
  std::optional<bool> saved;
  std::optional<std::pair<bool, std::string>> loaded;
  void Save(std::string text) {
    // Cleared before each request, so an earlier answer cannot pass for the new one.
    saved.reset();
    google().SaveData([this](bool ok) { saved = ok; }, std::move(text));
  }
  void Load() {
    loaded.reset();
    google().LoadData([this](bool ok, const std::string& data) { loaded = std::make_pair(ok, data); });
  }
  const std::string slotName{qb::ServiceSettings::CloudSlotName};
};

TEST_F(CloudCopy, AProfileSavedWipedAndLoadedBackIsTheSameProfile) {
  auto& user = qb::UserManager::Instance();
  user.AddDiamond(77);
  user.SetNormalModeBestScore(4321);
  const int diamonds = user.Diamond();
  const auto text = user.GetSaveData();
  ASSERT_TRUE(text.has_value());

  Save(*text);
  EXPECT_TRUE(popups().IsLoadingShown());
  EXPECT_FALSE(saved.has_value()) << "the answer comes on a later frame";
  Frames(4);
  EXPECT_EQ(saved, std::optional<bool>(true));
  EXPECT_FALSE(popups().IsLoadingShown());
  // The slot holds the profile text wrapped in a game record, so the record has to be read first
  // to get at it.
  EXPECT_EQ(GameData::FromString(games->SlotText(slotName)).Data(), *text);

  user.RemoveData();
  // Proves that the wipe changed something. Otherwise the final comparison would pass even if the
  // load brought nothing back.
  ASSERT_NE(user.Diamond(), diamonds);
  Load();
  EXPECT_TRUE(popups().IsLoadingShown());
  Frames(4);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->first);
  EXPECT_FALSE(popups().IsLoadingShown());
  // LoadData() only hands over the text; the profile changes when the caller passes it to
  // OverwriteData().
  ASSERT_TRUE(user.OverwriteData(loaded->second));
  EXPECT_EQ(user.Diamond(), diamonds);
  EXPECT_EQ(user.NormalModeBestScore(), 4321);
}

// Two layers can refuse a copy. The record format makes the load itself fail, while the profile
// checks the payload that a readable record carries.
TEST_F(CloudCopy, DamagedCopiesReplaceNothing) {
  auto& user = qb::UserManager::Instance();
  user.AddDiamond(5);
  const int diamonds = user.Diamond();

  // Not a game record at all: the load fails.
  games->PutSlotText(slotName, "XX:whatever:1");
  Load();
  Frames(4);
  EXPECT_EQ(loaded, std::make_optional(std::make_pair(false, std::string{})));

  // A game record whose profile text is damaged: the profile refuses it.
  games->PutSlotText(slotName, "GDv1:bm90IGEgcHJvZmlsZQ==:10");
  Load();
  Frames(4);
  // The record around the payload is sound, so the load reports success and the decision falls to
  // OverwriteData().
  ASSERT_TRUE(loaded.has_value() && loaded->first);
  EXPECT_FALSE(user.OverwriteData(loaded->second));
  EXPECT_EQ(user.Diamond(), diamonds);

  // No slot yet.
  games->slots.clear();
  Load();
  Frames(4);
  EXPECT_EQ(loaded, std::make_optional(std::make_pair(false, std::string{})));

  // A text that the record cannot hold is not written.
  Save("a:b");
  Frames(4);
  // The ':' separates the pieces of a record. "a:b" would be read back as payload "a" with "b" in
  // the place of the time, so the save is refused.
  EXPECT_EQ(saved, std::optional<bool>(false));
  // The slots were cleared above, so an empty list shows that nothing was written, not even a
  // partial record.
  EXPECT_TRUE(games->slots.empty());
  EXPECT_FALSE(popups().IsLoadingShown());
}

TEST_F(CloudCopy, TheAccountIsShownOnlyWhileConnected) {
  hub();
  EXPECT_FALSE(google().IsConnected());
  EXPECT_EQ(google().GetAccount(), "");
  std::optional<bool> connected;
  // The callback writes to a local by reference; the frames run below bring the answer while that
  // local still exists.
  google().Login([&](bool ok) { connected = ok; });
  EXPECT_TRUE(popups().IsLoadingShown());
  Frames(2);
  EXPECT_EQ(connected, std::optional<bool>(true));
  EXPECT_FALSE(popups().IsLoadingShown());
  EXPECT_TRUE(google().IsConnected());
  EXPECT_EQ(google().GetAccount(), "Player One");
  EXPECT_TRUE(hub().bLogin()) << "the hub's flag follows this sign-in too";

  google().Logout();
  EXPECT_FALSE(google().IsConnected());
  // The hub's flag follows the sign-out as it did the sign-in, although both went through
  // GoogleManager.
  EXPECT_FALSE(hub().bLogin());
  EXPECT_FALSE(google().CheckPermission_GET_ACCOUNTS("notice", [] {}));
}

TEST_F(CloudCopy, TheLeaderboardOpensAfterItsShortDelay) {
  google().ShowLeaderboard();
  EXPECT_TRUE(games->screens.empty());
  // Runs until the screen appears instead of for a fixed number of frames, so the test does not
  // depend on the exact delay.
  ASSERT_TRUE(RunUntil([&] { return !games->screens.empty(); }, 20));
  EXPECT_EQ(games->screens, std::vector<std::string>{"leaderboard "});
  google().ShowAchievement();
  // No frame runs in between, so the achievements open at once, unlike the leaderboard.
  EXPECT_EQ(games->screens.back(), "achievements");
}

}  // namespace
