// The profile's three encrypted files and the cloud text: exact formats (checked against vectors made
// with the openssl tool), reading older or foreign records, damaged files, failed writes, and the cloud
// round trip.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/platform/LogCapture.h"
#include "profile/Encrypt.h"
#include "profile/ProfileRecords.h"
#include "profile/UserManager.h"

namespace {

namespace fs = std::filesystem;
using namespace qb;
using savetest::Stage;

// Read once, at the first call, and shared by the tests after that.
const engine::Json& Vectors() {
  static const engine::Json v = savetest::LoadTestJson("profile/vectors/crypto.json");
  return v;
}

class ProfileFilesTest : public savetest::SaveTest {
 protected:
  // Asks for the instance on each call, so it still reaches the live manager after Restart.
  UserManager& user() { return UserManager::Instance(); }
  /// A new process: the profile is loaded again from the files.
  UserManager& Restart() {
    // Nothing is saved on the way: changes that have not reached the files are gone, and tests of
    // failed writes rely on that.
    UserManager::ResetForTests();
    return UserManager::Instance();
  }
  // Gives a file text that decrypts well, so a test can choose exactly which JSON the record
  // readers see.
  static std::string Enc(const std::string& plain) { return *Encrypt::AESEncrypt256(plain, ProfileStorageKey()); }
  // A build may have its own storage key. Exact file vectors can only match when it is the key
  // they were made with.
  static bool VectorKeyInUse() { return ProfileStorageKey() == Vectors()["key"].get<std::string>(); }

  /// A profile with something in every part.
  void FillProfile() {
    // The values differ from a new player's, so a member that is dropped on the way to a file or
    // the cloud shows up as a default.
    UseBossCatalogue({{"BossA_001", Stage("A", 1, 10)}, {"BossB_002", Stage("B", 2, 20)}});
    auto& u = user();
    u.AddDiamond(123);
    u.AddItem(ItemID::ItemB, 4, true);
    u.AddItem(ItemID::ItemD, 2, false);
    u.SelectItem(ItemID::Diamond);
    u.AddCharacter(CharacterID::Character_004, false);
    u.AddCharacter(CharacterID::Character_009, false);
    u.SelectBall(CharacterID::Character_009);
    u.AddSpecialItem(SpecialItemID::Brick);
    u.AddSpecialItem(SpecialItemID::Guide);
    u.SelectSpecialItem(SpecialItemID::Guide, false);
    u.SetNormalModeBestScore(812);
    u.SetNormalModeBestTurn(95);
    u.SetItemModeBestScore(400);
    u.SetItemModeBestTurn(61);
    u.ClearBoss(1001, 31, 2, 1500);
    // 9,000,000,000 does not fit in 32 bits, so a score cut down anywhere on the way would be
    // noticed.
    u.ClearBoss(2002, 0, 0, 9000000000LL);
    u.AddBadge(2);
    u.UseBadge(1);
    // Saves all three records, since Restart sees only what is in the files.
    u.SaveData();
  }
};

// ---- known answers -------------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, EncryptionMatchesTheIndependentVectors) {
  const auto& shared = Vectors()["shared"]["profile"];
  // The key comes from the vector file and not from the build, so this test holds in builds with
  // their own storage key too.
  const std::string key = shared["key"];
  for (const auto& c : shared["cases"]) {
    const std::string plain = c["plain"], expected = c["base64"];
    SCOPED_TRACE(plain);
    // Exact comparison works because the same text and key give the same output each time.
    EXPECT_EQ(Encrypt::AESEncrypt256(plain, key), expected);
    EXPECT_EQ(Encrypt::AESDecrypt256(expected, key), plain);
  }
  for (const char* part : {"bossRecord", "newPlayerCloud"}) {
    const std::string plain = Vectors()[part]["plain"], expected = Vectors()[part]["base64"];
    EXPECT_EQ(Encrypt::AESEncrypt256(plain, key), expected) << part;
    EXPECT_EQ(Encrypt::AESDecrypt256(expected, key), plain) << part;
  }
}

