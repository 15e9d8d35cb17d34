// The cloud copy through the real binary and the desktop's folder slots: a save starts this machine over
// and another machine sharing the folder (or this one) loads the same profile back; a slot that does not
// read back as what was written leaves the local profile where it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "GameProcess.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "profile/UserManager.h"
#include "services/backends/FolderPlayGames.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameProcess;

const char* const kProfileFiles[] = {"Dragon_data_e", "Dragon_data_score_e", "Dragon_data_boss_e"};

/// A player with something of everything the profile keeps.
void WriteRichProfile(const GameProcess& g) {
  engine::DataDirectory::SetOverride(g.dir());
  qb::UserManager::ResetForTests();
  auto& user = qb::UserManager::Instance();
  user.AddDiamond(321);
  user.AddItem(qb::ItemID::ItemB, 7, false);
  user.AddCharacter(qb::CharacterID::Character_004, false);
  user.SelectBall(qb::CharacterID::Character_004);
  user.AddSpecialItem(qb::SpecialItemID::Wall);
  user.SetNormalModeBestScore(777);
  user.SetNormalModeBestTurn(88);
  user.SetItemModeBestScore(55);
  user.ClearBoss(12, 30, 9, 123456789012LL);
  user.UpdateBossScore(15, 42);
  ASSERT_TRUE(user.SaveData());
  qb::UserManager::ResetForTests();
  engine::DataDirectory::SetOverride({});
}

std::map<std::string, std::optional<std::string>> ProfileFiles(const fs::path& dir, const char* suffix = "") {
  std::map<std::string, std::optional<std::string>> files;
  for (const char* name : kProfileFiles) files[name] = engine::Files::ReadAll(dir / (std::string(name) + suffix));
  return files;
}

/// Opens the save and load window on the main menu and answers Yes to `button`'s question.
std::string CloudScript(const char* button, bool restarts) {
  std::string s = "scene MainScene\nwait 0.5\ndump before.json\npopup SaveLoadPopup\nwait 0.3\n";
  s += std::string("click MainCanvas/SaveLoadPopup/Window/") + button + "\nwait 0.3\n";
  s += "click MainCanvas/NoticePopup/Window/Yes\n";
  s += restarts ? "scene LogoScene\nscene MainScene\nwait 0.5\n" : "wait 1\n";
  s += "dump after.json\n";
  return s;
}

TEST(CloudSave, ASavedProfileComesBackWholeOnAnotherMachineAndOnThisOne) {
  GameProcess a;
  WriteRichProfile(a);
  auto r = a.Run({"--headless", "--script", a.WriteScript("save.txt", CloudScript("SaveButton", true)).string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto saved = a.ReadJson("before.json")["profile"];
  ASSERT_EQ(saved["diamonds"], 321 + 50);
  ASSERT_EQ(saved["bossRecords"], 2);
  const auto wiped = a.ReadJson("after.json");
  EXPECT_EQ(wiped["popups"], nlohmann::json::array());
  EXPECT_EQ(wiped["profile"]["diamonds"], 50) << "this machine starts over as a new player";
  EXPECT_NE(wiped["profile"]["normalBestScore"], 777);
  EXPECT_EQ(wiped["profile"]["bossRecords"], 0);
  const auto keptAside = ProfileFiles(a.dir(), qb::UserManager::BACKUP_SUFFIX);
  for (const auto& [name, text] : keptAside) EXPECT_TRUE(text.has_value()) << name << " kept aside";
  const fs::path slot = a.dir() / qb::FolderPlayGames::kDefaultFolder / "quellbrand_profile.slot";
  ASSERT_TRUE(fs::is_regular_file(slot));

  // Another machine whose cloud folder is the same (synced) folder.
  GameProcess b;
  {
    engine::SettingsStore prefs(b.dir() / engine::SettingsStore::kFileName);
    ASSERT_TRUE(prefs.SetString(qb::FolderPlayGames::kFolderKey, slot.parent_path().string()));
  }
  r = b.Run({"--headless", "--script", b.WriteScript("load.txt", CloudScript("LoadButton", true)).string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(b.ReadJson("after.json")["profile"], saved);
  EXPECT_EQ(ProfileFiles(b.dir()), keptAside) << "the same records, byte for byte";

  // This machine takes its profile back, and what it kept aside goes.
  r = a.Run({"--headless", "--script", a.WriteScript("load.txt", CloudScript("LoadButton", true)).string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(a.ReadJson("after.json")["profile"], saved);
  EXPECT_EQ(ProfileFiles(a.dir()), keptAside);
  for (const auto& [name, text] : ProfileFiles(a.dir(), qb::UserManager::BACKUP_SUFFIX))
    EXPECT_FALSE(text.has_value()) << name << " still kept aside";
}

TEST(CloudSave, ASlotThatDoesNotReadBackAsWrittenLeavesTheLocalProfile) {
  // Preloaded ahead of the sanitizer's runtime in that build; that order is fine here.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions =
      std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
  GameProcess g;
  WriteRichProfile(g);
  const auto files = ProfileFiles(g.dir());
  const fs::path cloud = g.dir() / qb::FolderPlayGames::kDefaultFolder;
  fs::create_directory(cloud);
  const auto script = g.WriteScript("save.txt", CloudScript("SaveButton", false) + "screenshot kept.png\n");
  auto r = g.Run({"--headless", "--lang", "USA", "--script", script.string()},
                 {std::string("LD_PRELOAD=") + QUELLBRAND_CORRUPT_HOOK,
                  "QB_CORRUPT_DIR=" + fs::canonical(cloud).string(), "ASAN_OPTIONS=" + asanOptions});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  ASSERT_TRUE(fs::is_regular_file(cloud / "quellbrand_profile.slot")) << "the write itself went through";
  const auto after = g.ReadJson("after.json");
  EXPECT_EQ(after["scene"], "MainScene");
  EXPECT_EQ(after["popups"], nlohmann::json::array({"NoticePopup"})) << "the player is told";
  EXPECT_EQ(after["profile"], g.ReadJson("before.json")["profile"]);
  EXPECT_EQ(ProfileFiles(g.dir()), files);
  for (const auto& [name, text] : ProfileFiles(g.dir(), qb::UserManager::BACKUP_SUFFIX))
    EXPECT_FALSE(text.has_value()) << name;
  std::ifstream log(g.dir() / "quellbrand.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Cloud save not confirmed"), std::string::npos);
}

}  // namespace
