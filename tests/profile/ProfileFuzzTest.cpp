// Thousands of random and mutated inputs for every profile loader: none may crash, and a file that does
// not load is always kept aside byte for byte.
#include <gtest/gtest.h>

#include <random>

#include "SaveTestSupport.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "profile/Encrypt.h"
#include "profile/ProfileRecords.h"
#include "profile/UserManager.h"

namespace {

namespace fs = std::filesystem;
using namespace qb;

// The seed fixes the sequence, so with the same standard library a failing iteration can be run
// again with the same input.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}

  // The length runs from 0 to maxLength inclusive, so empty input occurs too.
  std::string RandomBytes(std::size_t maxLength) {
    std::string s(Below(maxLength + 1), '\0');
    for (auto& c : s) c = static_cast<char>(Below(256));
    return s;
  }
  std::string RandomBase64(std::size_t maxBytes) { return engine::Base64Encode(RandomBytes(maxBytes)); }
  /// One to four edits: flip a byte, drop a range, duplicate a range, insert a JSON-ish token, truncate.
  std::string Mutate(std::string s) {
    // Tokens chosen to upset structure and numbers: 9223372036854775808 is 2^63, one above the
    // signed 64-bit range, 1e999 is too large for a double, and # is the separator of the cloud
    // text.
    static const char* tokens[] = {"{",           "}",
                                   "[",           "]",
                                   "\"",          ":",
                                   ",",           "#",
                                   "null",        "true",
                                   "-1",          "1e999",
                                   "\"Diamond\"", "\"DataList\"",
                                   "\\u0000",     "9223372036854775808",
                                   "=",           "+/"};
    const int edits = 1 + static_cast<int>(Below(4));
    for (int e = 0; e < edits; ++e) {
      // Picked anew for each edit because the length changes. It stays below the size, or is 0 for
      // empty text, so erase, insert and substr cannot throw for a bad position.
      const std::size_t at = s.empty() ? 0 : Below(s.size());
      switch (Below(5)) {
        case 0:
          if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << Below(8)));
          break;
        case 1:
          // Removes up to 8 characters; erase stops at the end of the text by itself.
          s.erase(at, Below(8) + 1);
          break;
        case 2:
          // substr makes its own copy first, so inserting it into the same string is sound.
          s.insert(at, s.substr(at, Below(16) + 1));
          break;
        case 3:
          s.insert(at, tokens[Below(std::size(tokens))]);
          break;
        default:
          // Cuts the text at the chosen place. Position 0 leaves it empty, and the remaining edits
          // must cope with that.
          s.resize(at);
      }
    }
    return s;
  }
  // Gives 0 to n - 1. Zero is handled apart because n - 1 would wrap round to the largest size_t.
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  std::mt19937 rng_;
};

class ProfileFuzzTest : public savetest::SaveTest {};

// The order is profile, scores, bosses. The tests below use the position as index into their file
// names and join the texts in this order for the cloud, so it must not change.
std::vector<std::string> SeedTexts() {
  DefaultData d;
  d.BallList = {CharacterID::Character_001, CharacterID::Character_005};
  d.ItemCount = {{"ItemA", 3}, {"ItemB", 1}};
  d.SelectedItem = {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD};
  d.SpecialItemList = {SpecialItemID::Guide};
  BossClearData b;
  // The second score needs more than 32 bits, so mutations also start from large numbers.
  b.DataList = {{1001, 20, 2, 500}, {2003, 0, 0, 9000000000LL}};
  return {profiletext::Write(d), profiletext::Write(ScoreData{}), profiletext::Write(b)};
}

TEST_F(ProfileFuzzTest, RecordReadersSurviveMutatedJson) {
  Mutator m(1234);
  const auto seeds = SeedTexts();
  for (int i = 0; i < 6000; ++i) {
    // Every tenth text is random bytes. The others start from a valid record, because pure noise
    // rarely gets past the first characters of a JSON parser.
    const std::string text = i % 10 == 0 ? m.RandomBytes(200) : m.Mutate(seeds[m.Below(seeds.size())]);
    // Any answer is fine; what counts is that every reader returns.
    (void)profiletext::ReadDefaultData(text);
    (void)profiletext::ReadScoreData(text);
    (void)profiletext::ReadBossClearData(text);
  }
}

