#pragma once
// The boss catalogue: every stage record of "Datas/BossInfo", loaded once, grouped by series, and the
// stage layouts of "Datas/Boss" loaded on demand and cached. Process-wide, main thread only.
//
// Shipped data should be consistent; when it is not (a file that does not parse, two files with one boss
// id, a stage whose name names no series) the stage is left out, the problem is logged and kept in
// DataErrors(), and the rest of the catalogue still works.
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "boss/BossData.h"
#include "boss/BossStageData.h"
#include "core/GameTypes.h"

namespace qb {

class BossDataManager {
 public:
  static constexpr int MaxBossStage = 100;
  static constexpr int ContinueTurn = 3;

  /// The catalogue, loaded (Init) on first use.
  static BossDataManager& Instance();
  /// Drops the catalogue; the next Instance() loads it again from the current resource folder.
  static void ResetForTests();

  /// Loads the stage records once; later calls do nothing. False when some file had to be left out.
  bool Init();

  /// The stage record, or nullptr.
  const BossData* GetBossData(int bossID) const;
  /// The series' records in loading order (file-name order), or nullptr when the series has none.
  const std::vector<const BossData*>* GetBossEnumerator(ModeType series) const;
  /// Every record in loading order.
  const std::deque<BossData>& AllBossData() const { return _records; }
  /// The layout of that name ("BossA_007"), loaded and cached on first request; nullptr (logged) when
  /// the file is missing or damaged. Pointers stay valid until RemoveAllBossStageData.
  const BossStageData* GetBossStageData(const std::string& name);
  void RemoveAllBossStageData();

  /// Base id of "Boss" + type ("A" gives 1000), or 1000 when the table has no such key.
  static int GetBaseID(std::string_view type);
  /// The series whose base-id key occurs first (table order) inside `objectName`, if any.
  static std::optional<ModeType> SeriesOfObjectName(std::string_view objectName);
  /// The series of a record (from its ObjectName), if any.
  static std::optional<ModeType> SeriesOf(const BossData& data) { return SeriesOfObjectName(data.ObjectName()); }

  const std::vector<std::string>& DataErrors() const { return _dataErrors; }

 private:
  BossDataManager() = default;

  bool _init = false;
  std::deque<BossData> _records;  // loading order; deque keeps addresses stable
  std::unordered_map<int, const BossData*> _bossDataDic;
  std::map<ModeType, std::vector<const BossData*>> _bossListDataDic;
  std::map<std::string, BossStageData, std::less<>> _bossStageDataDic;
  std::vector<std::string> _dataErrors;
};

}  // namespace qb
