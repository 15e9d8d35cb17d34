#pragma once
// Shared by the save-related suites: a fresh data directory (and settings store) per test, a reset of
// every process-wide manager those suites touch, a resource folder built on the fly for boss catalogues,
// and helpers for the files the game writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "boss/BossDataManager.h"
#include "core/TextManager.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "profile/Catalogues.h"
#include "profile/CouponBook.h"
#include "profile/UserManager.h"
#include "run/DailyDate.h"
#include "run/DailyRecords.h"
#include "run/StageSaveManager.h"

namespace savetest {

namespace fs = std::filesystem;

inline void ResetManagers() {
  qb::UserManager::ResetForTests();
  qb::CouponBook::ResetForTests();
  qb::StageSaveManager::ResetForTests();
  qb::BossDataManager::ResetForTests();
  qb::CharacterDataManager::ResetForTests();
  qb::ItemDataManager::ResetForTests();
  qb::SpecialItemDataManager::ResetForTests();
  qb::TextManager::ResetForTests();
  qb::DailyRecords::ResetForTests();
  qb::daily::SetDateOverride(std::nullopt);
}

/// A unique empty folder, removed with its content at the end of the scope.
class TempDir {
 public:
  explicit TempDir(const char* tag = "qb-save") {
    std::string pattern = (fs::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

/// Fresh data directory, settings store and managers for one test; the shipped data is the resource root.
class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SettingsStore::ResetForTests();
    engine::DataDirectory::SetOverride(dataDir_.path());
    engine::Resources::SetRoot({});
    ResetManagers();
  }
  void TearDown() override {
    ResetManagers();
    engine::SettingsStore::ResetForTests();
    engine::DataDirectory::SetOverride({});
    engine::Resources::SetRoot({});
  }

  const fs::path& DataDir() const { return dataDir_.path(); }
  fs::path DataFile(const std::string& name) const { return dataDir_.path() / name; }

  /// Files of the data directory whose name starts with `prefix` (e.g. the ".bad" copies).
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dataDir_.path())) {
      const auto name = e.path().filename().string();
      if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  /// Points the resources at a folder holding only the given boss stage files (name -> text), so a
  /// test controls the catalogue. The folder lives as long as the test.
  void UseBossCatalogue(const std::vector<std::pair<std::string, std::string>>& stages) {
    resources_ = std::make_unique<TempDir>("qb-res");
    fs::create_directories(resources_->path() / "Datas" / "BossInfo");
    fs::create_directories(resources_->path() / "Datas" / "Boss");
    for (const auto& [name, text] : stages)
      WriteText(resources_->path() / "Datas" / "BossInfo" / (name + ".json"), text);
    engine::Resources::SetRoot(resources_->path());
    qb::BossDataManager::ResetForTests();
  }
  fs::path ResourceDir() const { return resources_ ? resources_->path() : fs::path{}; }

 private:
  TempDir dataDir_;
  std::unique_ptr<TempDir> resources_;

 public:
  static void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

/// One stage record file text.
inline std::string Stage(const std::string& type, int number, int turn, int hp = 10, int balls = 5) {
  return "{\"Type\":\"" + type + "\",\"Number\":" + std::to_string(number) + ",\"HP\":" + std::to_string(hp) +
         ",\"StartBallCount\":" + std::to_string(balls) + ",\"PlusBallCount\":1,\"Turn\":" + std::to_string(turn) + "}";
}

/// A JSON file kept under tests/ (the suites never read outside the repository).
inline engine::Json LoadTestJson(const std::string& relative) {
  const auto text = SaveTest::ReadText(fs::path(QUELLBRAND_TEST_DIR) / relative);
  auto j = engine::ParseJson(text);
  if (!j) throw std::runtime_error("cannot read test data " + relative);
  return *j;
}

}  // namespace savetest
