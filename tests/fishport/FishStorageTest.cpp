// The "saveFish" text and its encryption: known answers from an independent implementation (Python's
// hashlib for the key derivation, the openssl tool for AES), the plain text format, and damaged text.
#include <gtest/gtest.h>

#include <random>

#include "../profile/SaveTestSupport.h"
#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "fishport/FishCrypto.h"
#include "fishport/FishSaveText.h"
#include "fishport/PortInfo.h"

namespace {

using namespace qb;

// Loads the vectors on first use and keeps them for the whole run. Case 0 is the empty collection
// and case 1 the worked example, so tests that index the list depend on that order.
const engine::Json& Fish() {
  static const engine::Json v = savetest::LoadTestJson("fishport/vectors/crypto.json")["fish"];
  return v;
}

engine::DateTime At(const char* text) { return *engine::DateTime::FromText(text); }

FishRecord Record(int id, int level, const char* deadline) {
  auto r = std::make_shared<FishData>();
  r->FishId = id;
  r->FishLv = level;
  r->LastTime = At(deadline);
  return r;
}

TEST(FishCryptoTest, KeyAndIvMatchTheIndependentDerivation) {
  const auto k = fishcrypto::Derive(Fish()["password"].get<std::string>());
  EXPECT_EQ(engine::crypto::ToHex(k.key), Fish()["derived_key_hex"].get<std::string>());
  EXPECT_EQ(engine::crypto::ToHex(k.iv), Fish()["derived_iv_hex"].get<std::string>());
}

// Checks each direction against outside results, because a round trip alone would pass if both
// directions shared the same mistake. Exact comparison works because key and IV come from the
// password alone, so equal input gives equal cipher text.
TEST(FishCryptoTest, EncryptionMatchesTheIndependentVectors) {
  const std::string password = Fish()["password"];
  for (const auto& c : Fish()["cases"]) {
    const std::string plain = c["plain"], cipher = c["base64"];
    EXPECT_EQ(fishcrypto::EncryptString(plain, password), cipher) << plain;
    EXPECT_EQ(fishcrypto::DecryptString(cipher, password), plain) << plain;
  }
  // Runs just when this build's key is the one the vectors were made with; with another key the
  // port could not read them.
  if (PortInfo::AmHo_KeyCode() == password) {
    const std::string empty = Fish()["cases"][0]["base64"];
    EXPECT_EQ(PortInfo::_Decoding_Procces(empty), "0^0^0^0^0^0^");
  }
}

TEST(FishCryptoTest, DecryptionRefusesDamage) {
  const std::string good = *fishcrypto::EncryptString("0^0^0^0^0^0^", "pw");
  const std::string oddBytes = *engine::crypto::Aes256CbcEncrypt(
      "abc", fishcrypto::Derive("pw").key, fishcrypto::Derive("pw").iv);  // 3 bytes: no UTF-16 text
  // Each text fails for a different reason: characters outside Base64, cipher text cut from 32 to
  // 30 bytes, 3 bytes where whole 16-byte blocks are needed, a wrong password, and a correct
  // decryption that yields an odd number of bytes.
  for (const std::string& bad : {std::string("%%%"), good.substr(0, good.size() - 4), std::string("AAAA"),
                                 *fishcrypto::EncryptString("0^0^0^0^0^0^", "other"), engine::Base64Encode(oddBytes)}) {
    std::string error;
    EXPECT_FALSE(fishcrypto::DecryptString(bad, "pw", &error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

TEST(FishSaveTextTest, EmptyCollectionAndTheWorkedExample) {
  fishsave::Lists lists;
  EXPECT_EQ(fishsave::Write(lists), "0^0^0^0^0^0^");
  lists[0].push_back(Record(2, 1, "2026-12-22 20:15:09"));
  lists[4].push_back(Record(3, 5, "2026-12-23 14:15:09"));
  const std::string text = fishsave::Write(lists);
  // A group is its count, then look, level and deadline for each record, each field closed by '&',
  // and '^' at the end. So "1&2&1&" opens a group of one with look 2 at level 1, and an empty
  // group is just "0^".
  EXPECT_EQ(text, "1&2&1&2026-12-22 20:15:09&^0^0^0^1&3&5&2026-12-23 14:15:09&^0^");
  EXPECT_EQ(text, Fish()["cases"][1]["plain"].get<std::string>());

  const auto back = fishsave::Read(text);
  ASSERT_TRUE(back);
  ASSERT_EQ((*back)[0].size(), 1u);
  EXPECT_EQ((*back)[0][0]->FishId, 2);
  EXPECT_EQ((*back)[4][0]->FishLv, 5);
  EXPECT_EQ((*back)[4][0]->LastTime, At("2026-12-23 14:15:09"));
  EXPECT_FALSE((*back)[4][0]->DeleteCheck);
  EXPECT_EQ(fishsave::Write(*back), text);
}

TEST(FishSaveTextTest, KindsAfterTheLastGroupAreEmpty) {
  // One group is enough: the reader fills the other five lists with empty ones, while a seventh
  // group is refused.
  const auto lists = fishsave::Read("2&0&1&2026-01-01 00:00:00&1&1&2026-01-02 00:00:00&^");
  ASSERT_TRUE(lists);
  EXPECT_EQ((*lists)[0].size(), 2u);
  for (int k = 1; k < 6; ++k) EXPECT_TRUE((*lists)[static_cast<std::size_t>(k)].empty());
}

// Reading is all or nothing: one bad field anywhere makes Read return no lists and give a reason.
// The limits depend on the kind, so a level that suits a dragon is refused for a fish.
TEST(FishSaveTextTest, DamagedTextIsRefused) {
  for (const char* bad : {
           "",                                                     // nothing
           "0^0^0^0^0^0",                                          // no final '^'
           "0^0^0^0^0^0^0^",                                       // seven groups
           "2&0&1&2026-01-01 00:00:00&^",                          // count above the records
           "1&0&1&2026-01-01 00:00:00&1&1&2026-01-01 00:00:00&^",  // count below the records
           "1&0&1&2026-01-01 00:00:00^",                           // missing the last '&'
           "0&^",                                                  // an empty group with a separator
           "x^",                                                   // count not a number
           "-1^",                                                  // negative count
           " 1&0&1&2026-01-01 00:00:00&^",                         // spaces are not part of the form
           "1&a&1&2026-01-01 00:00:00&^",                          // look not a number
           "1&0&1.5&2026-01-01 00:00:00&^",                        // level not an integer
           "1&0&1&2026. 1. 1. 오전 12:00:00&^",                    // a locale's own date form
           "1&0&1&2026-02-30 00:00:00&^",                          // no such day
           "99999999999&^",                                        // huge count
           "1&4&1&2026-01-01 00:00:00&^",                          // a small fish has looks 0 to 3
           "1&-1&1&2026-01-01 00:00:00&^",                         // negative look
           "0^1&0&2&2026-01-01 00:00:00&^",                        // fish are level 1
           "0^0^0^1&5&5&2026-01-01 00:00:00&^",                    // dragons have looks 0 to 4
           "0^0^0^1&0&4&2026-01-01 00:00:00&^",                    // little dragons start at level 5
           "0^0^0^1&0&15&2026-01-01 00:00:00&^",                   // and end at 14
           "0^0^0^0^1&0&2147483647&2026-01-01 00:00:00&^",         // a dragon level that cannot grow
           "0^0^0^0^0^1&0&1&2026-01-01 00:00:00&^",                // the sixth list stays empty
       }) {
    // Declared inside the loop so that a message from an earlier text cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(fishsave::Read(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(FishSaveTextTest, TheReaderSurvivesMutatedText) {
  // The fixed seed repeats the same mutations with a given standard library, so a failure can be
  // replayed.
  std::mt19937 rng(11);
  // Gives 0 to n - 1. n must be at least 1, as n - 1 would wrap around for zero.
  const auto below = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const std::string seed =
      "2&0&1&2026-01-01 00:00:00&1&1&2026-01-02 00:00:00&^0^3&1&1&2026-01-01 00:00:00&"
      "2&1&2026-01-01 00:00:00&3&1&2026-01-01 00:00:00&^0^1&4&9&2027-05-05 05:05:05&^0^";
  const char* tokens[] = {"&", "^", "&&", "^^", "0", "9", "-", "99999999999", "2026-13-01 00:00:00", " "};
  for (int i = 0; i < 10000; ++i) {
    std::string s = seed;
    for (int e = 1 + static_cast<int>(below(3)); e > 0; --e) {
      // The position may equal the length, so an insert can append; replacing has to check for it,
      // and erasing there removes nothing.
      const std::size_t at = below(s.size() + 1);
      switch (below(3)) {
        case 0:
          if (at < s.size()) s[at] = static_cast<char>(below(256));
          break;
        case 1:
          s.erase(at, below(6));
          break;
        default:
          s.insert(at, tokens[below(std::size(tokens))]);
      }
    }
    // An edit may leave valid text, so acceptance is no failure; it only has to survive writing
    // and reading again.
    if (const auto lists = fishsave::Read(s)) {
      ASSERT_EQ(fishsave::Read(fishsave::Write(*lists)).has_value(), true) << "what reads also writes back";
    }
    (void)fishcrypto::DecryptString(s, "pw");
  }
}

}  // namespace
