#pragma once
// The clear screen of a boss stage: a scene object of the play screen, shown by the HUD when the stage is
// cleared. It names the stage, shows the clear time, counts the boss score up, rates the clear with up to
// three stars, shows a shot-clear icon per volley under four (three for a first-volley clear), the reward
// won, and the wait until the next rewarded video. While it is shown game time is paused; its counters and
// animations run on unscaled time. Opening it discards the run save: the cleared stage is not resumed.
//
// Its buttons: next stage (hidden on a series' last stage), the same stage again, share, and back to the
// stage select.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Button;
class Label;
class Picture;
}  // namespace engine

namespace qb {

class PlayUIButtons;

class UIGameClearBoss : public engine::Component {
 public:
  /// Seconds of unscaled time the score takes to count up.
  static constexpr float SCORE_COUNT_SECONDS = 0.5f;
  /// Each star and shot-clear icon lands in this many seconds, one after the other.
  static constexpr float ICON_SECONDS = 0.3f;
  /// A landing icon starts at this scale.
  static constexpr float ICON_START_SCALE = 2.0f;

  engine::ComponentRef<engine::Label> BossName;
  engine::ComponentRef<engine::Label> ClearTimeValue;
  engine::ComponentRef<engine::Label> ScoreValue;
  engine::ComponentRef<engine::Picture> ItemIcon;
  engine::ComponentRef<engine::Label> ItemName;
  engine::ComponentRef<engine::Label> RewardCheckTime;
  engine::ComponentRef<engine::Button> VideoRewardButton;  // not pressable while the countdown runs
  engine::ObjectId FacebookReward;
  engine::ObjectId NextBossButton;
  std::vector<engine::ComponentRef<engine::Picture>> ShotClearIcon;
  std::vector<engine::ComponentRef<engine::Picture>> Stars;
  /// The stage's picture (optional).
  engine::ComponentRef<engine::Picture> StageIcon;
  /// The play screen's buttons (share, back), set when the screen is built.
  PlayUIButtons* buttons = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Fills the screen. `rewardIcon` is a picture path; an empty `rewardName` shows that nothing was won.
  void SetInfo(const std::string& bossName, int clearTime, std::int64_t score, int nextBossID, int shotClearCount,
               const std::string& rewardName, const std::string& rewardIcon);
  void Show();
  void Hide();
  bool shown() const;

  void OnClickNext();
  void OnClickAgain();
  void OnClickShare();
  void OnClickBack();

  // Read by tests and the state dump.
  std::int64_t currentScore() const { return _currentScore; }
  std::int64_t targetScore() const { return _targetScore; }
  int rewardVideoSecondsLeft() const { return _rewardVideoSecondCheck; }
  int starsShown() const;
  int shotClearIconsShown() const;
  bool nextShown() const;
  int clearTime() const { return _clearTime; }

  /// "{0:D2}:{1:D2}:{2:D2}": hours, minutes and seconds of a clear time.
  static std::string FormatClearTime(int seconds);

 private:
  void ShowRewardTime();
  void LandIcon(engine::Picture& icon, float delay);
  void MessageAdEndRewardVideo(MessageSender);
  void MessageTweenAllKill(MessageSender);

  std::int64_t _currentScore = 0;
  std::int64_t _targetScore = 0;
  int _clearTime = 0;
  int _rewardVideoSecondCheck = 0;
  float _secondCheck = 0;
  bool _pausing = false;
  engine::Tween _scoreCount;
};

}  // namespace qb
