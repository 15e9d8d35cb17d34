// Coupon codes and the book of used codes: codes made by the issuing tool read back, every kind of bad
// code is refused, a code pays once, and a kill between the coupon file and the profile file neither loses
// nor doubles the grant.
#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "engine/io/Base32.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Signature.h"
#include "profile/CouponBook.h"
#include "profile/CouponCode.h"
#include "profile/Encrypt.h"
#include "profile/UserManager.h"

namespace {

using namespace qb;
using coupon::Grant;
using coupon::GrantKind;
using coupon::Problem;
using engine::DateTime;

// The date must exist in the calendar: the result of FromFields is dereferenced without a check,
// so a day such as 31 February may not be passed.
DateTime Day(int y, int m, int d) { return *DateTime::FromFields(y, m, d); }
// A fixed present, 15:00 on 25 December 2026, keeps the expiry cases independent of the clock: a
// code whose last day is the 24th has expired, one whose last day is the 25th is still good.
const DateTime kToday = Day(2026, 12, 25).AddHours(15);

// Each object makes its own key pair, so codes from one Keys are forged in the eyes of another.
struct Keys {
  engine::crypto::Ed25519KeyPair pair = *engine::crypto::GenerateEd25519();
  // Grant, last day and serial together make the code. Pass another serial when a test needs a
  // second coupon for the same grant. Issue must succeed here, because its result is dereferenced
  // unchecked.
  std::string Code(Grant g, DateTime lastDay = Day(2030, 1, 1), std::uint32_t serial = 7) const {
    return *coupon::Issue({g, lastDay, serial}, pair.privateKey);
  }
};

/// A code whose bytes are changed after signing: `edit` gets payload + signature.
template <class Edit>
std::string Tampered(const std::string& code, Edit edit) {
  // The edit works on the raw bytes and nothing is signed again, so a changed payload byte no
  // longer agrees with the signature. The edit must keep the length, since the bytes are cut again
  // at PAYLOAD_BYTES.
  std::string bytes = *coupon::DecodeText(code);
  edit(bytes);
  return coupon::FormatCode(bytes.substr(0, coupon::PAYLOAD_BYTES), bytes.substr(coupon::PAYLOAD_BYTES));
}

class CouponTest : public savetest::SaveTest {
 protected:
  Keys keys;
  // Redeems with the fixed day and this test's public key, so only codes from `keys` can pay.
  CouponBook::Result Redeem(const std::string& code) {
    return CouponBook::Instance().Redeem(code, kToday, keys.pair.publicKey);
  }
  /// As a kill and a new start: memory is dropped, both are read again from their files.
  void Restart() {
    // Both managers are dropped before the book is built again. Building it here, and not at the
    // first later use, lets a pending grant be settled before a test reads the balance.
    CouponBook::ResetForTests();
    UserManager::ResetForTests();
    CouponBook::Instance();
  }
  // The stop point and the failing file step are static and outlive the fixture. Clearing them
  // here keeps a test that left early through an ASSERT from breaking the next one.
  void TearDown() override {
    CouponBook::StopForTests(CouponBook::StopPoint::None);
    engine::Files::testing::FailAtStep(engine::Files::testing::Step::None);
    savetest::SaveTest::TearDown();
  }
};

TEST(Base32, RoundTripsAndRefusesWhatItNeverWrites) {
  // The lengths cover nothing, one byte, three bytes and a long text. The three-byte string needs
  // its explicit length because it starts with a zero byte.
  for (std::string bytes : {std::string(), std::string("f"), std::string("\x00\xff\x10", 3), std::string(73, '\xa5')}) {
    const std::string text = engine::Base32Encode(bytes);
    // The length is the bit count divided by 5, rounded up: 1 byte gives 12 / 5 = 2 characters, 3
    // bytes give 28 / 5 = 5, 73 bytes give 588 / 5 = 117.
    EXPECT_EQ(text.size(), (bytes.size() * 8 + 4) / 5);
    EXPECT_EQ(engine::Base32Decode(text), bytes);
  }
  // The eight set bits split into 11111 (31, Z) and 111 filled up with two zeros, 11100 (28, W).
  EXPECT_EQ(engine::Base32Encode("\xff"), "ZW");
  EXPECT_EQ(engine::Base32Decode("zw"), std::string("\xff"));
  // ZX ends in 29, 11101, which sets a bit beyond the byte. Accepting it would give one byte
  // string two spellings. Lengths 1, 3 and 6 would leave at least five bits over, a whole
  // character the encoder would not have written.
  for (const char* bad : {"ZX",                  // unused bits set
                          "Z", "ZZZ", "ZZZZZZ",  // lengths no byte count has
                          "ZU", "Z-", "Z=", "Z "})
    EXPECT_FALSE(engine::Base32Decode(bad)) << bad;
}

TEST_F(CouponTest, CodesFromTheIssuingToolReadBack) {
  const engine::Json v = savetest::LoadTestJson("profile/vectors/coupons.json");
  const std::string key = *engine::crypto::FromHex(v.at("publicKey").get<std::string>());
  for (const auto& c : v.at("codes")) {
    const std::string code = c.at("code").get<std::string>();
    // The vector holds only the date, so midnight is added to make a full date and time.
    const DateTime lastDay = *DateTime::FromText(c.at("lastDay").get<std::string>() + " 00:00:00");
    Problem problem;
    const auto checked = coupon::Check(code, key, lastDay.AddHours(23), &problem);
    ASSERT_TRUE(checked) << code << ": " << coupon::ProblemName(problem);
    EXPECT_EQ(static_cast<int>(checked->coupon.grant.kind), c.at("kind").get<int>());
    EXPECT_EQ(checked->coupon.grant.id, c.at("id").get<int>());
    EXPECT_EQ(checked->coupon.grant.count, c.at("count").get<int>());
    EXPECT_EQ(checked->coupon.serial, c.at("serial").get<std::uint32_t>());
    EXPECT_EQ(checked->coupon.lastDay, lastDay);
    // The day after its last day it has expired; another key never accepts it.
    EXPECT_FALSE(coupon::Check(code, key, lastDay.AddDays(1), &problem));
    EXPECT_EQ(problem, Problem::Expired);
    // Checked on the last day itself, so expiry cannot be the reason and the foreign key is the
    // only thing wrong.
    EXPECT_FALSE(coupon::Check(code, keys.pair.publicKey, lastDay, &problem));
    EXPECT_EQ(problem, Problem::Forged);
  }
}

TEST_F(CouponTest, TypedFormsOfAGoodCodeAreOneCoupon) {
  const std::string code = keys.Code({GrantKind::Diamonds, 0, 50});
  std::string lower, spaced, bare;
  for (char c : code) {
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF.
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c != '-') bare += c;
    spaced += c == '-' ? ' ' : c;
  }
  const auto a = coupon::Check(code, keys.pair.publicKey, kToday);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->coupon.grant, (Grant{GrantKind::Diamonds, 0, 50}));
  for (const auto& form : {lower, spaced, bare, " " + code + "\n"}) {
    const auto b = coupon::Check(form, keys.pair.publicKey, kToday);
    ASSERT_TRUE(b) << form;
    // The id must not depend on how the code was typed. Otherwise each spelling would count as a
    // new coupon and pay again.
    EXPECT_EQ(b->id, a->id);
  }
}

