/*
 * Runs the game-over screen from the final score to a bought continue. SetScore or SetBossScore
 * starts the counters, and SetScore also parks the turn reached. Show activates the object, whose
 * OnEnable sets the price, pauses game time, discards the run and picks the parts that fit the
 * mode; only then is the parked turn handed to the reward panel. OnClickContinue takes the price,
 * publishes the continue, saves the run and hides the screen, which resumes time. The number of
 * continues lives in this component between showings, so the next price builds on it.
 */
#include "gameplay/screens/UIGameOver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "boss/BossDataManager.h"
#include "core/GameTypes.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "gameplay/hud/NumberFormat.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/g_Utile.h"
#include "ui/shared/ItemReward.h"

namespace qb {

namespace {

void SetText(const engine::ComponentRef<engine::Label>& label, std::string text) {
  if (auto* l = label.get()) l->SetText(std::move(text));
}

/// A count-up on unscaled time (the game is paused behind the screen), every step written as it goes.
template <class T, class OnStep>
engine::Tween CountUp(engine::Tween& running, T from, T to, float seconds, OnStep onStep) {
  // Two counts must not write one label, so the earlier one ends first. Storing the new tween in
  // the same handle lets the next call end it in turn.
  running.Kill();
  running = engine::Tweens().Number<T>(from, to, seconds, onStep).SetEase(engine::EaseType::Linear).SetUnscaled();
  return running;
}

}  // namespace

// The clamp keeps the index inside the table: 0 gives 5, 3 gives 20, and 4 or more gives 30. A
// negative count gives the first price.
int UIGameOver::ContinuePriceFor(int continuesBought) {
  const int i = std::clamp(continuesBought, 0, static_cast<int>(CONTINUE_PRICE.size()) - 1);
  return CONTINUE_PRICE[static_cast<std::size_t>(i)];
}

void UIGameOver::Awake() {
  if (auto* ads = AdManager::Instance()) ads->SetRewardVideo(AdManager::RewardType::Diamond);
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::User_Update_Diamond>(this, &UIGameOver::MessageUserUpdateDiamond);
  bus.Subscribe<MessageID::Ad_End_RewardVideo>(this, &UIGameOver::MessageAdEndRewardVideo);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &UIGameOver::MessageTweenAllKill);
  bus.Subscribe<MessageID::Play_Continue>(this, &UIGameOver::MessagePlayContinue);
  // Both kinds of continue end in the same handling; the boss handler drops its turn argument and
  // calls the normal one.
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &UIGameOver::MessagePlayBossContinue);
}

// A store without a mode counts as no boss run.
bool UIGameOver::BossRun() const {
  const auto mode = TempDataManager::Instance().Mode();
  return mode && IsBossMode(*mode);
}

// The shown balance starts at 0, so the first call counts up from there to the user's diamonds.
void UIGameOver::Start() { UpdateDiamond(); }

bool UIGameOver::shown() const { return gameObject().activeInHierarchy(); }

void UIGameOver::Show() {
  gameObject().SetActive(true);
  // Serves a SetScore made while the screen was hidden. On a screen already up, SetScore makes
  // this call itself.
  RunPendingReward();
}

// Only once the screen is up: the first showing wakes the panel's counter, which must see the prize.
void UIGameOver::RunPendingReward() {
  // While the screen is hidden the turn stays parked for the next Show.
  if (!_pendingRewardTurn || !shown()) return;
  const long long turn = *_pendingRewardTurn;
  // Cleared before the prize is collected, so one SetScore leads to one collection although both
  // Show and SetScore come through here.
  _pendingRewardTurn.reset();
  // The prize was drawn and kept pending when the run was paid for.
  const auto prize = CurrentRun::Instance().CollectPrize();
  if (auto* reward = ItemRewardObj.get()) reward->CheckReward(turn, prize);
}

void UIGameOver::Hide() { gameObject().SetActive(false); }