TEST_F(ProfileFilesTest, EncryptingTheEmptyTextGivesOnePaddingBlock) {
  const auto text = Encrypt::AESEncrypt256("", ProfileStorageKey());
  ASSERT_TRUE(text);
  // Padding turns no text into one full block of 16 bytes, and Base64 writes 16 bytes as 6 groups
  // of 4, 24 characters.
  EXPECT_EQ(text->size(), 24u);
  EXPECT_EQ(engine::Base64Decode(*text)->size(), 16u);
  // The result holds an empty text, which is a success; a refusal would hold nothing.
  EXPECT_EQ(Encrypt::AESDecrypt256(*text, ProfileStorageKey()), "");
}

TEST_F(ProfileFilesTest, DecryptionRefusesWhatItCannotRead) {
  const std::string good = Enc("{\"Diamond\":1}");
  const std::string wrongKey = *Encrypt::AESEncrypt256("{\"Diamond\":1}", "0123456789abcdef0123456789abcdef");
  const std::string notUtf8 = *Encrypt::AESEncrypt256(std::string("\xff\xfe", 2), ProfileStorageKey());
  // Each input stops at a different point. The cut text is still Base64 but gives 15 bytes, not a
  // whole block, and the 0xff 0xfe case decrypts correctly but is not UTF-8. The final line break
  // is refused here, although a profile file may end with one, so the file loader has to remove it
  // first.
  for (const std::string& bad : {std::string("not base64!"), engine::Base64Encode("fifteen bytes..") /* wrong length */,
                                 good.substr(0, 20), wrongKey, notUtf8, std::string(), good + "\n"}) {
    std::string error;
    EXPECT_FALSE(Encrypt::AESDecrypt256(bad, ProfileStorageKey(), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(ProfileFilesTest, ANewPlayersFilesAreExactlyTheVectors) {
  if (!VectorKeyInUse()) GTEST_SKIP() << "this build uses its own storage key";
  // Nothing was changed before the save, so the files hold pure defaults. Comparing whole texts
  // also fixes the order and spelling of the members.
  user().SaveData();
  for (const char* file : {"Dragon_data_e", "Dragon_data_score_e", "Dragon_data_boss_e"}) {
    EXPECT_EQ(ReadText(DataFile(file)), Vectors()["newPlayerFiles"][file]["base64"].get<std::string>()) << file;
  }
}

TEST_F(ProfileFilesTest, ANewPlayersCloudTextIsExactlyTheVector) {
  if (!VectorKeyInUse()) GTEST_SKIP() << "this build uses its own storage key";
  // Fixes the order of the three records in the cloud text and the separators between them,
  // besides the records themselves.
  EXPECT_EQ(user().GetSaveData(), Vectors()["newPlayerCloud"]["base64"].get<std::string>());
}

TEST_F(ProfileFilesTest, BossRecordsAreWrittenInListOrderWithSixtyFourBitScores) {
  user().ClearBoss(1001, 42, 2, 9000000000LL);
  // Compares the plain JSON, so this needs no storage key and runs in each build.
  EXPECT_EQ(profiletext::Write(user().GetBossClearData()), Vectors()["bossRecord"]["plain"].get<std::string>());
}

// ---- reading records ---------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, SavedProfileReadsBackWhole) {
  FillProfile();
  // These are copies, taken before Restart drops the manager they come from.
  const DefaultData d = user().GetDefaultData();
  const ScoreData s = user().GetScoreData();
  const BossClearData b = user().GetBossClearData();
  auto& again = Restart();
  EXPECT_EQ(again.GetDefaultData(), d);
  EXPECT_EQ(again.GetScoreData(), s);
  EXPECT_EQ(again.GetBossClearData(), b);
  // No .bad copy means the loader accepted the file it had written itself.
  EXPECT_TRUE(FilesStartingWith("Dragon_data_e.bad").empty());
}

TEST_F(ProfileFilesTest, AnOlderRecordReadsMissingMembersAsDefaults) {
  // Only two members are present. The rest must come from defaults without the file being treated
  // as damaged.
  WriteText(DataFile("Dragon_data_e"), Enc("{\"Diamond\":70,\"BallList\":[\"Character_003\"]}"));
  WriteText(DataFile("Dragon_data_score_e"), Enc("{\"NormalModeBestScore\":12}"));
  WriteText(DataFile("Dragon_data_boss_e"), Enc("{\"DataList\":[{\"BossNewID\":1003}]}"));
  auto& u = user();
  EXPECT_EQ(u.Diamond(), 70);
  // A list that is present is kept as it stands: the first ball is not added, even though the
  // current ball falls back to it.
  EXPECT_EQ(u.GetDefaultData().BallList, std::vector<CharacterID>{CharacterID::Character_003});
  EXPECT_EQ(u.CurrentBallID(), CharacterID::Character_001);
  EXPECT_EQ(u.SelectedItemEnumerator().size(), 4u) << "gaps are filled at start-up";
  EXPECT_EQ(u.GetDefaultData().ItemCount.size(), 4u);
  EXPECT_EQ(u.NormalModeBestScore(), 12);
  // The default best turn is 1, not 0.
  EXPECT_EQ(u.NormalModeBestTurn(), 1);
  // Only the id was stored, so the other three numbers read as 0.
  EXPECT_EQ(u.GetBossClearData().DataList.at(0), (BossClearData::BossStageData{1003, 0, 0, 0}));
}

TEST_F(ProfileFilesTest, ReadersTakeNamesOrNumbersAndTheLaterOfTwinMembers) {
  struct Case {
    const char* json;
    int diamond;
    CharacterID ball;
  } cases[] = {
      {R"({"Diamond":7,"_diamond":5})", 5, CharacterID::Character_001},
      {R"({"_diamond":5,"Diamond":7,"CurrentBallID":3})", 7, CharacterID::Character_003},
      {R"({"CurrentBallID":"Character_010","Diamond":9.0,"Unknown":[1,2]})", 9, CharacterID::Character_010},
  };
  for (const auto& c : cases) {
    const auto d = profiletext::ReadDefaultData(c.json);
    ASSERT_TRUE(d) << c.json;
    EXPECT_EQ(d->Diamond, c.diamond) << c.json;
    EXPECT_EQ(d->CurrentBallID, c.ball) << c.json;
  }
  // Names and numbers may be mixed in one list: 1 is Character_001, 5 is Diamond and 3 is Brick.
  const auto lists = profiletext::ReadDefaultData(R"({"BallList":[1,"Character_002"],"SelectedItem":[5,"ItemA"],
      "SpecialItemList":["Guide",3],"ItemCount":{"ItemA":2,"ItemZ":1}})");
  ASSERT_TRUE(lists);
  EXPECT_EQ(lists->BallList, (std::vector<CharacterID>{CharacterID::Character_001, CharacterID::Character_002}));
  EXPECT_EQ(lists->SelectedItem, (std::vector<ItemID>{ItemID::Diamond, ItemID::ItemA}));
  EXPECT_EQ(lists->SpecialItemList, (std::vector<SpecialItemID>{SpecialItemID::Guide, SpecialItemID::Brick}));
  // ItemZ is no known item, yet its entry stays. Keys of this map are not checked against the item
  // names, unlike list entries.
  EXPECT_EQ(lists->ItemCount.size(), 2u);

  const auto scores = profiletext::ReadScoreData(R"({"ItemModeBestScore":3,"_itemModeBestScore":8,"currentTurn":4})");
  ASSERT_TRUE(scores);
  // The underscore form comes later in the text, so 8 replaces 3.
  EXPECT_EQ(scores->ItemModeBestScore, 8);
  EXPECT_EQ(scores->CurrentTurn, 4);
}

TEST_F(ProfileFilesTest, ReadersRefuseMembersOfTheWrongKind) {
  // A wrong kind is refused, not converted. 4294967296 is 2^32, which would turn into 0 if cut to
  // 32 bits, 7.5 would lose its fraction, and 1 is not accepted for a true or false member.
  for (const char* bad :
       {R"({"Diamond":"50"})", R"({"Diamond":7.5})", R"({"Diamond":1e300})", R"({"Diamond":4294967296})",
        R"({"CurrentBallID":"Character_099"})", R"({"CurrentBallID":16})", R"({"BallList":"Character_001"})",
        R"({"BallList":[true]})", R"({"ItemCount":{"ItemA":"x"}})", R"({"NewItemGot":1})", R"([])", R"("text")"}) {
    std::string error;
    EXPECT_FALSE(profiletext::ReadDefaultData(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // 2^64 - 1 is above the signed 64-bit range and would become -1 if it were simply cast.
  EXPECT_FALSE(profiletext::ReadBossClearData(R"({"DataList":[{"Score":18446744073709551615}]})"));
  EXPECT_FALSE(profiletext::ReadBossClearData(R"({"DataList":[3]})"));
  // A null is not the same as a missing member: the missing one takes its default, the null
  // refuses the record.
  EXPECT_FALSE(profiletext::ReadScoreData(R"({"NormalModeBestScore":null})"));
}

// ---- damaged files -------------------------------------------------------------------------------------

struct Damage {
  const char* name;
  // A function and not a finished text, so encryption runs inside the test and not while static
  // objects are being built.
  std::string (*make)();
};

// The key has the 32 characters AES-256 needs, so encryption succeeds and only reading with the
// storage key goes wrong.
std::string WrongKeyFile() { return *Encrypt::AESEncrypt256(R"({"Diamond":99})", "another-key-of-32-characters-xyz"); }

// Each damage is written to each of the three files, so a text must be bad for all three readers.
const Damage kDamages[] = {
    {"not Base64", [] { return std::string("this is not base64 at all"); }},
    {"wrong length", [] { return engine::Base64Encode("twenty-one bytes here"); }},
    {"wrong key", WrongKeyFile},
    {"bad JSON", [] { return *Encrypt::AESEncrypt256("{\"Diamond\":", ProfileStorageKey()); }},
    {"not an object", [] { return *Encrypt::AESEncrypt256("[1,2,3]", ProfileStorageKey()); }},
    {"wrong member type",
     [] {
       // One wrong member for each record. A reader passes over the names of the other two, so a
       // single member would damage only one file.
       return *Encrypt::AESEncrypt256(R"({"Diamond":"lots","NormalModeBestScore":"lots","DataList":"lots"})",
                                      ProfileStorageKey());
     }},
    {"truncated",
     [] { return Encrypt::AESEncrypt256(std::string(200, ' ') + "{}", ProfileStorageKey())->substr(0, 40); }},
    {"empty", [] { return std::string(); }},
    {"binary", [] { return std::string("\x00\x01\xff\x80garbage", 11); }},
    {"negative counts",
     [] {
       // Again one negative number for each record: diamonds, best score and a boss clear time.
       return *Encrypt::AESEncrypt256(
           R"({"Diamond":-40,"NormalModeBestScore":-1,"DataList":[{"BossNewID":1001,"ClearTime":-5}]})",
           ProfileStorageKey());
     }},
    {"larger than any profile", [] { return std::string(UserManager::MAX_FILE_BYTES + 4, 'A'); }},
};

TEST_F(ProfileFilesTest, ReadersRefuseCountsNoPlayerCanHave) {
  for (const char* bad : {R"({"Diamond":-1})", R"({"_diamond":-7})", R"({"ItemCount":{"ItemA":3,"ItemB":-1}})",
                          R"({"UsedBadgeCount":-1})", R"({"AcquiredStarCount":-2})", R"({"PlayDay":-1})"}) {
    std::string error;
    EXPECT_FALSE(profiletext::ReadDefaultData(bad, &error)) << bad;
    // The message must speak of a negative number, which shows that the range check refused the
    // text and not some other rule.
    EXPECT_NE(error.find("negative"), std::string::npos) << bad << ": " << error;
  }
  for (const char* bad : {R"({"NormalModeBestScore":-1})", R"({"_itemModeBestTurn":-3})", R"({"currentScore":-9})"})
    EXPECT_FALSE(profiletext::ReadScoreData(bad)) << bad;
  // A boss listed twice refuses the whole record, although the later of two twin members is simply
  // taken. The last text is nested too deeply and has lists where boss entries belong.
  for (const char* bad : {R"({"DataList":[{"BossNewID":1001,"Score":-1}]})", R"({"DataList":[{"BossNewID":-4}]})",
                          R"({"DataList":[{"BossNewID":1001,"ClearShotCount":-1}]})",
                          R"({"DataList":[{"BossNewID":1001},{"BossNewID":1001}]})", "{\"DataList\":[[[[[[[[]]]]]]]]}"})
    EXPECT_FALSE(profiletext::ReadBossClearData(bad)) << bad;
  // Zero is the lowest count allowed, so spending everything must not make a profile unreadable.
  EXPECT_TRUE(profiletext::ReadDefaultData(R"({"Diamond":0,"ItemCount":{"ItemA":0}})"));
  std::string error;
  // One character over the limit is enough to be refused.
  EXPECT_FALSE(UserManager::ReadCloudText(std::string(UserManager::MAX_CLOUD_TEXT_BYTES + 1, 'A'), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ProfileFilesTest, ADamagedFileIsKeptAsideAndItsRecordStartsFromDefaults) {
  const char* files[] = {"Dragon_data_e", "Dragon_data_score_e", "Dragon_data_boss_e"};
  for (const auto& damage : kDamages) {
    for (const char* file : files) {
      SCOPED_TRACE(std::string(damage.name) + " in " + file);
      // The pattern also matches .bad copies. One left from the round before would push the next
      // copy to another name and break the check for a single f + ".bad".
      for (const auto& name : FilesStartingWith("Dragon_data")) fs::remove(DataFile(name));
      // The other two files are sound and hold something worth keeping.
      WriteText(DataFile("Dragon_data_e"), Enc(R"({"Diamond":77})"));
      WriteText(DataFile("Dragon_data_score_e"), Enc(R"({"NormalModeBestScore":66})"));
      WriteText(DataFile("Dragon_data_boss_e"), Enc(R"({"DataList":[{"BossNewID":1001,"Score":55}]})"));
      const std::string bytes = damage.make();
      // Replaces one of the three sound files just written.
      WriteText(DataFile(file), bytes);

      // Must exist before Restart, because the error is logged while the files are being loaded.
      engine::LogCapture log(engine::Logging::Level::err);
      auto& u = Restart();
      EXPECT_GE(log.Count(engine::Logging::Level::err), 1u);
      const std::string f = file;
      // Only the damaged record falls back to its default, 50 diamonds, best score 1 or boss score
      // 0. The other two keep 77, 66 or 55, so one bad file must not reset the rest.
      EXPECT_EQ(u.Diamond(), f == "Dragon_data_e" ? 50 : 77);
      EXPECT_EQ(u.NormalModeBestScore(), f == "Dragon_data_score_e" ? 1 : 66);
      EXPECT_EQ(u.GetBossScore(1001), f == "Dragon_data_boss_e" ? 0 : 55);
      // Nothing is lost: the damaged bytes sit next to the profile, and the next save does not touch them.
      ASSERT_EQ(FilesStartingWith(f + ".bad"), std::vector<std::string>{f + ".bad"});
      EXPECT_EQ(ReadText(DataFile(f + ".bad")), bytes);
      // The save writes a good file under the normal name again, which is the moment a careless
      // save could harm the copy.
      EXPECT_TRUE(u.SaveData());
      EXPECT_EQ(ReadText(DataFile(f + ".bad")), bytes);
      // After that save the profile loads from the new files, with the fallback values now stored.
      EXPECT_EQ(Restart().GetScoreData().NormalModeBestScore, f == "Dragon_data_score_e" ? 1 : 66);
    }
  }
}

TEST_F(ProfileFilesTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
  WriteText(DataFile("Dragon_data_e"), "first damage");
  Restart();
  // The first start has moved the damaged file away, so this creates a new one under the same
  // name.
  WriteText(DataFile("Dragon_data_e"), "second damage");
  Restart();
  EXPECT_EQ(ReadText(DataFile("Dragon_data_e.bad")), "first damage");
  // The first copy keeps the plain .bad name and the next gets a number, so neither damage is
  // overwritten.
  EXPECT_EQ(ReadText(DataFile("Dragon_data_e.bad1")), "second damage");
}

TEST_F(ProfileFilesTest, ATrailingLineBreakIsStillOneLine) {
  // The line break stands outside the encrypted text. Decryption alone would refuse it, so the
  // loader has to drop it.
  WriteText(DataFile("Dragon_data_e"), Enc(R"({"Diamond":81})") + "\r\n");
  EXPECT_EQ(user().Diamond(), 81);
}

TEST_F(ProfileFilesTest, AFailedWriteKeepsTheOldFileAndTheMemory) {
  // AddDiamond saves by itself: the file now holds 50 + 10 = 60.
  user().AddDiamond(10);  // saved: 60
  const std::string before = ReadText(DataFile("Dragon_data_e"));
  // These steps run from creating the temporary file to renaming it over the old one. A failure at
  // any of them must leave the old file as it was.
  for (auto step : {engine::Files::testing::Step::CreateTemp, engine::Files::testing::Step::Write,
                    engine::Files::testing::Step::Sync, engine::Files::testing::Step::Rename}) {
    engine::Files::testing::FailAtStep(step);
    user().AddDiamond(5);
    EXPECT_FALSE(user().SaveDefaultData());
    engine::Files::testing::FailAtStep(engine::Files::testing::Step::None);
    EXPECT_EQ(ReadText(DataFile("Dragon_data_e")), before);
  }
  // Memory keeps all four additions, 60 + 4 * 5 = 80, while the file still says 60, which is what
  // the next start reads.
  EXPECT_EQ(user().Diamond(), 80);
  EXPECT_EQ(Restart().Diamond(), 60);
}

// ---- cloud copy -----------------------------------------------------------------------------------------

TEST_F(ProfileFilesTest, CloudRoundTripRestoresTheWholeProfile) {
  FillProfile();
  auto& u = user();
  const DefaultData d = u.GetDefaultData();
  const ScoreData s = u.GetScoreData();
  const BossClearData b = u.GetBossClearData();
  const int badges = u.BadgeCount(), stars = u.StarCount();

  // The text has to be taken before RemoveData, after which memory holds only a new player's
  // values.
  const auto cloud = u.GetSaveData();
  ASSERT_TRUE(cloud);
  u.RemoveData();  // a successful cloud save wipes this device
  EXPECT_FALSE(engine::Files::Exists(DataFile("Dragon_data_e")));
  EXPECT_FALSE(engine::Files::Exists(DataFile("Dragon_data_boss_e")));
  // RemoveData resets memory as well as files, so the old profile cannot be written back by a
  // later save.
  EXPECT_EQ(u.Diamond(), 50);
  EXPECT_EQ(u.GetDefaultData().BallList.size(), 1u);
  EXPECT_TRUE(u.GetBossClearData().DataList.empty());

  ASSERT_TRUE(u.OverwriteData(*cloud));
  EXPECT_EQ(u.GetDefaultData(), d);
  EXPECT_EQ(u.GetScoreData(), s);
  EXPECT_EQ(u.GetBossClearData(), b);
  // Badges and stars are compared through their getters too, so that whatever these work out from
  // the records agrees as well.
  EXPECT_EQ(u.BadgeCount(), badges);
  EXPECT_EQ(u.StarCount(), stars);
  // ... and it was written to the files: the next start has it too.
  auto& again = Restart();
  EXPECT_EQ(again.GetDefaultData(), d);
  EXPECT_EQ(again.GetScoreData(), s);
  EXPECT_EQ(again.GetBossClearData(), b);
}

TEST_F(ProfileFilesTest, ADamagedCloudTextReplacesNothing) {
  FillProfile();
  const DefaultData d = user().GetDefaultData();
  // Memory and file are both recorded, since a refused text may change neither.
  const std::string fileBefore = ReadText(DataFile("Dragon_data_e"));
  // Sound texts for the three parts, so each case below spoils only the piece it is about.
  const std::string def = profiletext::Write(DefaultData{}), score = profiletext::Write(ScoreData{}),
                    boss = profiletext::Write(BossClearData{});
  // With the middle or last part damaged, the parts before it are fine. A loader that stored each
  // part as it read it would already have replaced the diamonds, so all three must be read before
  // any is taken over.
  const std::string cases[] = {
      "not a cloud text",
      Enc(def + "#" + score),                                 // two parts
      Enc(def + "#{\"NormalModeBestScore\":\"x\"}#" + boss),  // middle part damaged
      Enc(def + "#" + score + "#{\"DataList\":"),             // last part cut
      Enc("{\"Diamond\":#" + score + "#" + boss),             // first part cut
      *Encrypt::AESEncrypt256(def + "#" + score + "#" + boss, "another-key-of-32-characters-xyz"),
      Enc(""),
  };
  for (const auto& text : cases) {
    EXPECT_FALSE(user().OverwriteData(text)) << text;
    EXPECT_EQ(user().GetDefaultData(), d);
    EXPECT_EQ(ReadText(DataFile("Dragon_data_e")), fileBefore);
  }
}

TEST_F(ProfileFilesTest, AHashInsideATextValueSurvivesTheCloud) {
  // The cloud text splits at "#"; a stored text holding one must not break the copy.
  WriteText(DataFile("Dragon_data_e"), Enc(R"({"Diamond":64,"CheckDailyRewardTime":"#1 day#"})"));
  auto& u = user();
  // With two marks inside the value and two between the records, a plain split would find five
  // parts instead of three.
  const auto cloud = u.GetSaveData();
  ASSERT_TRUE(cloud);
  u.RemoveData();
  ASSERT_TRUE(u.OverwriteData(*cloud));
  EXPECT_EQ(u.Diamond(), 64);
  // The value must come back exactly, with its marks still in place.
  EXPECT_EQ(u.GetDefaultData().CheckDailyRewardTime, "#1 day#");
}

TEST_F(ProfileFilesTest, ACloudCopyWithoutListsGetsTheStartUpGapsFilled) {
  // The score and boss parts are empty objects: all three parts must be present, but their members
  // may be missing.
  const std::string text = Enc(R"({"Diamond":5})"
                               "#"
                               R"({})"
                               "#"
                               R"({})");
  ASSERT_TRUE(user().OverwriteData(text));
  EXPECT_EQ(user().Diamond(), 5);
  EXPECT_EQ(user().GetDefaultData().BallList, std::vector<CharacterID>{CharacterID::Character_001});
  // The gaps are filled after a cloud copy as well, not only at start-up, so the player can go on
  // without a restart.
  EXPECT_EQ(user().SelectedItemEnumerator().size(), 4u);
}

}  // namespace
