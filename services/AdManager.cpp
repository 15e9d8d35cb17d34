/*
 * Shows rewarded videos one at a time, forwards banner and interstitial requests to the services
 * hub, and closes the main menu's banner panel. A video request becomes an entry in _pending, and
 * its outcome comes back through _inbox to be matched by id. Update must run each frame: it drains
 * the inbox and then expires requests the network left unanswered. The object chosen by
 * SetRewardVideo decides whether a video may start and records the reward; without one, videos
 * play with no limits.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Logging.h"
#include "engine/time/Time.h"
#include "services/ServiceBackends.h"
#include "services/g_Utile.h"

namespace qb {

namespace {
g_Utile* Hub() { return g_Utile::ins(); }
}  // namespace

void AdManager::Init() { _init = true; }

void AdManager::CreateBanner() {
  _currentBannerAnchor = BannerPosition::Center;
  if (g_Utile* hub = Hub()) hub->BannerCreateSetting();
}

void AdManager::MoveUpper() {
  _currentBannerAnchor = BannerPosition::Top;
  if (g_Utile* hub = Hub()) hub->BannerTopSetting();
}

// Goes to the top anchor even if MoveLower was called before.
void AdManager::ShowBanner() { MoveUpper(); }

void AdManager::MoveLower() {
  _currentBannerAnchor = BannerPosition::Bottom;
  if (g_Utile* hub = Hub()) hub->BannerBottomSetting();
}

// Leaves _currentBannerAnchor as it was.
void AdManager::HideBanner() {
  if (g_Utile* hub = Hub()) hub->Hide_Banner();
}

void AdManager::SetRewardVideo(RewardType rewardType) {
  if (rewardType == RewardType::Item)
    _rewardVideoInfo = std::make_unique<RewardVideoItem>(this);
  else
    _rewardVideoInfo = std::make_unique<RewardVideoDiamond>(this);
  _rewardVideoInfo->Init();
}

void AdManager::LoadRewardedVideo() {
  // The network preloads its videos by itself; only note whether one is there.
  try {
    _readyVideo = Backends().videos->IsReady(g_Utile::RewardedPlacement);
  } catch (const std::exception& e) {
    engine::log::Warn("Video network: {}", e.what());
    _readyVideo = false;
  }
}

// The limits are read from the settings store again at every question: a video paid elsewhere (the hub's
// diamond video) has moved them since SetRewardVideo.
int AdManager::GetRewardVideoLeftCount() {
  if (!_rewardVideoInfo) return 0;
  _rewardVideoInfo->Init();
  return _rewardVideoInfo->GetRewardVideoLeftCount();
}

// With 45 seconds to wait it returns 45; with -30 it returns 0.
int AdManager::GetRewardVideoLeftTime() {
  if (!_rewardVideoInfo) return 0;
  _rewardVideoInfo->Init();
  // The limits answer how far the wait is past, as a negative number (of the whole clock when no video was
  // ever paid); a wait that is over is none.
  return std::max(0, _rewardVideoInfo->GetRewardVideoLeftTime());
}

void AdManager::ShowRewardedVideoAd(OnRewarded onRewarded) {
  const double now = engine::Time::unscaledTime();
  if (_pending.Count() > 0) {
    engine::log::Info("A rewarded video is already showing");
    // The refused request gets its own id, so the running video's id and _onRewarded stay
    // untouched. Posting the answer keeps the callback from running inside this call.
    const auto refused = _pending.Open(std::move(onRewarded), now, 0, std::make_tuple(false));
    _inbox->Post([this, refused] { _pending.Answer(refused, false); });
    return;
  }
  _onRewarded = onRewarded;
  const auto id = _pending.Open(
      [this](bool watched) {
        // Moved out and cleared before the call, so a callback that starts another video does not
        // have its new _onRewarded wiped afterwards.
        OnRewarded callback = std::move(_onRewarded);
        _onRewarded = nullptr;
        if (callback) callback(watched);
      },
      now, kVideoAnswerTimeoutSeconds, std::make_tuple(false));
  if (_rewardVideoInfo) _rewardVideoInfo->Init();
  if (_rewardVideoInfo && !_rewardVideoInfo->IsShowRewardedVideoAd()) {
    engine::log::Info("No rewarded video yet: {} s to wait, {} left", _rewardVideoInfo->GetRewardVideoLeftTime(),
                      _rewardVideoInfo->GetRewardVideoLeftCount());
    _inbox->Post([this, id] { _pending.Answer(id, false); });
    return;
  }
  if (_rewardVideoInfo) _rewardVideoInfo->HandleRewardedVideoAdOpened();
  // The answer carries the id of this request, so a result can't settle a later one.
  auto answer = AnswerOnMainThread<IVideoAds::ShowResult>(
      _inbox, [this, id](IVideoAds::ShowResult result) { OnVideoResult(id, result); });
  try {
    Backends().videos->Show(g_Utile::RewardedPlacement, answer);
  } catch (const std::exception& e) {
    engine::log::Error("Rewarded video: {}", e.what());
    // A throw takes the same route as a reported failure. If the network had already answered
    // before throwing, OnVideoResult ignores the second result.
    answer(IVideoAds::ShowResult::Failed);
  }
}

void AdManager::OnVideoResult(PendingAnswers<bool>::Id id, IVideoAds::ShowResult result) {
  // Without this test, a Finished result arriving after the timeout would record a reward although
  // the caller was already told false.
  if (!_pending.IsWaiting(id)) {
    engine::log::Info("A late or repeated video result ({}) was ignored", ToName(result));
    return;
  }
  const bool watched = result == IVideoAds::ShowResult::Finished;
  if (!watched) engine::log::Info("The rewarded video ended without a reward: {}", ToName(result));
  // The reward is recorded before the answer, so a callback that asks for the counters sees them
  // updated.
  if (watched && _rewardVideoInfo) _rewardVideoInfo->HandleOnRewarded();
  _pending.Answer(id, watched);
}

void AdManager::ShowInterstitial(OnCloseInterstitial closeInterstitial) {
  _closeInterstitial = std::move(closeInterstitial);
  if (g_Utile* hub = Hub()) hub->Call_Interstitial();
  // Posted with or without a hub, so a caller that continues from the callback is not left
  // waiting.
  _inbox->Post([this] {
    OnCloseInterstitial callback = std::move(_closeInterstitial);
    _closeInterstitial = nullptr;
    if (callback) callback();
  });
}

void AdManager::Update() {
  // Drained before expiring, so a result already in the inbox still counts when its time runs out
  // in this frame.
  _inbox->Drain();
  if (_pending.Expire(engine::Time::unscaledTime()) > 0)
    engine::log::Warn("The video network did not answer; the video counts as not watched");
}

// ---- MyBanner --------------------------------------------------------------------------------------

engine::GameObject* MyBanner::PanelObject() const {
  // Only an unset Panel falls back to the own object; one that was set but is gone gives nullptr,
  // and both callers then do nothing.
  if (!Panel.valid()) return &gameObject();
  engine::GameObject* panel = engine::Engine::Get().Resolve(Panel);
  return panel && !panel->isDestroyed() ? panel : nullptr;
}

void MyBanner::OnClick_XButton() {
  engine::GameObject* panel = PanelObject();
  if (_closed || !panel || !panel->activeInHierarchy()) return;
  // Set before the panel is hidden, so a repeated call returns at the test above.
  _closed = true;
  panel->SetActive(false);
  if (g_Utile* hub = g_Utile::ins()) hub->Call_Interstitial();
}

void MyBanner::Update() {
  engine::GameObject* panel = PanelObject();
  if (!panel || !panel->activeInHierarchy()) return;
  if (engine::Input::Global().GetKeyDown(engine::Key::Back)) OnClick_XButton();
}

}  // namespace qb
