#pragma once
// The run save: one record of the current normal or item run, kept up to date by the play controller and
// the brick board and written as plain JSON to "<data dir>/Dragon_data_stage" after every step that
// changes the board, so a run cut short resumes where its last completed step left it.
//
// A boss run keeps a BossSaveData (its stage, boss score, clock, turn limit and board); while there is no
// record every setter and Save do nothing. A file that cannot be read or parsed, misses a member the game writes, or
// holds values no real run reaches (runsave::FindDamage), is kept aside (".bad") and means "no saved run". Every write
// is atomic. Process-wide, created on first use, main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "engine/math/Vec.h"

namespace qb {

struct SaveData {
  virtual ~SaveData() = default;
  qb::ModeType ModeType = qb::ModeType::Normal;
  std::int64_t Score = 0;    // after the last completed turn
  int Turn = 0;              // after the last completed turn
  float StartPositionX = 0;  // launch point of the next volley, board coordinates
  float StartPositionY = 0;
  int CharacterCount = 0;                  // balls owned in the run
  float CharacterBonusValue = 0;           // fractional extra-ball credit
  bool CharacterFire = false;              // a volley was fired and must be fired again on resume
  std::vector<float> CharacterShotAngles;  // aim angles of that volley, in firing order
};

struct NormalBrickInfo {
  int Number = 0;    // run-unique brick number
  int RowIndex = 0;  // CurrentLine when its row was generated
  qb::BrickType BrickType = qb::BrickType::None;
  float CurrentHP = 0;  // 0 for bricks without a strength gauge
  float MaxHP = 0;
  float PositionX = 0;  // local position on the board
  float PositionY = 0;
  bool IsSideRemove = false;

  bool operator==(const NormalBrickInfo&) const = default;
};

struct NormalSaveData : SaveData {
  bool CheckNewRecord = false;
  int CurrentLine = 0;  // rows generated so far
  std::vector<NormalBrickInfo> NormalBrickInfoList;
  // Daily runs only (written for them alone): the day whose board this is, and whether the run is
  // practice (not the day's attempt).
  std::string DailyDate;
  bool DailyPractice = false;
};

// A boss brick (Boss or Gauge) and a ball pick-up of a boss stage, by placement index of its layout.
struct BossBrickInfo {
  int Number = 0;
  float CurrentHP = 0;  // 0: broken
  bool operator==(const BossBrickInfo&) const = default;
};
struct BossItemInfo {
  int Number = 0;
  bool IsRemove = false;  // struck (its balls were granted or are on their way)
  bool operator==(const BossItemInfo&) const = default;
};

/// A boss run: the stage, the boss score and clock of the play controller, and the board as it was at the
/// start of the turn (its animation clock as of the volley, when one was fired).
struct BossSaveData : SaveData {
  int BossID = 0;
  std::int64_t BossScore = 0;
  int PlaySeconds = 1;   // the run's clock
  int TurnLimit = 0;     // the stage's turns and the continues'
  float BoardClock = 0;  // seconds of the animated pieces
  std::vector<BossBrickInfo> BossBrickInfoList;
  std::vector<BossItemInfo> BossItemInfoList;
};

class StageSaveManager {
 public:
  static constexpr const char* STAGE_SAVE_FILE = "Dragon_data_stage";
  /// Rows kept by ArrangeNormalBricks behind the newest one.
  static constexpr int KEPT_ROWS = 15;

  static StageSaveManager& Instance();
  /// Forgets the record (the file stays); the next Instance() uses the current data directory.
  static void ResetForTests();

  const std::filesystem::path& STAGE_SAVE_PATH() const { return _path; }

  /// The current record, or nullptr.
  SaveData* Data() const { return _saveData.get(); }
  /// The current record when it is a normal-run record, else nullptr.
  NormalSaveData* NormalData() const { return dynamic_cast<NormalSaveData*>(_saveData.get()); }
  /// The current record when it is a boss-run record, else nullptr.
  BossSaveData* BossRunData() const { return dynamic_cast<BossSaveData*>(_saveData.get()); }
  /// True only when the last Load produced a record (until Reset).
  bool HasLastPlayedData() const { return _isLoadedData; }

  /// A fresh record of that mode (a boss-run record for the boss modes).
  void SetMode(ModeType mode);
  void SetScore(std::int64_t score);
  void SetTurn(int turn);
  void SetCharacterStartPosition(engine::Vec2 position);
  void SetCharacterCount(int count);
  void SetCharacterBonusCount(float count);
  void SetFire(bool fire);
  void SetShotDir(std::span<const float> angles);
  void SetNormalCurrentLine(int line);
  void SetNormalNewRecord(bool newRecord);
  /// The day and kind of a daily run (nothing for other records).
  void SetDaily(const std::string& date, bool practice);
  /// Records one brick: removes its entry when isRemove; otherwise adds it (first sight fixes row, type,
  /// position and MaxHP) and updates its strength and side-removed state.
  void SetNormalBrickInfo(int number, int rowIndex, BrickType brickType, engine::Vec2 pos, float HP, bool isSideRemove,
                          bool isRemove);
  /// Drops bricks more than KEPT_ROWS rows older than `currentLine`.
  void ArrangeNormalBricks(int currentLine);
  // Boss runs (nothing for other records).
  void SetBossStage(int bossID, int turnLimit);
  void SetBossScore(std::int64_t score);
  void SetBossPlaySeconds(int seconds);
  void SetBossBoardClock(float seconds);
  /// Replaces the board's bricks and pick-ups.
  void SetBossBoard(std::vector<BossBrickInfo> bricks, std::vector<BossItemInfo> items);

  /// Writes the record; false (logged) when there is nothing to save or the write failed.
  bool Save();
  /// Reads the file into the current record; false (no record) when there is no saved run.
  bool Load();
  /// Deletes the file, drops the record, HasLastPlayedData() false.
  void Reset();

  /// Hex SHA-1 of the file as it is on disk; empty when there is none (or it cannot be read).
  std::string DiskDigest() const;

  /// Turns already counted against the item locks when a run starts: CurrentLine - 1 for a resumed
  /// record, 0 for a new run.
  int TurnLockStart() const;

  /// The file text of a record (members in declaration order, base record first).
  static std::string ToJsonText(const SaveData& data);
  /// Parses a file text: a NormalSaveData for Normal/Item, a BossSaveData for the boss modes; nullptr with
  /// the reason in `error` for anything that does not read, a run record without every member, or
  /// values outside what a run produces. Touches nothing (safe on any bytes).
  static std::unique_ptr<SaveData> FromJsonText(std::string_view text, std::string* error = nullptr);

 private:
  StageSaveManager();
  /// The record setters may change.
  SaveData* Writable() const;
  NormalSaveData* WritableNormal() const;
  BossSaveData* WritableBoss() const;

  std::filesystem::path _path;
  std::unique_ptr<SaveData> _saveData;
  bool _isLoadedData = false;
  bool _writeBlocked = false;  // an unreadable file that could not be kept aside
};

}  // namespace qb
