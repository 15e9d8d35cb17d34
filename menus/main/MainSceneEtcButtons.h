#pragma once
// The main menu's small buttons: options, leaderboards, achievements, fishing port, sharing, the
// developer's page, rating, more games and the daily present. Screens the game does not have yet
// (options, fishing port, the platform's leaderboard and achievement lists) answer with the "coming
// soon" notice; once they exist these buttons open them.
#include "engine/scene/Component.h"

namespace qb {

class MainSceneEtcButtons : public engine::Component {
 public:
  void OnClickSetting();
  void OnClickLeaderboard();
  void OnClickLeaderboard_Score();
  void OnClickLeaderboard_Turn();
  void OnClickAchievement();
  void OnClick_FishingPort();
  void OnClickFriend();
  void OnClickFaceBook();
  void OnClick_FaceBook();
  void OnClickStart();
  void OnClickNewGame();
  void OnClickPresent();

 private:
  engine::Sequence LeaderboardRoutine();
};

}  // namespace qb
