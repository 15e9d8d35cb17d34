// A cloud save is killed just before each of its file operations in turn. Wherever it stops, the profile
// is still whole somewhere: in the profile files on this machine, or in the cloud slot (which a load
// takes back).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/GameProcess.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "profile/ProfileDump.h"
#include "profile/UserManager.h"
#include "services/GameData.h"
#include "services/backends/FolderPlayGames.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;

constexpr const char* kSaveScript =
    "scene MainScene\npopup SaveLoadPopup\nclick MainCanvas/SaveLoadPopup/Window/SaveButton\n"
    "click MainCanvas/NoticePopup/Window/Yes\nscene LogoScene\nscene MainScene\nquit\n";

void WriteProfile(const fs::path& dir) {
  engine::DataDirectory::SetOverride(dir);
  qb::UserManager::ResetForTests();
  auto& user = qb::UserManager::Instance();
  user.AddDiamond(321);
  user.AddCharacter(qb::CharacterID::Character_004, false);
  user.SetNormalModeBestScore(777);
  user.ClearBoss(12, 30, 9, 123456789012LL);
  ASSERT_TRUE(user.SaveData());
  qb::UserManager::ResetForTests();
  engine::DataDirectory::SetOverride({});
}

/// The profile the files in `dir` hold, as the state dump shows it.
nlohmann::json LocalProfile(const fs::path& dir) {
  engine::DataDirectory::SetOverride(dir);
  qb::UserManager::ResetForTests();
  nlohmann::json dump = qb::ProfileDumpSection();
  qb::UserManager::ResetForTests();
  engine::DataDirectory::SetOverride({});
  return dump;
}

/// The cloud text in the profile's slot, or "" when there is none that reads.
std::string SlotPayload(const fs::path& dir) {
  const auto text = engine::Files::ReadAll(dir / qb::FolderPlayGames::kDefaultFolder / "quellbrand_profile.slot");
  if (!text) return {};
  const auto record = qb::GameData::FromString(*text);
  return record.Parsed() && qb::UserManager::ReadCloudText(record.Data()) ? record.Data() : std::string{};
}

std::vector<std::string> HookEnv(const fs::path& dir, long killAt, const fs::path& trace) {
  return {std::string("LD_PRELOAD=") + QUELLBRAND_KILL_HOOK, "QB_KILL_DIR=" + fs::canonical(dir).string(),
          "QB_KILL_AT=" + std::to_string(killAt), "QB_KILL_TRACE=" + trace.string()};
}

TEST(KillDuringCloudSave, WhereverTheSaveStopsTheProfileIsWholeLocallyOrInTheSlot) {
  // Under AddressSanitizer the hook is preloaded ahead of its runtime; that order is fine here.
  const char* asan = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS",
         (std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0").c_str(), 1);

  GameProcess reference;
  WriteProfile(reference.dir());
  const nlohmann::json saved = LocalProfile(reference.dir());
  ASSERT_EQ(saved["normalBestScore"], 777);
  const fs::path refTrace = reference.dir().string() + ".trace";
  const auto script = reference.WriteScript("save.txt", kSaveScript);
  auto r = reference.Run({"--headless", "--mute", "--script", script.string()}, HookEnv(reference.dir(), 0, refTrace));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string payload = SlotPayload(reference.dir());
  ASSERT_FALSE(payload.empty());
  ASSERT_NE(LocalProfile(reference.dir()), saved) << "the uninterrupted save starts this machine over";
  std::ifstream in(refTrace);
  int operations = 0;
  for (std::string line; std::getline(in, line);) operations += line.empty() ? 0 : 1;
  fs::remove(refTrace);
  ASSERT_GT(operations, 10);

  for (int killAt = 1; killAt <= operations; ++killAt) {
    SCOPED_TRACE("killed before operation " + std::to_string(killAt) + " of " + std::to_string(operations));
    GameProcess game;
    WriteProfile(game.dir());
    const fs::path trace = game.dir().string() + ".trace";
    const auto s = game.WriteScript("save.txt", kSaveScript);
    r = game.Run({"--headless", "--mute", "--script", s.string()}, HookEnv(game.dir(), killAt, trace));
    fs::remove(trace);
    ASSERT_EQ(r.exitCode, 137) << r.err;
    const bool local = LocalProfile(game.dir()) == saved;
    const bool cloud = SlotPayload(game.dir()) == payload;
    EXPECT_TRUE(local || cloud) << "the profile is neither on this machine nor in the slot";
  }
}

}  // namespace
