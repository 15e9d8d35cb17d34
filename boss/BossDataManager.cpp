/*
 * Keeps the stage records in one deque and indexes them twice, by boss id and by series, so both
 * lookups hand out pointers into that deque. Instance creates the object and runs Init at once;
 * Init picks a record's series by searching its object name for a table key. Layouts take a
 * separate path: GetBossStageData reads one file by name and caches it, independent of the
 * records.
 */
#include "boss/BossDataManager.h"

#include <fmt/format.h>

#include <memory>

#include "engine/io/Resources.h"
#include "engine/platform/Logging.h"

namespace qb {
namespace {

struct BaseIdEntry {
  std::string_view key;
  int baseId;
  ModeType series;
};

// Walked from "BossA" to "BossJ".
constexpr std::array<BaseIdEntry, 10> kBossBaseID{{
    {"BossA", 1000, ModeType::BossA},
    {"BossB", 2000, ModeType::BossB},
    {"BossC", 3000, ModeType::BossC},
    {"BossD", 4000, ModeType::BossD},
    {"BossE", 5000, ModeType::BossE},
    {"BossF", 6000, ModeType::BossF},
    {"BossG", 7000, ModeType::BossG},
    {"BossH", 8000, ModeType::BossH},
    {"BossI", 9000, ModeType::BossI},
    {"BossJ", 10000, ModeType::BossJ},
}};

std::unique_ptr<BossDataManager>& Slot() {
  static std::unique_ptr<BossDataManager> instance;
  return instance;
}

}  // namespace

BossDataManager& BossDataManager::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot.reset(new BossDataManager());
    slot->Init();
  }
  return *slot;
}

void BossDataManager::ResetForTests() { Slot().reset(); }

int BossDataManager::GetBaseID(std::string_view type) {
  for (const auto& e : kBossBaseID) {
    // Skips the four letters of "Boss" and compares the whole rest: "J" matches "BossJ" and gives
    // 10000, while "" or "AB" match nothing and fall back to 1000.
    if (e.key.size() == 4 + type.size() && e.key.substr(4) == type) return e.baseId;
  }
  return 1000;
}

std::optional<ModeType> BossDataManager::SeriesOfObjectName(std::string_view objectName) {
  for (const auto& e : kBossBaseID) {
    if (objectName.find(e.key) != std::string_view::npos) return e.series;
  }
  return std::nullopt;
}

bool BossDataManager::Init() {
  if (_init) return _dataErrors.empty();
  // Set before loading, so a later call repeats the first result and does not read the files
  // twice.
  _init = true;
  const auto report = [this](std::string problem) {
    engine::log::Error("Boss catalogue: {}", problem);
    _dataErrors.push_back(std::move(problem));
  };
  for (auto& [file, text] : engine::Resources::ReadAllTexts("Datas/BossInfo")) {
    std::string error;
    auto data = BossData::FromJson(text, &error);
    if (!data) {
      report(fmt::format("stage file '{}' left out: {}", file, error));
      continue;
    }
    const int id = data->BossID();
    // The first file to use an id keeps it. Ids are entered only after the series check too, so a
    // file rejected for its name leaves its id free for a later one.
    if (const auto it = _bossDataDic.find(id); it != _bossDataDic.end()) {
      report(fmt::format("stage file '{}' left out: boss id {} is already used by {}", file, id,
                         it->second->ObjectName()));
      continue;
    }
    const auto series = SeriesOf(*data);
    if (!series) {
      report(fmt::format("stage file '{}' left out: '{}' names no boss series", file, data->ObjectName()));
      continue;
    }
    // The move empties data, so id and series are taken before it, and the indexes must point at
    // the deque element instead.
    _records.push_back(std::move(*data));
    const BossData* record = &_records.back();
    _bossDataDic.emplace(id, record);
    _bossListDataDic[*series].push_back(record);
  }
  engine::log::Info("Boss catalogue: {} stages in {} series", _records.size(), _bossListDataDic.size());
  return _dataErrors.empty();
}

const BossData* BossDataManager::GetBossData(int bossID) const {
  const auto it = _bossDataDic.find(bossID);
  return it == _bossDataDic.end() ? nullptr : it->second;
}

const std::vector<const BossData*>* BossDataManager::GetBossEnumerator(ModeType series) const {
  const auto it = _bossListDataDic.find(series);
  return it == _bossListDataDic.end() ? nullptr : &it->second;
}

const BossStageData* BossDataManager::GetBossStageData(const std::string& name) {
  if (const auto it = _bossStageDataDic.find(name); it != _bossStageDataDic.end()) return &it->second;
  const auto text = engine::Resources::ReadText("Datas/Boss/" + name);
  // Failures are not cached, so a further request for a bad name reads the file and logs again.
  if (!text) {
    engine::log::Error("Boss layout '{}' is missing", name);
    return nullptr;
  }
  std::string error;
  auto layout = BossStageData::FromJson(*text, &error);
  if (!layout) {
    engine::log::Error("Boss layout '{}' is damaged: {}", name, error);
    return nullptr;
  }
  return &_bossStageDataDic.emplace(name, std::move(*layout)).first->second;
}

// Placements resolved from a cached layout keep pointers to its animations, so they must no longer
// be in use when this runs.
void BossDataManager::RemoveAllBossStageData() { _bossStageDataDic.clear(); }

}  // namespace qb