void UIGameOver::OnEnable() {
  if (auto* sound = SoundManager::Instance()) sound->PlayVoice(SoundManager::VOICE::VOICE_GameOver);
  // The price is worked out anew at each showing, which is where continues bought since the last
  // one take effect.
  _continuePrice = ContinuePriceFor(_continueAccCount);
  SetText(ContinuePrice, std::to_string(_continuePrice));
  // One Pause per showing, undone by the one Resume in OnDisable.
  if (!_pausing) {
    _pausing = true;
    TimeManager::Instance().Pause();
  }
  CurrentRun::Instance().Discard();
  auto* ads = AdManager::Instance();
  _rewardVideoSecondCheck = ads ? ads->GetRewardVideoLeftTime() : 0;
  _secondCheck = 0;
  ShowRewardTime();
  const auto mode = TempDataManager::Instance().Mode();
  // An empty mode equals none of these values, so neither branch runs and the objects keep their
  // state.
  if (mode == ModeType::Normal || mode == ModeType::Daily) {
    engine::SetActive(ContinueNotice, false);
  } else if (mode == ModeType::Item) {
    if (auto* reward = ItemRewardObj.get()) reward->gameObject().SetActive(false);
    engine::SetActive(ContinueNotice, true);
  }
  // Comes after the mode branches so that a boss run has the last word on the reward panel and
  // ContinueNotice.
  const bool boss = BossRun();
  engine::SetActive(BossNotice, boss);
  if (boss) {
    if (auto* reward = ItemRewardObj.get()) reward->gameObject().SetActive(false);
    engine::SetActive(ContinueNotice, false);
  }
}

void UIGameOver::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

void UIGameOver::Update() {
  if (_rewardVideoSecondCheck <= 0) return;
  _secondCheck += engine::Time::unscaledDeltaTime();
  bool changed = false;
  // A long frame takes off several seconds at once and keeps the remainder. A wait of 10 with 2.5
  // s gathered becomes 8 with 0.5 s carried over, and the label is written once. The loop stops at
  // zero, so the wait cannot go negative.
  while (_secondCheck >= 1.0f && _rewardVideoSecondCheck > 0) {
    _secondCheck -= 1.0f;
    --_rewardVideoSecondCheck;
    changed = true;
  }
  if (changed) ShowRewardTime();
}

void UIGameOver::ShowRewardTime() {
  SetText(RewardCheckTime, hud::FormatCountdown(_rewardVideoSecondCheck));
  if (auto* b = VideoRewardButton.get()) b->SetInteractable(_rewardVideoSecondCheck <= 0);
}

void UIGameOver::SetScore(int score, int best, int turn) {
  SetText(BestScore, hud::FormatNumber(best));
  CountScoreAndTurn(score, turn);
  // Parked before the call below, which hands it over at once if the screen is up and otherwise
  // leaves it for Show.
  _pendingRewardTurn = turn;
  RunPendingReward();
}

void UIGameOver::SetBossScore(std::int64_t score, std::int64_t best, int turn) {
  SetText(BestScore, hud::FormatNumber(best));
  CountScoreAndTurn(score, turn);
}

void UIGameOver::CountScoreAndTurn(std::int64_t score, int turn) {
  // The callbacks hold the object's id and resolve it on each step, so a count that outlasts the
  // screen object writes nothing.
  const engine::ObjectId self = gameObject().id();
  auto live = [self]() -> UIGameOver* {
    auto* o = engine::Engine::Get().Resolve(self);
    return o ? o->GetComponent<UIGameOver>() : nullptr;
  };
  // Counts from the number last shown, not from zero. If the screen stood at 1200 before a
  // continue and the run then ends at 1500, it counts from 1200 to 1500.
  CountUp<std::int64_t>(_scoreCount, _currentScore, score, SCORE_COUNT_SECONDS, [live](std::int64_t v) {
    if (auto* me = live()) {
      me->_currentScore = v;
      SetText(me->CurrentScore, hud::FormatNumber(v));
    }
  });
  CountUp<int>(_turnCount, _currentTurn, turn, SCORE_COUNT_SECONDS, [live](int v) {
    if (auto* me = live()) {
      me->_currentTurn = v;
      SetText(me->Turn, hud::FormatNumber(v));
    }
  });
}

