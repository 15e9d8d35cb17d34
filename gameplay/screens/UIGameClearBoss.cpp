/*
 * Fills the boss clear screen and keeps it live while it is up. SetInfo writes the texts, starts
 * the score count and lands the earned icons through LandIcon. OnEnable and OnDisable hold one
 * pause of game time between them, and OnEnable also loads the wait for the next rewarded video,
 * which Update ticks down. ShowRewardTime turns that wait into label text and button state. The
 * click handlers only forward to the play screen's shared buttons and do nothing when those are
 * not set.
 */
#include "gameplay/screens/UIGameClearBoss.h"

#include <fmt/format.h>

#include <any>

#include "boss/BossDataManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "gameplay/hud/NumberFormat.h"
#include "gameplay/hud/PlayUIButtons.h"
#include "services/AdManager.h"

namespace qb {

namespace {

void SetClearText(const engine::ComponentRef<engine::Label>& label, std::string text) {
  if (auto* l = label.get()) l->SetText(std::move(text));
}

// The stage comes from the hand-over store, not from SetInfo. Without a stored id the result is
// null, which callers must handle; a stored value of a type other than int makes any_cast throw.
const BossData* CurrentStage() {
  const std::any boss = TempDataManager::Instance().GetData(TempDataManager::Key::BossID);
  return boss.has_value() ? BossDataManager::Instance().GetBossData(std::any_cast<int>(boss)) : nullptr;
}

}  // namespace

// Negative input counts as zero. 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so
// "01:02:05". Hours do not wrap at a day, and from 100 on they take a third digit.
std::string UIGameClearBoss::FormatClearTime(int seconds) {
  const int s = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

void UIGameClearBoss::Awake() {
  if (auto* ads = AdManager::Instance()) ads->SetRewardVideo(AdManager::RewardType::Diamond);
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Ad_End_RewardVideo>(this, &UIGameClearBoss::MessageAdEndRewardVideo);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &UIGameClearBoss::MessageTweenAllKill);
}

bool UIGameClearBoss::shown() const { return gameObject().activeInHierarchy(); }
void UIGameClearBoss::Show() { gameObject().SetActive(true); }
void UIGameClearBoss::Hide() { gameObject().SetActive(false); }

void UIGameClearBoss::OnEnable() {
  // The flag pairs one Pause with one Resume: a repeated enable does not pause twice, and
  // OnDisable resumes only what was paused here.
  if (!_pausing) {
    _pausing = true;
    TimeManager::Instance().Pause();
  }
  // The run save went when the play controller recorded the clear: the next start does not play it on.
  auto* ads = AdManager::Instance();
  // Without an ad manager the wait is zero, which leaves the video button pressable.
  _rewardVideoSecondCheck = ads ? ads->GetRewardVideoLeftTime() : 0;
  _secondCheck = 0;
  ShowRewardTime();
  engine::SetActive(FacebookReward, false);
}

void UIGameClearBoss::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

void UIGameClearBoss::Update() {
  // With no wait left, the label and button already show their final state and need no further
  // writes.
  if (_rewardVideoSecondCheck <= 0) return;
  _secondCheck += engine::Time::unscaledDeltaTime();
  if (_secondCheck <= 1.0f) return;
  --_rewardVideoSecondCheck;
  _secondCheck = 0;
  ShowRewardTime();
}

void UIGameClearBoss::ShowRewardTime() {
  SetClearText(RewardCheckTime, hud::FormatCountdown(_rewardVideoSecondCheck));
  // Label and button are written from the same number, so the button opens in the same call that
  // shows the end of the wait.
  if (auto* b = VideoRewardButton.get()) b->SetInteractable(_rewardVideoSecondCheck <= 0);
}

void UIGameClearBoss::MessageAdEndRewardVideo(MessageSender) {
  auto* ads = AdManager::Instance();
  _rewardVideoSecondCheck = ads ? ads->GetRewardVideoLeftTime() : 0;
  // The part of a second already counted belonged to the old wait, so the new one starts from
  // zero.
  _secondCheck = 0;
  ShowRewardTime();
}

// Stops the tweens of the whole tween system, not just the score count and icons of this screen.
void UIGameClearBoss::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

void UIGameClearBoss::LandIcon(engine::Picture& icon, float delay) {
  auto& tweens = engine::Tweens();
  // A refill can reach an icon that is still landing; the old tweens must go first or they would
  // work against the new ones.
  tweens.Kill(&icon.gameObject());
  icon.gameObject().SetActive(true);
  icon.transform().SetLocalScale({ICON_START_SCALE, ICON_START_SCALE, 1});
  // The icon is active from the start but fully transparent, so nothing shows during the delay.
  // Scale and fade then run together: from double size to normal, from alpha 0 to 1.
  icon.SetColor({1, 1, 1, 0});
  tweens.Scale(&icon.gameObject(), 1.0f, ICON_SECONDS).SetDelay(delay).SetUnscaled();
  tweens.FadeMember(icon, &engine::Picture::color, &engine::Picture::SetColor, 1.0f, ICON_SECONDS)
      .SetDelay(delay)
      .SetUnscaled();
}

void UIGameClearBoss::SetInfo(const std::string& bossName, int clearTime, std::int64_t score, int nextBossID,
                              int shotClearCount, const std::string& rewardName, const std::string& rewardIcon) {
  SetClearText(BossName, bossName);
  _clearTime = clearTime;
  SetClearText(ClearTimeValue, FormatClearTime(clearTime));
  if (auto* icon = ItemIcon.get()) {
    // An empty path hides the picture, so the icon of an earlier fill cannot stay beside the text
    // for no reward.
    icon->gameObject().SetActive(!rewardIcon.empty());
    if (!rewardIcon.empty()) icon->SetSprite(rewardIcon);
  }
  SetClearText(ItemName,
               rewardName.empty() ? TextManager::Instance().TextOr("BossClearNoReward", "No reward") : rewardName);

  // The score counts up from what is shown.
  _targetScore = score;
  // A count still running from an earlier fill would write the same label, so it ends before the
  // new one starts.
  _scoreCount.Kill();
  // The step callback keeps the object's id instead of a pointer and looks the screen up on each
  // step. A step that comes after the object is gone then does nothing.
  const engine::ObjectId self = gameObject().id();
  _scoreCount = engine::Tweens()
                    .Number<std::int64_t>(_currentScore, score, SCORE_COUNT_SECONDS,
                                          [self](std::int64_t v) {
                                            auto* o = engine::Engine::Get().Resolve(self);
                                            auto* me = o ? o->GetComponent<UIGameClearBoss>() : nullptr;
                                            if (!me) return;
                                            // Kept equal to the label, so that a later SetInfo
                                            // counts on from the number on screen.
                                            me->_currentScore = v;
                                            SetClearText(me->ScoreValue, hud::FormatNumber(v));
                                          })
                    .SetEase(engine::EaseType::Linear)
                    .SetUnscaled();

  // The series ends where there is no further stage: the next id is the stage itself (number 100) or one
  // the catalogue does not hold.
  const BossData* stage = CurrentStage();
  const BossData* next = BossDataManager::Instance().GetBossData(nextBossID);
  // When the current stage is unknown, the button depends only on whether the catalogue holds the
  // next id.
  engine::SetActive(NextBossButton, next && !(stage && next->BossID() == stage->BossID()));

  if (auto* icon = StageIcon.get(); icon && stage) icon->SetSprite("Textures/Boss/" + stage->IconName());
  // An unknown stage rates as zero, which hides the stars.
  const int rating = stage ? stage->StarCount(shotClearCount) : 0;
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    auto* star = Stars[i].get();
    if (!star) continue;
    // Each star's delay is the landing time of those before it. A rating of 2 lands star 0 at once
    // and star 1 after 0.3 s, and hides star 2.
    if (static_cast<int>(i) < rating)
      LandIcon(*star, ICON_SECONDS * static_cast<float>(i));
    else
      star->gameObject().SetActive(false);
  }

