#pragma once
// The game-over screen of the normal and item modes: a scene object of the play screen (not a popup),
// shown by the HUD 2.3 s after the run is lost. It counts the final score and turn up, shows the best
// score, the diamond balance and the wait until the next rewarded video, discards the run save (a lost
// run cannot be resumed), and sells a continue whose price climbs with every continue of the run:
// 5, 7, 15, 20, then 30 diamonds. Game time is paused while it is shown; its counters run on unscaled
// time. The turn reward (ItemReward) is told the turn reached; the item mode shows ContinueNotice
// in its place.
//
// A continue published by someone else while the screen is up counts towards the price and closes the
// screen too, so the price and the paused game time never get out of step with the run.
//
// After a lost boss run the screen shows the attempt's boss score, the stage's best and the turns played;
// the turn reward gives way to BossNotice, and a continue buys the boss board ContinueTurn more turns.
#include <array>
#include <cstdint>
#include <optional>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace qb {

class ItemReward;

class UIGameOver : public engine::Component {
 public:
  /// Diamonds for the first, second, ... continue of a run (the last price repeats).
  static constexpr std::array<int, 5> CONTINUE_PRICE{5, 7, 15, 20, 30};
  /// Seconds of unscaled time the score and the diamond balance take to count up.
  static constexpr float SCORE_COUNT_SECONDS = 0.5f;
  static constexpr float DIAMOND_COUNT_SECONDS = 0.3f;

  /// The price of the continue after `continuesBought` in the run.
  static int ContinuePriceFor(int continuesBought);

  engine::ComponentRef<engine::Label> CurrentScore;
  engine::ComponentRef<engine::Label> BestScore;
  engine::ComponentRef<engine::Label> Turn;
  engine::ComponentRef<engine::Label> DiamonValue;
  engine::ComponentRef<engine::Label> ContinuePrice;
  engine::ComponentRef<engine::Label> RewardCheckTime;
  engine::ComponentRef<engine::Button> VideoRewardButton;  // pressable only once the countdown is over
  engine::ComponentRef<ItemReward> ItemRewardObj;
  engine::ObjectId ContinueNotice;
  engine::ObjectId BossNotice;  // what a boss continue buys
  engine::ObjectId FacebookReward;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Fills the screen; the HUD calls it before showing the screen.
  void SetScore(int score, int best, int turn);
  /// The same for a lost boss run: its boss score, the stage's best score, the turns played (no turn reward).
  void SetBossScore(std::int64_t score, std::int64_t best, int turn);
  void Show();
  void Hide();
  bool shown() const;

  void OnClickContinue();
  void OnClickShare();

  int continueAccCount() const { return _continueAccCount; }
  int continuePrice() const { return _continuePrice; }
  int rewardVideoSecondsLeft() const { return _rewardVideoSecondCheck; }

 private:
  void UpdateDiamond();
  void RunPendingReward();
  void ShowRewardTime();
  void ContinueBought();
  void MessageUserUpdateDiamond(MessageSender);
  void MessageAdEndRewardVideo(MessageSender);
  void MessageTweenAllKill(MessageSender);
  void MessagePlayContinue(MessageSender);
  void MessagePlayBossContinue(MessageSender, int);
  void CountScoreAndTurn(std::int64_t score, int turn);
  bool BossRun() const;

  std::int64_t _currentScore = 0;
  int _currentTurn = 0;
  int _currentDiamond = 0;
  int _continueAccCount = 0;
  int _continuePrice = CONTINUE_PRICE[0];
  int _rewardVideoSecondCheck = 0;
  float _secondCheck = 0;
  bool _pausing = false;
  bool _buying = false;                         // our own continue is being published
  std::optional<long long> _pendingRewardTurn;  // told to the turn reward once the screen is up
  engine::Tween _scoreCount, _turnCount, _diamondCount;
};

}  // namespace qb
