#pragma once
// The services hub: the one place where the game reaches the outside services (advert networks, the
// game-services platform, the two analytics services, the browser). It also pays the rewards of rewarded
// videos, paces the interstitial adverts and opens the social links. A process-wide singleton component
// (g_Utile::ins()), kept across scene loads; every service behind it is the backend installed at start-up
// (ServiceBackends.h).
//
// Threads: everything runs on the main thread except one answer, the first analytics service's dependency
// check, which may arrive on a worker thread and only stores the service's handle; the start-up sequence
// polls it once per frame. Every other answer of a backend is handed over to the main thread and handled
// from Update, never inside the call that asked for it.
//
// Nothing here fails towards the caller: outside failures are caught and logged.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "services/GameData.h"
#include "services/ServiceAnswers.h"
#include "services/ServiceSettings.h"
#include "services/backends/AdNetwork.h"
#include "services/backends/AnalyticsServices.h"
#include "services/backends/PlayGames.h"

namespace qb {

class g_Utile : public Single<g_Utile> {
 public:
  // Build settings (ServiceSettings.h), under the names the callers use.
  static constexpr std::string_view BannerViewId = ServiceSettings::BannerViewId;
  static constexpr std::string_view InterstitialId = ServiceSettings::InterstitialId;
  static constexpr std::string_view VideoAdsGameId = ServiceSettings::VideoAdsGameId;
  static constexpr std::string_view AchievementTenSmallFish = ServiceSettings::AchievementTenSmallFish;
  static constexpr std::string_view AchievementTenMediumFish = ServiceSettings::AchievementTenMediumFish;
  static constexpr std::string_view AchievementTenLargeFish = ServiceSettings::AchievementTenLargeFish;
  static constexpr std::string_view AchievementFirstLittleDragon = ServiceSettings::AchievementFirstLittleDragon;
  static constexpr std::string_view AchievementFirstDragon = ServiceSettings::AchievementFirstDragon;
  static constexpr std::string_view LeaderboardBestScore = ServiceSettings::LeaderboardBestScore;
  static constexpr std::string_view LeaderboardBestTurn = ServiceSettings::LeaderboardBestTurn;

  /// Settings-store key of the interstitial opportunities counted so far.
  static constexpr const char* PLAY_COUNT_KEY = "PlayCount_Y";
  static constexpr std::string_view RewardedPlacement = "rewardedVideo";
  static constexpr int DRAGON_BALL_REWARD = 1000;
  /// A first-analytics dependency check that has not answered by then counts as failed.
  static constexpr double DEPENDENCY_CHECK_TIMEOUT_SECONDS = 10.0;

  /// Who receives rewards 3 and 4: a component found again by its object when the video pays, so a
  /// receiver destroyed meanwhile is simply not paid.
  struct RewardReceiver {
    engine::ObjectId object;
    std::function<bool()> pay;  // false when the receiver is gone
    explicit operator bool() const { return static_cast<bool>(pay); }
  };

  /// The text a slot save writes (shared by all instances).
  static inline std::string TempSaveData = "Data Save Start";

  // --- state
  bool StartProjectInit = false;
  /// Which reward the next finished video pays: 1 diamonds, 2 Dragon Balls, 3 the buy window's, 4 the
  /// play controller's. Set by the caller just before ShowRewardedAd; never reset here.
  int _RewardSt = 0;
  /// The current video has paid (cleared when a video starts).
  bool _GetReward = false;
  RewardReceiver _buypopup;
  RewardReceiver _playController;
  /// The cloud slot record in memory: exists from the end of start-up on.
  std::optional<GameData> slot0;
  bool isSaving = false;

  bool bLogin() const { return _bLogin; }
  void SetbLogin(bool value) { _bLogin = value; }

  // --- start-up
  /// Starts the start-up sequence unless it has completed or is running.
  void init();
  bool IsStartUpRunning() const;

  // --- adverts
  void BannerTopSetting();
  void BannerBottomSetting();
  void BannerCreateSetting();
  void Hide_Banner();
  /// An interstitial opportunity: the 1st, 4th, 7th, ... since installation shows one.
  void Start_Interstitial_Ad();
  /// Shows the interstitial if one is loaded.
  void Call_Interstitial();
  /// Starts a rewarded video; a finished one pays the reward of _RewardSt once. The diamond video
  /// (kind 1) keeps its wait (RewardVideoDiamond): while it runs no video starts, and a paid one starts
  /// the wait again.
  void ShowRewardedAd();
  /// Whether a diamond video may start now, and the seconds until it may (0 when it may).
  static bool DiamondVideoReady();
  static int DiamondVideoSecondsLeft();
  template <class Popup>
  void SetPopupInstance(Popup* popup) {
    _buypopup = MakeReceiver(popup, &Popup::OnReward);
  }
  template <class Controller>
  void SetPCInstance(Controller* controller) {
    _playController = MakeReceiver(controller, &Controller::GetReward);
  }

