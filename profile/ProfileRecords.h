#pragma once
// The three records of the player profile and their JSON text (the plain text inside the encrypted
// profile files and the cloud copy). Writers put the members in a fixed order; readers take members in
// any order, keep defaults for missing ones, and refuse a record with a member of the wrong type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameTypes.h"

namespace qb {

/// Wallet, possessions and one-time flags. Defaults are a new player's (before the start-up gap filling).
struct DefaultData {
  CharacterID CurrentBallID = CharacterID::Character_001;
  int Diamond = 50;
  bool NewItemGot = false;
  bool ItemModePlay = false;
  int PlayDay = 0;
  bool IsSecondWeekOver = false;
  std::string CheckDailyRewardTime;
  int UsedBadgeCount = 0;
  int UsedStarCount = 0;
  int AcquiredBadgeCount = 0;
  int AcquiredStarCount = 0;
  /// Item member name -> stock, in insertion order.
  std::vector<std::pair<std::string, int>> ItemCount;
  std::vector<CharacterID> BallList;
  std::vector<ItemID> SelectedItem;
  std::vector<SpecialItemID> SpecialItemList;
  std::vector<SpecialItemID> SelectedSpecialItemList;
  bool CheckFacebookReward = false;
  /// Boss series bought, and boss series entered at least once (their new badge is gone).
  std::vector<ModeType> BossModeBuyList;
  std::vector<ModeType> BossModePlayList;

  bool operator==(const DefaultData&) const = default;
};

/// Best results of the two endless modes.
struct ScoreData {
  int NormalModeBestScore = 1;
  int ItemModeBestScore = 0;
  int NormalModeBestTurn = 1;
  int ItemModeBestTurn = 0;
  int CurrentTurn = 0;
  int CurrentScore = 0;

  bool operator==(const ScoreData&) const = default;
};

/// One entry per boss stage ever finished, in order of first finish.
struct BossClearData {
  struct BossStageData {
    int BossNewID = 0;
    int ClearTime = 0;       // seconds of the fastest clear; 0 = never cleared
    int ClearShotCount = 0;  // fewest turns of a clear; 0 = never cleared
    std::int64_t Score = 0;  // best score on the stage, cleared or not

    bool operator==(const BossStageData&) const = default;
  };
  std::vector<BossStageData> DataList;

  bool operator==(const BossClearData&) const = default;
};

namespace profiletext {

/// Compact JSON. DefaultData: "Diamond", "NewItemGot", "ItemModePlay", "PlayDay", "IsSecondWeekOver",
/// "CheckDailyRewardTime", "UsedBadgeCount", "UsedStarCount", "AcquiredBadgeCount", "AcquiredStarCount",
/// then "CurrentBallID", "_diamond", "ItemCount", "BallList", "SelectedItem", "SpecialItemList",
/// "SelectedSpecialItemList", "CheckFacebookReward", then "BossModeBuyList" and "BossModePlayList" (series
/// names) when not empty (a file without them has none).
std::string Write(const DefaultData& data);
/// "NormalModeBestScore", "ItemModeBestScore", "NormalModeBestTurn", "ItemModeBestTurn", "CurrentTurn",
/// "CurrentScore", "_itemModeBestScore", "_itemModeBestTurn", "currentTurn", "currentScore".
std::string Write(const ScoreData& data);
/// {"DataList":[{"BossNewID":..,"ClearTime":..,"ClearShotCount":..,"Score":..},...]}
std::string Write(const BossClearData& data);

/// Each gives nullopt (and why in `error`) for text that is not a JSON object or has a member of the
/// wrong type. When a record names one value twice ("Diamond" and "_diamond") the later one counts.
std::optional<DefaultData> ReadDefaultData(std::string_view text, std::string* error = nullptr);
std::optional<ScoreData> ReadScoreData(std::string_view text, std::string* error = nullptr);
std::optional<BossClearData> ReadBossClearData(std::string_view text, std::string* error = nullptr);

}  // namespace profiletext
}  // namespace qb
