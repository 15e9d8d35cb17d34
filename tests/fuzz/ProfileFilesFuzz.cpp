// The profile files on disk as the game loads them at start. The first byte picks the file; the rest is
// its plain record, encrypted with the storage key as the game writes it, or (for the last choice) the
// bytes of the defaults file as they are. The loaded profile is then used, saved and loaded again.
#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "profile/Encrypt.h"
#include "profile/UserManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::ClearDataDir();
  const int choice = data[0] % 4;
  const auto body = fuzz::AsText(data + 1, size - 1);
  static const char* const kFiles[3] = {"Dragon_data_e", "Dragon_data_score_e", "Dragon_data_boss_e"};
  std::string bytes(body);
  if (choice < 3) {
    const auto cipher = qb::Encrypt::AESEncrypt256(body, qb::ProfileStorageKey());
    fuzz::Check(cipher.has_value(), "the storage key does not encrypt");
    bytes = *cipher;
  }
  const auto file = fuzz::DataDir() / kFiles[choice < 3 ? choice : 0];
  fuzz::Check(engine::Files::WriteAtomic(file, bytes), "the fuzz input could not be written");

  auto& user = qb::UserManager::Instance();
  int badges = 0, stars = 0;
  user.GetBadgeCountAndStarCount(badges, stars);
  (void)user.CheckDiamond(user.Diamond());
  (void)user.GetItemCount(qb::ItemID::ItemA);
  (void)user.BossModeBestScore();
  (void)user.BossPlayedTotalTurn();
  for (int mode = static_cast<int>(qb::ModeType::BossA); mode <= static_cast<int>(qb::ModeType::BossJ); ++mode)
    (void)user.GetBossClearStageCount(static_cast<qb::ModeType>(mode));

  // Whatever was taken in is what the next start sees.
  const qb::DefaultData defaults = user.GetDefaultData();
  const qb::ScoreData scores = user.GetScoreData();
  const qb::BossClearData boss = user.GetBossClearData();
  fuzz::Check(user.SaveData(), "the loaded profile could not be saved");
  qb::UserManager::ResetForTests();
  auto& again = qb::UserManager::Instance();
  fuzz::Check(again.GetDefaultData() == defaults, "the defaults record changed across a save and a load");
  fuzz::Check(again.GetScoreData() == scores, "the scores record changed across a save and a load");
  fuzz::Check(again.GetBossClearData() == boss, "the boss records changed across a save and a load");
  return 0;
}
