#pragma once
// The game's own list screens of the achievements and leaderboards kept on this machine (LocalRecords),
// opened over the current screen by the main menu's and the options' buttons through the game-services
// backend. Both are popups the back key closes.
//
//   "AchievementsPopup"  Window/{Header/Title, CloseButton, Damaged, Achievements/Content/<id>/{Icon, Name,
//                        Text, State}}: every achievement of the game, unlocked or not, with its date
//   "LeaderboardsPopup"  Window/{Header/Title, CloseButton, Damaged, Tabs/Tab_0 (best score), Tabs/Tab_1
//                        (best turn), Tabs/Tab_2 (daily), Columns, Runs/Content/Run_<n>/{Rank, Score, Turn,
//                        Mode, Date}, Empty}: the best runs of the chosen board; the daily board lists the
//                        days played here instead, Runs/Content/Day_<date>/{Date, Score, Turn, Practice}
// "Damaged" says that the records file could not be read and where it was kept (shown only then).
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class GameObject;
}

namespace qb {

class AchievementsPopup : public engine::Component {
 public:
  static constexpr const char* kPopupName = "AchievementsPopup";
  void OnClickClose();
};

class LeaderboardsPopup : public engine::Component {
 public:
  static constexpr const char* kPopupName = "LeaderboardsPopup";
  static constexpr int MAX_ROWS = 20;
  static constexpr int DAILY_BOARD = 2;
  /// The board name that opens the daily board.
  static constexpr std::string_view DAILY_BOARD_ID = "daily";

  engine::ObjectId Window, Empty;
  /// 0 best score, 1 best turn, 2 the daily runs.
  int board() const { return _board; }
  void ShowBoard(int board);
  void OnClickClose();

 private:
  int _board = -1;
};

/// The achievements the game unlocks, in the order the list shows them: their ids of this build with
/// the text keys of their names and descriptions.
struct AchievementEntry {
  std::string_view id;
  std::string_view key;  // "Achievement" + key + "Name" / "Text"
};
const std::vector<AchievementEntry>& GameAchievements();

/// Registers both templates and installs them as the game-services backend's list screens.
void RegisterRecordScreens();
/// Opens one over the current screen; false when it cannot be shown.
bool OpenAchievementsPopup();
bool OpenLeaderboardsPopup(std::string_view board = {});

}  // namespace qb