  const int icons = static_cast<int>(ShotClearIcon.size());
  // All are hidden first, because an earlier fill may have shown more icons than this one will.
  for (auto& ref : ShotClearIcon)
    if (auto* icon = ref.get()) icon->gameObject().SetActive(false);
  // With three icons, a count of 1 gives last = 2, so icons 2, 1 and 0 land after 0, 0.3 and 0.6
  // s. A count of 3 gives last = 0 and lands icon 0 alone. Zero, or a count above the number of
  // icons, shows none.
  if (shotClearCount >= 1 && shotClearCount <= icons) {
    const int last = icons - shotClearCount;  // icons 0..last are shown
    for (int i = last, step = 0; i >= 0; --i, ++step)
      if (auto* icon = ShotClearIcon[static_cast<std::size_t>(i)].get())
        LandIcon(*icon, ICON_SECONDS * static_cast<float>(step));
  }
}

// Counts by the star's own active flag, so the result holds while the screen is hidden and
// includes stars still waiting out their delay.
int UIGameClearBoss::starsShown() const {
  int n = 0;
  for (const auto& ref : Stars)
    if (auto* star = ref.get(); star && star->gameObject().activeSelf()) ++n;
  return n;
}

int UIGameClearBoss::shotClearIconsShown() const {
  int n = 0;
  for (const auto& ref : ShotClearIcon)
    if (auto* icon = ref.get(); icon && icon->gameObject().activeSelf()) ++n;
  return n;
}

bool UIGameClearBoss::nextShown() const {
  auto* next = engine::Engine::Get().Resolve(NextBossButton);
  return next && next->activeSelf();
}

void UIGameClearBoss::OnClickNext() {
  if (buttons) buttons->OnClickNextBoss();
}

void UIGameClearBoss::OnClickAgain() {
  // The stage stays in the hand-over store: the play scene starts it afresh.
  if (buttons) buttons->OnClickRestart();
}

void UIGameClearBoss::OnClickShare() {
  if (buttons) buttons->OnClickShare();
}

void UIGameClearBoss::OnClickBack() {
  if (buttons) buttons->OnClickHome();
}

}  // namespace qb