TEST_F(CouponTest, BadCodesAreRefusedWithTheirReason) {
  const Keys other;
  const std::string good = keys.Code({GrantKind::Item, 2, 5});
  std::string lastCharFlipped = good;
  {  // the last character's lowest bit lies past the code's bytes
    const std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    // Flipping the lowest bit of the character's index keeps a legal letter but sets a spare bit,
    // as W (28) becomes X (29). The decoded bytes would be the same, so only the strict reading
    // refuses it.
    lastCharFlipped.back() = alphabet[alphabet.find(lastCharFlipped.back()) ^ 1];
  }
  std::string badLetter = good;
  badLetter[3] = 'U';
  // Each case is wrong in one way, so the expected problem does not depend on the order of the
  // checks. The last three are properly signed and in date, which leaves the catalogue to refuse
  // them.
  const struct {
    const char* name;
    std::string code;
    Problem problem;
  } cases[] = {
      {"empty", "", Problem::Malformed},
      {"one character short", good.substr(0, good.size() - 1), Problem::Malformed},
      {"one character more", good + "0", Problem::Malformed},
      {"a letter outside the alphabet", badLetter, Problem::Malformed},
      {"spare bits set", lastCharFlipped, Problem::Malformed},
      {"far too long", std::string(5000, '0'), Problem::Malformed},
      {"signed with another key", other.Code({GrantKind::Item, 2, 5}), Problem::Forged},
      {"grant count changed", Tampered(good, [](std::string& b) { b[3] = 99; }), Problem::Forged},
      {"grant kind changed", Tampered(good, [](std::string& b) { b[0] = 0x13; }), Problem::Forged},
      {"last day moved", Tampered(good, [](std::string& b) { b[4] = '\x7f'; }), Problem::Forged},
      {"signature changed", Tampered(good, [](std::string& b) { b[40] ^= 1; }), Problem::Forged},
      {"expired yesterday", keys.Code({GrantKind::Item, 2, 5}, Day(2026, 12, 24)), Problem::Expired},
      {"ball without a catalogue row", keys.Code({GrantKind::Ball, 11, 1}), Problem::UnknownGrant},
      {"the diamond row as an item", keys.Code({GrantKind::Item, 5, 3}), Problem::UnknownGrant},
      {"item that does not exist", keys.Code({GrantKind::Item, 9, 3}), Problem::UnknownGrant},
  };
  for (const auto& c : cases) {
    // Starting from None makes a refusal that forgets to set its reason fail the comparison below.
    Problem problem = Problem::None;
    std::string why;
    EXPECT_FALSE(coupon::Check(c.code, keys.pair.publicKey, kToday, &problem, &why)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name << ": " << why;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  // Its last day is still good all day long.
  EXPECT_TRUE(coupon::Check(keys.Code({GrantKind::Item, 2, 5}, Day(2026, 12, 25)), keys.pair.publicKey,
                            Day(2026, 12, 25).AddSeconds(86399)));
  // A payload the game does not know is refused even when signed: a code has one fixed form.
  EXPECT_FALSE(coupon::Payload({{GrantKind::Diamonds, 0, coupon::MAX_DIAMONDS + 1}, Day(2030, 1, 1), 1}));
  // Payload itself refuses these, before any signing: two of one ball here, and a last day in 2019
  // below.
  EXPECT_FALSE(coupon::Payload({{GrantKind::Ball, 3, 2}, Day(2030, 1, 1), 1}));
  EXPECT_FALSE(coupon::Payload({{GrantKind::Diamonds, 0, 5}, Day(2019, 12, 31), 1}));
}

TEST_F(CouponTest, EachKindIsGrantedOnceAndStaysUsedAfterARestart) {
  const struct {
    Grant grant;
    // A plain function that asks Instance() on each call, because Restart replaces the manager and
    // a kept reference would point at the old one.
    int (*value)();
    int gained;
  } cases[] = {
      {{GrantKind::Diamonds, 0, 40}, [] { return UserManager::Instance().Diamond(); }, 40},
      {{GrantKind::Item, 3, 6}, [] { return UserManager::Instance().GetItemCount(ItemID::ItemC); }, 6},
      {{GrantKind::Ball, 4, 1}, [] { return UserManager::Instance().HasBall(CharacterID::Character_004) ? 1 : 0; }, 1},
  };
  // The serials run 101, 102, 103, so the three codes are different coupons.
  std::uint32_t serial = 100;
  for (const auto& c : cases) {
    const std::string code = keys.Code(c.grant, Day(2030, 1, 1), ++serial);
    const int before = c.value();
    const auto first = Redeem(code);
    EXPECT_EQ(first.outcome, CouponBook::Outcome::Granted) << first.why;
    EXPECT_EQ(first.grant, c.grant);
    EXPECT_EQ(c.value(), before + c.gained);
    // The second try comes in the same run and meets the mark in memory; the one after Restart
    // meets the mark read from the file.
    EXPECT_EQ(Redeem(code).outcome, CouponBook::Outcome::AlreadyUsed);
    Restart();
    EXPECT_EQ(c.value(), before + c.gained) << "the grant reached the profile file";
    EXPECT_EQ(Redeem(code).outcome, CouponBook::Outcome::AlreadyUsed);
    EXPECT_EQ(c.value(), before + c.gained);
  }
  EXPECT_TRUE(UserManager::Instance().NewItemGot());
  EXPECT_EQ(CouponBook::Instance().UsedCount(), 3u);
  // A ball already owned is not taken: the code stays good for later.
  const std::string again = keys.Code({GrantKind::Ball, 4, 1}, Day(2030, 1, 1), 999);
  // Serial 999 makes this a coupon not seen before, so the answer is Refused and not AlreadyUsed.
  // The count stays at 3 because a refusal must not use the code up.
  EXPECT_EQ(Redeem(again).outcome, CouponBook::Outcome::Refused);
  EXPECT_EQ(CouponBook::Instance().UsedCount(), 3u);
}

TEST_F(CouponTest, AKillBetweenTheTwoWritesNeitherLosesNorDoublesTheGrant) {
  using Stop = CouponBook::StopPoint;
  // Wherever the run stops, the next start must end at the same total. None is the undisturbed run
  // for comparison.
  for (const Stop stop : {Stop::AfterUsedMark, Stop::AfterGrant, Stop::None}) {
    for (const Grant grant : {Grant{GrantKind::Diamonds, 0, 25}, Grant{GrantKind::Item, 1, 4}}) {
      // The managers go first, then their files, so value() builds a new player. The same grant
      // and serial return for each stop point; with the old files in place the code would already
      // be used.
      savetest::ResetManagers();
      std::filesystem::remove_all(DataDir());
      std::filesystem::create_directories(DataDir());
      auto value = [&] {
        auto& u = UserManager::Instance();
        return grant.kind == GrantKind::Diamonds ? u.Diamond() : u.GetItemCount(ItemID::ItemA);
      };
      const int before = value();
      const std::string code = keys.Code(grant);
      CouponBook::StopForTests(stop);
      // The outcome is ignored because it may differ with the stop point. What counts is the state
      // after Restart.
      Redeem(code);
      CouponBook::StopForTests(Stop::None);
      Restart();
      SCOPED_TRACE(testing::Message() << "stop " << static_cast<int>(stop) << ", kind " << int(grant.kind));
      EXPECT_EQ(value(), before + grant.count);
      EXPECT_FALSE(CouponBook::Instance().HasPending());
      EXPECT_EQ(Redeem(code).outcome, CouponBook::Outcome::AlreadyUsed);
      Restart();  // settling the note is itself done once
      // A new player has 50 diamonds, so 25 more give 75 after the first restart and must still
      // give 75, not 100, after the second.
      EXPECT_EQ(value(), before + grant.count);
    }
  }
}

TEST_F(CouponTest, ACouponFileThatCannotBeWrittenGrantsNothing) {
  const std::string code = keys.Code({GrantKind::Diamonds, 0, 30});
  // The failure is at the rename, the step that puts the new coupon file in place.
  engine::Files::testing::FailAtStep(engine::Files::testing::Step::Rename);
  const auto r = Redeem(code);
  engine::Files::testing::FailAtStep(engine::Files::testing::Step::None);
  EXPECT_EQ(r.outcome, CouponBook::Outcome::Refused);
  EXPECT_EQ(UserManager::Instance().Diamond(), 50);
  // A mark left in memory after the failed write would block the retry below, and the player would
  // lose the coupon.
  EXPECT_FALSE(CouponBook::Instance().IsUsed(coupon::Check(code, keys.pair.publicKey, kToday)->id));
  EXPECT_EQ(Redeem(code).outcome, CouponBook::Outcome::Granted);
}

TEST_F(CouponTest, ADamagedCouponFileIsKeptAsideAndTheBookStartsEmpty) {
  const std::string code = keys.Code({GrantKind::Diamonds, 0, 30});
  ASSERT_EQ(Redeem(code).outcome, CouponBook::Outcome::Granted);
  const auto path = CouponBook::Instance().path();
  const std::string good = ReadText(path);
  // Uses the real storage key, so the last three damages decrypt well and fail only in the record
  // reader.
  const auto encrypt = [](const std::string& json) { return *Encrypt::AESEncrypt256(json, ProfileStorageKey()); };
  for (const std::string& damaged :
       {std::string("not base64 at all"), good.substr(0, good.size() / 2), encrypt("[1,2]"),
        encrypt(R"({"used":["zz"]})"),
        encrypt(R"({"used":[],"pending":{"id":"00","kind":1,"grantId":0,"count":5,"before":1}})")}) {
    // Copies from the round before are removed, so exactly one .bad file can be expected each
    // time.
    for (const auto& f : FilesStartingWith(std::string(CouponBook::FILE_NAME) + ".bad"))
      std::filesystem::remove(DataFile(f));
    WriteText(path, damaged);
    Restart();
    EXPECT_EQ(CouponBook::Instance().UsedCount(), 0u) << damaged;
    EXPECT_EQ(FilesStartingWith(std::string(CouponBook::FILE_NAME) + ".bad").size(), 1u) << damaged;
    // 50 + 30 = 80: the grant lives in the profile file and survives the loss of the book. The
    // pending grant of 5 in the last damage must not be paid either, which would show as 85.
    EXPECT_EQ(UserManager::Instance().Diamond(), 80);
  }
}

}  // namespace