TEST_F(ProfileFuzzTest, DecryptionSurvivesRandomAndMutatedText) {
  Mutator m(99);
  const std::string good = *Encrypt::AESEncrypt256(SeedTexts()[0], ProfileStorageKey());
  for (int i = 0; i < 6000; ++i) {
    // Thirds: valid Base64 around random bytes gets as far as decryption, raw bytes test the
    // Base64 reader, and a mutated good text comes close to being right.
    const std::string text = i % 3 == 0 ? m.RandomBase64(96) : i % 3 == 1 ? m.RandomBytes(64) : m.Mutate(good);
    const auto plain = Encrypt::AESDecrypt256(text, ProfileStorageKey());
    // What does decrypt goes on to the record reader, as it would when a file is loaded.
    if (plain) (void)profiletext::ReadDefaultData(*plain);
  }
}

TEST_F(ProfileFuzzTest, ProfileFilesNeverLoseWhatTheyHeld) {
  Mutator m(7);
  const auto seeds = SeedTexts();
  const char* files[] = {"Dragon_data_e", "Dragon_data_score_e", "Dragon_data_boss_e"};
  for (int i = 0; i < 600; ++i) {
    // The same index picks the seed text and the file, so the mutated record is of the kind that
    // file holds.
    const int f = static_cast<int>(m.Below(3));
    std::string bytes;
    switch (m.Below(3)) {
      case 0:  // damaged plain text, properly encrypted
        bytes = *Encrypt::AESEncrypt256(m.Mutate(seeds[static_cast<std::size_t>(f)]), ProfileStorageKey());
        break;
      case 1:  // damaged cipher text
        bytes = m.Mutate(*Encrypt::AESEncrypt256(seeds[static_cast<std::size_t>(f)], ProfileStorageKey()));
        break;
      default:
        bytes = m.RandomBytes(80);
    }
    // Old .bad copies go too. Otherwise a new copy would get a numbered name and the check below
    // would look at the wrong file.
    for (const auto& name : FilesStartingWith("Dragon_data")) fs::remove(DataFile(name));
    WriteText(DataFile(files[f]), bytes);
    // The manager is dropped only after the file is written, so the next Instance() has to load
    // it.
    UserManager::ResetForTests();
    auto& u = UserManager::Instance();
    const bool kept = engine::Files::Exists(DataFile(files[f])) && ReadText(DataFile(files[f])) == bytes;
    const bool aside = engine::Files::Exists(DataFile(std::string(files[f]) + ".bad")) &&
                       ReadText(DataFile(std::string(files[f]) + ".bad")) == bytes;
    // Exactly one may hold. Neither would mean the bytes were lost, and both would mean that a
    // file was copied aside but also left in place.
    ASSERT_TRUE(kept != aside) << "iteration " << i << ": the file must be either loaded or kept aside";
    // Whether the file loaded or not, the player must end up with at least one ball.
    ASSERT_FALSE(u.GetDefaultData().BallList.empty());
    (void)u.BadgeCount();
    (void)u.BossModeBestScore();
  }
}

TEST_F(ProfileFuzzTest, OverwriteDataTakesAllOrNothing) {
  Mutator m(2024);
  const auto seeds = SeedTexts();
  // None of the seeds contains a #, so a plain join gives exactly three parts.
  const std::string joined = seeds[0] + "#" + seeds[1] + "#" + seeds[2];
  auto& u = UserManager::Instance();
  for (int i = 0; i < 3000; ++i) {
    // Odd rounds damage the joined records and encrypt them properly, which reaches the splitting
    // and the readers. Even rounds damage the encrypted text itself.
    const std::string text = i % 2 ? *Encrypt::AESEncrypt256(m.Mutate(joined), ProfileStorageKey())
                                   : m.Mutate(*Encrypt::AESEncrypt256(joined, ProfileStorageKey()));
    // Copies, taken anew in each round because an accepted text changes the profile that the next
    // round starts from.
    const DefaultData before = u.GetDefaultData();
    const BossClearData bossBefore = u.GetBossClearData();
    if (!u.OverwriteData(text)) {
      ASSERT_EQ(u.GetDefaultData(), before);
      ASSERT_EQ(u.GetBossClearData(), bossBefore);
    }
    // Holds after a refusal and after an accepted text, even one that has lost its SelectedItem
    // member.
    ASSERT_FALSE(u.GetDefaultData().SelectedItem.empty());
  }
}

}  // namespace
