#pragma once
// The older advert facade several screens use: banner position (forwarded to the services hub) and the
// rewarded videos of the shop and the boss-clear screen with their waiting-time rules (RewardVideo.h).
// A process-wide singleton component (AdManager::Instance()).
//
// After SetRewardVideo(kind) the two counters answer for that kind; before it they answer 0.
// ShowRewardedVideoAd(onRewarded) always ends with onRewarded(watched) exactly once, on a later frame:
// false when the kind's limits say "not yet", when the video network fails, skips or does not answer in
// time; true when the video was watched to the end, after the kind's limits have recorded the reward (and
// published Ad_End_RewardVideo). Main thread.
#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "services/RewardVideo.h"
#include "services/ServiceAnswers.h"
#include "services/backends/AdNetwork.h"

namespace qb {

class AdManager : public Singleton<AdManager> {
 public:
  enum class RewardType : int { Diamond = 0, Item = 1 };
  using OnRewarded = std::function<void(bool watched)>;
  using OnCloseInterstitial = std::function<void()>;

  void Init();
  void CreateBanner();
  void MoveUpper();
  void ShowBanner();
  void MoveLower();
  void HideBanner();

  void SetRewardVideo(RewardType rewardType);
  void LoadRewardedVideo();
  void ShowRewardedVideoAd(OnRewarded onRewarded);
  /// Asks the hub for the interstitial (if loaded); `closeInterstitial` runs on the next frame.
  void ShowInterstitial(OnCloseInterstitial closeInterstitial);
  int GetRewardVideoLeftCount();
  int GetRewardVideoLeftTime();

  /// The limits of the kind chosen last (nullptr before SetRewardVideo).
  RewardVideoBase* RewardVideoInfo() const { return _rewardVideoInfo.get(); }
  bool IsShowingVideo() const { return _pending.Count() > 0; }

  void Update() override;

  // Video bookkeeping.
  bool _init = false;
  bool _isVideoLoading = false;
  bool _showReady = false;
  bool _readyVideo = false;
  bool _showInterstitial = false;
  bool _checkReplay = false;
  BannerPosition _currentBannerAnchor = BannerPosition::Bottom;

 private:
  void OnVideoResult(PendingAnswers<bool>::Id id, IVideoAds::ShowResult result);

  OnRewarded _onRewarded;
  OnCloseInterstitial _closeInterstitial;
  std::unique_ptr<RewardVideoBase> _rewardVideoInfo;
  PendingAnswers<bool> _pending;
  std::shared_ptr<ServiceInbox> _inbox = std::make_shared<ServiceInbox>();
};

/// Close button of the main menu's promotional banner panel: hides the panel and asks the hub for the
/// interstitial if one is loaded; the back key does the same while the panel is shown. At most one
/// interstitial per panel.
class MyBanner : public engine::Component {
 public:
  /// The panel to hide; its own object when unset.
  engine::ObjectId Panel;

  void OnClick_XButton();
  void Update() override;

 private:
  engine::GameObject* PanelObject() const;
  bool _closed = false;
};

}  // namespace qb