  // --- game services
  void _AddAchievements(std::string_view id);
  void Show_Achievements();
  /// Reported only while signed in.
  void _AddLeaderboardData(std::string_view id, std::int64_t value);
  void Show_Leaderboard_ID(std::string_view id);
  /// A run that ended, kept whole by a platform whose leaderboards keep runs; only while signed in.
  /// `continued`: the same run ended before (it was continued), so it replaces what it reported then.
  void _AddLeaderboardRun(std::int64_t score, std::int64_t turn, ModeType mode, bool continued = false);
  /// Signs in unless signed in already; the answer sets bLogin and is passed to `done` (if any).
  void LoginGPGS(std::function<void(bool)> done = {});
  void LogoutGPGS();
  bool IsAuthenticated() const;
  void OnClick_Save();
  void OnClick_Load();

  // --- analytics (through AnalyticsManager)
  void LogScreen(std::string_view title);
  void Logevent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value);

  // --- social links
  /// Opens a web address in the browser (the options screen's link buttons); failures are logged.
  void OpenWebAddress(std::string_view url) { OpenUrl(std::string(url)); }
  void OnBtnFaceBook();
  void OnBtnTwitter();
  void ShareToTwitter(std::string_view text, std::string_view language);
  void ShareToFacebook() {}
  /// "text" and "lang" query of the share endpoint, each value percent-escaped (UTF-8).
  static std::string TwitterShareUrl(std::string_view text, std::string_view language);
  static std::string UrlEscape(std::string_view text);

  /// "save" + the local time as a signed 64-bit date-time value (UTC ticks with the local-kind bit).
  static std::string NewSlotFileName();

  // --- inspection (tests, state dumps)
  bool HasAnalyticsHandle() const;
  bool AdsReady() const { return _adsReady; }
  int StartUpRuns() const { return _startUpRuns; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // Written by the dependency check's answer on whatever thread it arrives; read by the main thread.
  struct DependencySlot {
    enum State : int { Waiting = 0, Kept = 1, Failed = 2 };
    std::atomic<int> state{Waiting};
    std::mutex mutex;
    IEventAnalytics::AppHandle handle;
  };

  template <class T, class C>
  static RewardReceiver MakeReceiver(T* target, void (C::*method)()) {
    if (!target) return {};
    const engine::ObjectId id = target->gameObject().id();
    return {id, [id, method] {
              engine::GameObject* object = engine::Engine::Get().Resolve(id);
              if (!object || object->isDestroyed()) return false;
              T* receiver = object->template GetComponent<T>();
              if (!receiver) return false;
              (receiver->*method)();
              return true;
            }};
  }

  engine::Sequence All_Init_Page();
  bool DependencyCheckOver() const;
  void InitAds();
  void InitializeGPGS();
  void ReplaceBanner(BannerPosition position);
  void OpenUrl(const std::string& url);
  void OnVideoResult(std::uint64_t video, IVideoAds::ShowResult result);
  void PayReward();
  void VideoEndedUnpaid();
  void OnSlotPicked(IPlayGames::SelectStatus status, const std::string& fileName);
  void OnSlotOpened(IPlayGames::SlotStatus status, const std::string& fileName);
  void OnSlotWritten(IPlayGames::SlotStatus status);
  void OnSlotRead(IPlayGames::SlotStatus status, const std::vector<std::uint8_t>& bytes);
  void SetSlotState(std::string state);

  bool _bLogin = false;
  bool _adsReady = false;
  bool _sessionStarted = false;
  bool _eventAnalyticsReady = false;
  engine::SequenceId _startUp = 0;
  int _startUpRuns = 0;
  std::shared_ptr<DependencySlot> _dependencies;
  double _dependencyGiveUpAt = 0;
  IEventAnalytics::AppHandle _analyticsApp;
  std::shared_ptr<ServiceInbox> _inbox = std::make_shared<ServiceInbox>();

  // The rewarded video in progress.
  std::uint64_t _video = 0;
  std::uint64_t _videosStarted = 0;
  bool _videoAnswered = true;
  double _videoDeadline = 0;
};

}  // namespace qb
