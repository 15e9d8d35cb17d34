#pragma once
// The player profile: wallet (diamonds, badges, stars), balls, play items, special items, best scores and
// boss clear records. The one owner of that data; every change goes through these operations. It
// publishes nothing on the message bus (callers publish User_Update_* after a change).
//
// Storage: three files in the persistent data directory, each one line of Base64 of the record's JSON
// encrypted with the storage key (Encrypt). Every write is atomic. A file that cannot be read, decrypted
// or parsed is kept aside (".bad") and its record starts from defaults; the damaged file is never
// overwritten. Process-wide, created on first use, main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "profile/ProfileRecords.h"

namespace qb {

class UserManager {
 public:
  static constexpr int ITEM_MODE_OPEN_COUNT = 1;
  static constexpr int BOSS_MODE_OPEN_COUNT = 2;
  static constexpr int DAYLY_REWARD_COUNT = 7;

  using ResultLogin = std::function<void(bool loginSucceed, bool forceUpdate)>;
  /// Where the profile's analytics events go (event name, label); set by the services layer.
  using AnalyticsSink = std::function<void(const std::string& event, const std::string& label)>;

  /// The profile, loaded from its files on first use.
  static UserManager& Instance();
  /// Drops the profile (and the analytics sink); the next Instance() loads it again from the current
  /// data directory.
  static void ResetForTests();
  static void SetAnalyticsSink(AnalyticsSink sink);

  // --- wallet
  int Diamond() const { return _defaultData.Diamond; }
  bool CheckDiamond(int n) const;
  void UseDiamond(int n);
  void AddDiamond(int n);
  void GetBadgeCountAndStarCount(int& badgeCount, int& starCount) const;
  int BadgeCount() const;
  int StarCount() const;
  bool CheckBadge(int n) const;
  bool CheckStar(int n) const;
  void UseBadge(int n);
  void UseStar(int n);
  void AddBadge(int n);
  void AddStar(int n);

  // --- play items
  int GetItemCount(ItemID id) const;
  void AddItem(ItemID id, int count, bool newMark);
  void UseItem(ItemID id);
  bool IsSelectedItem(ItemID id) const;
  void SelectItem(ItemID id);
  const std::vector<ItemID>& SelectedItemEnumerator() const { return _defaultData.SelectedItem; }

  // --- balls
  CharacterID CurrentBallID() const { return _defaultData.CurrentBallID; }
  bool HasBall(CharacterID id) const;
  bool AddCharacter(CharacterID id, bool newMark);
  bool SelectBall(CharacterID id);

  // --- special items
  bool HasSpecialItem(SpecialItemID id) const;
  bool IsSelectedSpecialItem(SpecialItemID id) const;
  void AddSpecialItem(SpecialItemID id);
  bool SelectSpecialItem(SpecialItemID id, bool forceSelect);

  // --- flags
  bool NewItemGot() const { return _defaultData.NewItemGot; }
  void ConfirmNewItem();
  bool IsPlayItemMode() const { return _defaultData.ItemModePlay; }
  void ConfirmItemModeFirstPlay();
  void SetFacebookReward();
  /// True when the device language is not Korean, or the terms were accepted (settings "Agree" = 1).
  bool IsAgree() const;
  /// Stores "Agree" = 1 whatever is written.
  void SetIsAgree(bool value);

  // --- best scores (setters keep the larger value; no save)
  int NormalModeBestScore() const { return _scoreData.NormalModeBestScore; }
  int ItemModeBestScore() const { return _scoreData.ItemModeBestScore; }
  int NormalModeBestTurn() const { return _scoreData.NormalModeBestTurn; }
  int ItemModeBestTurn() const { return _scoreData.ItemModeBestTurn; }
  void SetNormalModeBestScore(int value);
  void SetItemModeBestScore(int value);
  void SetNormalModeBestTurn(int value);
  void SetItemModeBestTurn(int value);
  std::int64_t BossModeBestScore() const;
  int BossPlayedTotalTurn() const;
  /// Boss series bought (BossA counts once it has been entered) and entered at least once; the setters mark
  /// it in memory (the caller saves).
  bool IsBossModeBuy(ModeType series) const;
  bool IsBossModePlayed(ModeType series) const;
  void SetBossModeBuy(ModeType series);
  void SetBossModePlayed(ModeType series);