// Counts from the balance on screen to the user's current one, in either direction: paying 7 out
// of 50 runs the label down from 50 to 43.
void UIGameOver::UpdateDiamond() {
  const int target = UserManager::Instance().Diamond();
  const engine::ObjectId self = gameObject().id();
  CountUp<int>(_diamondCount, _currentDiamond, target, DIAMOND_COUNT_SECONDS, [self](int v) {
    auto* o = engine::Engine::Get().Resolve(self);
    if (auto* me = o ? o->GetComponent<UIGameOver>() : nullptr) {
      me->_currentDiamond = v;
      SetText(me->DiamonValue, hud::FormatNumber(v));
    }
  });
}

void UIGameOver::OnClickContinue() {
  PlayButtonClick();
  auto& run = CurrentRun::Instance();
  // Charges the price the screen shows. If it cannot be paid, the screen stays up, no continue is
  // counted, and the player is offered the diamond shop.
  if (!run.TakeContinuePrice(_continuePrice)) {
    if (auto* popups = PopupManager::Instance())
      popups->ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, TextManager::Instance().GetText(TextID::LackDiamond),
                              [](bool yes) {
                                // The callback captures nothing from this screen, so it can still
                                // run after the screen is gone.
                                if (!yes) return;
                                if (auto* pm = PopupManager::Instance())
                                  pm->ShowPopup(PopupManager::Popup::DiamondShopPopup);
                              });
    return;
  }
  auto& bus = MessageManager::Instance();
  // This screen listens too, so its own balance label starts counting to the new amount.
  bus.Send<MessageID::User_Update_Diamond>(this);
  // OnEnable discarded the run, so a record is begun again before anyone acts on the continue.
  if (const auto mode = TempDataManager::Instance().Mode()) run.BeginRecord(*mode);
  // This screen also receives the continue it sends. Without the flag, MessagePlayContinue would
  // count the purchase as well, moving the price from 5 straight to 15, and would hide the screen
  // before the run is saved.
  _buying = true;
  if (BossRun())
    bus.Send<MessageID::Play_Boss_Continue>(this, BossDataManager::ContinueTurn);
  else
    bus.Send<MessageID::Play_Continue>(this);
  _buying = false;
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::Continue,
                                         AnalyticsManager::ActionName::Continue);
  ContinueBought();
  // The board as the continue left it (its lowest rows are gone at once; only their breaking is still
  // shown): a run cut short before the board settles must come back with its bricks.
  bus.Send<MessageID::Play_Save_BrickInfo>(this);
  run.Save();  // the continued run on disk completes the purchase
  // Hidden last, so game time resumes only after the run has been saved.
  Hide();
}

void UIGameOver::ContinueBought() {
  // The price on screen is left as it is; OnEnable reads the new count at the next showing.
  ++_continueAccCount;
  engine::log::Debug("UIGameOver: continue {} bought", _continueAccCount);
}

void UIGameOver::OnClickShare() {
  PlayButtonClick();
  if (auto* hub = g_Utile::ins()) hub->OnBtnFaceBook();
}

void UIGameOver::MessageUserUpdateDiamond(MessageSender) { UpdateDiamond(); }

void UIGameOver::MessageAdEndRewardVideo(MessageSender) {
  auto* ads = AdManager::Instance();
  _rewardVideoSecondCheck = ads ? ads->GetRewardVideoLeftTime() : 0;
  // Drops the started second of the old wait, so the new one begins with a full second.
  _secondCheck = 0;
  ShowRewardTime();
}

void UIGameOver::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

void UIGameOver::MessagePlayContinue(MessageSender) {
  // Skips our own purchase, which OnClickContinue counts itself. A continue that arrives while the
  // screen is hidden does not raise the price.
  if (_buying || !shown()) return;
  ContinueBought();
  Hide();
}

void UIGameOver::MessagePlayBossContinue(MessageSender, int) { MessagePlayContinue(nullptr); }

}  // namespace qb
