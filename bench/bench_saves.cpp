// The saves written during play: the run save with a full board (15 rows of 7 bricks, written after every
// volley and turn), the whole profile (three encrypted files), and the fishing-port records with 500
// creatures (one encrypted settings-store value). Each is measured as text only and as the full write,
// which includes the atomic file replacement (fsync) or the settings-store commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boss/BossDataManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Logging.h"
#include "fishport/FishSaveText.h"
#include "fishport/PortInfo.h"
#include "profile/ProfileRecords.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"

namespace {

namespace fs = std::filesystem;

// A scratch data directory for the whole run.
class ScratchData {
 public:
  ScratchData() {
    std::string pattern = (fs::temp_directory_path() / "qb-bench-saves-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    engine::DataDirectory::SetOverride(path_);
    engine::SettingsStore::ResetForTests();
    engine::Logging::SetLevel(engine::Logging::Level::warn);
  }
  ~ScratchData() {
    engine::SettingsStore::ResetForTests();
    std::error_code ec;
    fs::remove_all(path_, ec);
  }

 private:
  fs::path path_;
};

ScratchData& Scratch() {
  static ScratchData scratch;
  return scratch;
}

void FillRunSave() {
  auto& s = qb::StageSaveManager::Instance();
  s.SetMode(qb::ModeType::Item);
  s.SetScore(123456);
  s.SetTurn(480);
  s.SetCharacterStartPosition({1.234f, -3.1f});
  s.SetCharacterCount(312);
  s.SetCharacterBonusCount(0.35f);
  const std::vector<float> angles{-41.3f, 12.7f};
  s.SetShotDir(angles);
  s.SetNormalCurrentLine(480);
  int number = 1;
  for (int row = 480 - 14; row <= 480; ++row) {
    for (int slot = 0; slot < 7; ++slot) {
      const auto type = slot % 3 == 0 ? qb::BrickType::Brick01B : qb::BrickType::Brick01G;
      s.SetNormalBrickInfo(number++, row, type, {144.0f * slot, 160.0f * (row - 466)}, 237.5f - slot, false, false);
    }
  }
  s.ArrangeNormalBricks(480);
}

void BM_RunSaveText(benchmark::State& state) {
  Scratch();
  qb::StageSaveManager::ResetForTests();
  FillRunSave();
  const auto& data = *qb::StageSaveManager::Instance().Data();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto text = qb::StageSaveManager::ToJsonText(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bricks"] =
      static_cast<double>(qb::StageSaveManager::Instance().NormalData()->NormalBrickInfoList.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RunSaveText);

void BM_RunSaveWrite(benchmark::State& state) {
  Scratch();
  qb::StageSaveManager::ResetForTests();
  FillRunSave();
  auto& s = qb::StageSaveManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(s.Save());
}
BENCHMARK(BM_RunSaveWrite)->Unit(benchmark::kMicrosecond);

void BM_RunSaveLoad(benchmark::State& state) {
  Scratch();
  qb::StageSaveManager::ResetForTests();
  FillRunSave();
  auto& s = qb::StageSaveManager::Instance();
  s.Save();
  for (auto _ : state) benchmark::DoNotOptimize(s.Load());
}
BENCHMARK(BM_RunSaveLoad)->Unit(benchmark::kMicrosecond);

// A long-played profile: every ball, special item and a record for every shipped boss stage.
qb::UserManager& FullProfile() {
  Scratch();
  qb::UserManager::ResetForTests();
  auto& u = qb::UserManager::Instance();
  for (int c = 2; c <= 10; ++c) u.AddCharacter(static_cast<qb::CharacterID>(c), false);
  for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD}) u.AddItem(id, 40, false);
  u.AddSpecialItem(qb::SpecialItemID::Guide);
  u.AddSpecialItem(qb::SpecialItemID::Brick);
  u.SelectSpecialItem(qb::SpecialItemID::Guide, true);
  for (const auto& stage : qb::BossDataManager::Instance().AllBossData())
    u.ClearBoss(stage.BossID(), 60 + stage.Number, 1 + stage.Number % 9, 1000LL * stage.Number);
  return u;
}

void BM_ProfileSave(benchmark::State& state) {
  auto& u = FullProfile();
  for (auto _ : state) benchmark::DoNotOptimize(u.SaveData());
  state.counters["bossRecords"] = static_cast<double>(u.GetBossClearData().DataList.size());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileCloudText(benchmark::State& state) {
  auto& u = FullProfile();
  for (auto _ : state) {
    // The cloud text without the file writes: three JSON texts and one encryption.
    auto joined = qb::profiletext::Write(u.GetDefaultData()) + "#" + qb::profiletext::Write(u.GetScoreData()) + "#" +
                  qb::profiletext::Write(u.GetBossClearData());
    benchmark::DoNotOptimize(joined);
  }
}
BENCHMARK(BM_ProfileCloudText)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
  FullProfile().SaveData();
  for (auto _ : state) {
    qb::UserManager::ResetForTests();
    benchmark::DoNotOptimize(qb::UserManager::Instance().Diamond());
  }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

// Exactly 500 records, however often the library sets a benchmark up: the records an earlier setup
// stored are loaded by Init() and dropped again.
constexpr int kFish = 500;
qb::PortInfo& PortWith500() {
  Scratch();
  engine::Engine::Reset();
  qb::ResetSingletonsForTests();
  auto& port = *qb::PortInfo::ins();
  port.Init();
  for (auto& list : port.FishList) list.clear();
  const auto now = engine::DateTime::Now();
  for (int i = 0; i < kFish; ++i) {
    auto r = std::make_shared<qb::FishData>();
    r->FishId = i % 4;
    r->FishLv = i % 5 < 3 ? 1 : 5 + i % 10;
    r->LastTime = now.AddMinutes(i * 7 - 600);
    port.FishList[static_cast<std::size_t>(i % 5)].push_back(std::move(r));
  }
  return port;
}

void BM_FishSaveText(benchmark::State& state) {
  auto& port = PortWith500();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto cipher = qb::PortInfo::_Encoding_Procces(qb::fishsave::Write(port.FishList));
    bytes = cipher->size();
    benchmark::DoNotOptimize(cipher);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FishSaveText)->Unit(benchmark::kMicrosecond);

std::size_t FishCount(const qb::PortInfo& port) {
  std::size_t n = 0;
  for (const auto& list : port.FishList) n += list.size();
  return n;
}

// One record's deadline moves a minute before every save, so each one stores new bytes and really
// commits (the settings store skips a write of the value it already holds).
void BM_FishSave(benchmark::State& state) {
  auto& port = PortWith500();
  auto& changing = *port.FishList[0].front();
  for (auto _ : state) {
    changing.LastTime = changing.LastTime.AddMinutes(1);
    if (!port.saveingFish()) state.SkipWithError("save failed");
  }
  state.counters["records"] = static_cast<double>(FishCount(port));
}
BENCHMARK(BM_FishSave)->Unit(benchmark::kMicrosecond);

// Each load reads a value saved just before it (untimed) with one record changed, so no layer can
// answer from what it read last time.
void BM_FishLoad(benchmark::State& state) {
  auto& port = PortWith500();
  std::size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto& changing = *port.FishList[0].front();
    changing.LastTime = changing.LastTime.AddMinutes(1);
    if (!port.saveingFish()) state.SkipWithError("save failed");
    state.ResumeTiming();
    port.LoadingFish();
    loaded = FishCount(port);
  }
  if (loaded != kFish) state.SkipWithError(("not every record came back: " + std::to_string(loaded)).c_str());
  state.counters["records"] = static_cast<double>(loaded);
}
BENCHMARK(BM_FishLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