  // --- boss records
  int GetBossClearTime(int bossID) const;
  int GetBossClearShotCount(int bossID) const;
  std::int64_t GetBossScore(int bossID) const;
  int GetBossClearStageCount(ModeType bossType) const;
  void UpdateBossScore(int bossID, std::int64_t score);
  /// Keeps the best of each measure: the shortest positive time, the fewest positive turns, the highest
  /// score. A failed run (0, 0) can only raise the score.
  void ClearBoss(int bossID, int clearTime, int clearShotCount, std::int64_t score);

  // --- lifecycle and storage
  void Init(long long gameVersion, ResultLogin callback);
  bool IsInitialised() const { return _initialised; }
  const std::string& GameVersion() const { return _gameVersion; }
  void LoadDefaultData();
  void LoadScoreData();
  void LoadStageClearData();
  void LoadData();
  /// Each returns whether the file was written; a failure is logged and leaves memory and file as they were.
  bool SaveDefaultData();
  bool SaveScoreData();
  bool SaveStageClearData();
  bool SaveData();
  /// Saves the three files, then gives the cloud text: the three JSON texts joined by "#", encrypted.
  std::optional<std::string> GetSaveData();
  /// Takes a cloud text over the profile. Replaces nothing and returns false unless the text decrypts and
  /// all three parts parse; then replaces the records, fills gaps as at start-up, and saves all three files
  /// (false if a file could not be written; memory holds the new profile either way).
  bool OverwriteData(const std::string& loadData);
  /// A profile file or cloud text larger than this is damaged (a full profile is a few kilobytes; the boss
  /// records of every stage stay under 100 KB).
  static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;
  static constexpr std::size_t MAX_CLOUD_TEXT_BYTES = 4 * 1024 * 1024;
  struct CloudProfile {
    DefaultData defaults;
    ScoreData scores;
    BossClearData boss;
  };
  /// The three records of a cloud text, or nullopt (and why in `error`) unless it decrypts and all three
  /// parts read. Touches nothing.
  static std::optional<CloudProfile> ReadCloudText(std::string_view loadData, std::string* error = nullptr);
  /// Deletes the three files and starts over as a new player (nothing is written).
  void RemoveData();

  /// The copies of the three files that a cloud save keeps beside them (file name + BACKUP_SUFFIX) before
  /// it starts this device over, until a cloud copy is loaded back. Never read by the game; they are there
  /// for the player.
  static constexpr const char* BACKUP_SUFFIX = ".bak";
  /// Copies each profile file there is to its backup, each copy atomic; false (logged) when one could not
  /// be read or written.
  bool KeepBackup();
  /// Removes the backups; false (logged) when one could not be removed.
  bool RemoveBackup();
  std::filesystem::path BackupPath(int file) const;

  const DefaultData& GetDefaultData() const { return _defaultData; }
  const ScoreData& GetScoreData() const { return _scoreData; }
  const BossClearData& GetBossClearData() const { return _bossClearData; }

  // File paths, fixed when the profile is created.
  const std::filesystem::path& SAVE_PATH_DEFAULT() const { return _paths[0]; }
  const std::filesystem::path& SAVE_PATH_SCORE() const { return _paths[1]; }
  const std::filesystem::path& SAVE_PATH_STAGE_CLEAR() const { return _paths[2]; }

 private:
  UserManager();
  void InitData();
  enum FileIndex { kDefault = 0, kScore = 1, kBoss = 2 };
  std::optional<std::string> ReadRecordText(FileIndex file);
  void RecordUnreadable(FileIndex file, const std::string& reason);
  bool WriteRecordText(FileIndex file, const std::string& json);
  BossClearData::BossStageData* FindBossRecord(int bossID);
  const BossClearData::BossStageData* FindBossRecord(int bossID) const;
  std::int64_t BossBadgeSum() const;
  std::int64_t BossStarSum() const;
  void Analytics(const std::string& event, const std::string& label) const;

  DefaultData _defaultData;
  ScoreData _scoreData;
  BossClearData _bossClearData;
  std::filesystem::path _paths[3];
  // A damaged file that could not be moved aside is never overwritten in this session.
  bool _writeBlocked[3] = {false, false, false};
  bool _initialised = false;
  std::string _gameVersion;
  ResultLogin _loginCallback;
};

}  // namespace qb
