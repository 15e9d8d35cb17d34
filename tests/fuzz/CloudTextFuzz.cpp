// The cloud copy of the profile. An odd first byte gives the rest as the cloud text itself; an even one
// gives the plain text ("defaults#scores#boss records"), encrypted as the game does. A text that is
// taken over is then given out again, and taking that copy changes nothing.
#include "FuzzSupport.h"
#include "profile/Encrypt.h"
#include "profile/UserManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::ClearDataDir();
  const auto body = fuzz::AsText(data + 1, size - 1);
  std::string cloud(body);
  if (data[0] % 2 == 0) {
    const auto cipher = qb::Encrypt::AESEncrypt256(body, qb::ProfileStorageKey());
    fuzz::Check(cipher.has_value(), "the storage key does not encrypt");
    cloud = *cipher;
  }
  auto& user = qb::UserManager::Instance();
  const qb::DefaultData before = user.GetDefaultData();
  if (!user.OverwriteData(cloud)) {
    fuzz::Check(user.GetDefaultData() == before, "a refused cloud text changed the profile");
    return 0;
  }
  const auto copy = user.GetSaveData();
  fuzz::Check(copy.has_value(), "a profile that was taken over gives no cloud text");
  const qb::DefaultData defaults = user.GetDefaultData();
  const qb::ScoreData scores = user.GetScoreData();
  const qb::BossClearData boss = user.GetBossClearData();
  fuzz::Check(user.OverwriteData(*copy), "the game's own cloud text is refused");
  fuzz::Check(user.GetDefaultData() == defaults && user.GetScoreData() == scores && user.GetBossClearData() == boss,
              "the profile changed when its own cloud text was taken over");
  return 0;
}
