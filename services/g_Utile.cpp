/*
 * Starts the outside services in a fixed order and then serves as the game's single way to
 * adverts, reward videos, sign-in, leaderboards, the cloud slot, analytics and web links. Start-up
 * is a sequence spread over frames, and the flags it sets decide which later calls reach a service
 * and which are only logged. Answers that change game state are wrapped with _inbox, which Update
 * drains, so Update has to run every frame for them to take effect. Calls into the backends are
 * guarded against std::exception, so that a failing service costs its own feature and not the
 * game.
 */
#include "services/g_Utile.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "core/MessageManager.h"
#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "services/RewardVideo.h"
#include "services/ServiceBackends.h"
#include "services/UrlNotice.h"

namespace qb {

namespace {

// Seconds from 0001-01-01 to 1970-01-01 (UTC), and the flag of a local-time date-time value.
constexpr std::int64_t kEpochOffsetSeconds = 62135596800LL;
constexpr std::uint64_t kLocalKindFlag = 0x8000000000000000ULL;

void ShowNotice(std::string text) {
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowNoticePopup(NoticePopup::ButtonType::OK, std::move(text));
}

// Replaces just the first marker, whose length is the 3 below: "+{0}" with "2" becomes "+2". Text
// without a marker comes back unchanged.
std::string ReplaceFirstArgument(std::string text, const std::string& value) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void g_Utile::OnDestroy() { Single<g_Utile>::OnDestroy(); }

// ---- start-up --------------------------------------------------------------------------------------

void g_Utile::init() {
  // All_Init_Page sets this flag in its last step, so from then on init does nothing.
  if (StartProjectInit) return;
  // A second start while the first is still waiting would only start every service twice.
  if (IsStartUpRunning()) return;
  _startUp = StartSequence(All_Init_Page());
}

bool g_Utile::IsStartUpRunning() const {
  // An id of 0 stands for "no start-up begun yet".
  return _startUp != 0 && engine::Engine::Get().sequences().IsRunning(_startUp);
}

bool g_Utile::HasAnalyticsHandle() const { return _analyticsApp != nullptr; }

bool g_Utile::DependencyCheckOver() const {
  // The check is over when there is none, when the slot has left Waiting, or when the deadline has
  // passed. The acquire load pairs with the release stores in All_Init_Page, so whoever sees Kept
  // also sees the handle written before it.
  return !_dependencies || _dependencies->state.load(std::memory_order_acquire) != DependencySlot::Waiting ||
         engine::Time::unscaledTime() >= _dependencyGiveUpAt;
}

engine::Sequence g_Utile::All_Init_Page() {
  // The body gives up control at one place only, the wait for the dependency check; the steps
  // after it run in one go. Sign-in is started but not waited for, so start-up can finish while
  // its answer is still open.
  ++_startUpRuns;
  const ServiceBackends& services = Backends();

  // 1. texts
  TextManager::Instance().Init();

  // 2. the first analytics service checks its dependencies; the answer may come on a worker thread and
  // only fills the slot, which is polled here once per frame.
  auto slot = std::make_shared<DependencySlot>();
  _dependencies = slot;
  try {
    // The callback owns a share of the slot, so an answer that arrives after the wait has given up
    // still writes to live memory. It has no effect on this run, which reads the state once after
    // the wait.
    services.eventAnalytics->CheckAndFixDependencies(
        [slot](IEventAnalytics::DependencyStatus status, IEventAnalytics::AppHandle app) {
          // Available without a handle counts as a failure, because the later steps test the
          // handle.
          if (status == IEventAnalytics::DependencyStatus::Available && app) {
            {
              std::lock_guard<std::mutex> guard(slot->mutex);
              slot->handle = std::move(app);
            }
            // Published only after the handle is stored; the other way round, the main thread
            // could see Kept and copy an empty handle.
            slot->state.store(DependencySlot::Kept, std::memory_order_release);
          } else {
            engine::log::Error("Could not resolve all analytics dependencies: {}", ToName(status));
            slot->state.store(DependencySlot::Failed, std::memory_order_release);
          }
        });
  } catch (const std::exception& e) {
    engine::log::Error("Could not resolve all analytics dependencies: {}", e.what());
    // Without this the slot would stay at Waiting after an exception, and start-up would sit idle
    // until the deadline.
    slot->state.store(DependencySlot::Failed, std::memory_order_release);
  }
  // Measured in unscaled time, so the wait also ends while the game's time scale is 0. It has to
  // be set before the wait below, whose condition reads it.
  _dependencyGiveUpAt = engine::Time::unscaledTime() + DEPENDENCY_CHECK_TIMEOUT_SECONDS;
  // Only trivially destructible captures inside a co_await expression: this compiler destroys such a
  // temporary twice, which an owning capture would not survive.
  co_await engine::WaitUntil([this] { return DependencyCheckOver(); });
  // The wait ends on success, failure or timeout alike, so the state is looked at again here; only
  // Kept provides a handle.
  if (slot->state.load(std::memory_order_acquire) == DependencySlot::Kept) {
    std::lock_guard<std::mutex> guard(slot->mutex);
    _analyticsApp = slot->handle;
  } else {
    // Adverts and sign-in do not depend on analytics: go on without that service.
    engine::log::Warn("Starting the services without the first analytics service");
  }

  // 3.
  if (_analyticsApp) {
    try {
      services.eventAnalytics->SetCollectionEnabled(true);
      services.eventAnalytics->SetUserProperty("sign_up_method", "Google");
      // Set last, so that an exception in either call leaves it false and Logevent keeps its
      // events in the log.
      _eventAnalyticsReady = true;
    } catch (const std::exception& e) {
      engine::log::Error("Analytics could not be started: {}", e.what());
    }
  }

  // 4. the second analytics service (its keys are never logged)
  try {
    const int answer = services.sessionAnalytics->Initialize(
        ServiceSettings::ToastA_Appkey, ServiceSettings::ToastA_COMPANYID, engine::Application::Version());
    if (answer != 0) engine::log::Error("Second analytics service failed to start: code {}", answer);
    services.sessionAnalytics->SessionStart();
    // Reached only if neither call threw. OnApplicationPause and Logevent leave the second service
    // alone while this is false.
    _sessionStarted = true;
  } catch (const std::exception& e) {
    engine::log::Error("Second analytics service failed to start: {}", e.what());
  }

  // 5.
  InitAds();

  // 6.
  try {
    services.videos->Initialize(VideoAdsGameId, false);
  } catch (const std::exception& e) {
    engine::log::Error("----- Init Ads Exception: video network: {}", e.what());
  }

  // 7.
  InitializeGPGS();

  // 8.
  StartProjectInit = true;
  // OnClick_Save and OnClick_Load turn the player away as long as slot0 is empty; from here on
  // they have a record to work with.
  slot0.emplace("New game");
  engine::log::Info("Services started");
}

void g_Utile::InitAds() {
  IAdNetwork& ads = *Backends().ads;
  try {
    ads.Initialize();
    ads.CreateBanner(BannerViewId, BannerPosition::Bottom);
    ads.LoadBanner();
    // The handlers only write to the log and capture nothing, so it does not matter when or on
    // which thread the network calls them.
    IAdNetwork::InterstitialHandlers handlers;
    handlers.loaded = [] { engine::log::Debug("----- Init Ads : interstitial loaded"); };
    handlers.failedToLoad = [](const std::string& message) {
      engine::log::Warn("----- Init Ads : interstitial failed to load: {}", message);
    };
    handlers.opening = [] { engine::log::Debug("----- Init Ads : interstitial opening"); };
    handlers.closed = [] { engine::log::Debug("----- Init Ads : interstitial closed"); };
    handlers.leavingApplication = [] { engine::log::Debug("----- Init Ads : interstitial left the application"); };
    ads.CreateInterstitial(InterstitialId, std::move(handlers));
    ads.LoadInterstitial();
  } catch (const std::exception& e) {
    engine::log::Error("----- Init Ads Exception: {}", e.what());
  }
  // Set after an exception as well: it says that the start was tried, not that adverts exist. That
  // lets ReplaceBanner try again later, while the hide and interstitial calls ask the network what
  // it really has.
  _adsReady = true;
}

void g_Utile::InitializeGPGS() {
  // A failed activation returns before the sign-in, so the flag must already be false at that
  // point.
  _bLogin = false;
  try {
    Backends().playGames->Activate(true);
  } catch (const std::exception& e) {
    engine::log::Error("Game services could not be activated: {}", e.what());
    return;
  }
  LoginGPGS();
}

void g_Utile::OnApplicationPause(bool paused) {
  // A pause during start-up is ignored, as there is no session to end yet. Afterwards each pause
  // ends the session and each return starts one.
  if (!_sessionStarted) return;
  try {
    if (paused)
      Backends().sessionAnalytics->SessionEnd();
    else
      Backends().sessionAnalytics->SessionStart();
  } catch (const std::exception& e) {
    engine::log::Warn("Analytics session report failed: {}", e.what());
  }
}

void g_Utile::Update() {
  // Drained before the deadline test, so a video answer already waiting in the inbox wins over a
  // timeout that falls in the same frame.
  _inbox->Drain();
  ReportFailedUrls();
  if (!_videoAnswered && engine::Time::unscaledTime() >= _videoDeadline) {
    // Set before the clean-up, so a Failed or Skipped that arrives later does not repeat it.
    // _video is left alone, so a late Finished for this video still pays.
    _videoAnswered = true;
    engine::log::Warn("The video network did not answer; the video counts as failed");
    VideoEndedUnpaid();
  }
}

// ---- banners and interstitials ---------------------------------------------------------------------

void g_Utile::ReplaceBanner(BannerPosition position) {
  if (!_adsReady) {
    engine::log::Info("----- Init Ads : no banner at {} before the adverts have started", ToName(position));
    return;
  }
  IAdNetwork& ads = *Backends().ads;
  try {
    // The ad interface handles one banner at a time, so the old one goes before its successor is
    // created at the new position.
    ads.DestroyBanner();
    ads.CreateBanner(BannerViewId, position);
    ads.LoadBanner();
  } catch (const std::exception& e) {
    engine::log::Error("----- Init Ads Exception: banner at {}: {}", ToName(position), e.what());
  }
}

void g_Utile::BannerTopSetting() { ReplaceBanner(BannerPosition::Top); }
void g_Utile::BannerBottomSetting() { ReplaceBanner(BannerPosition::Bottom); }
void g_Utile::BannerCreateSetting() { ReplaceBanner(BannerPosition::Center); }

void g_Utile::Hide_Banner() {
  IAdNetwork& ads = *Backends().ads;
  try {
    // Asking HasBanner as well covers a start that failed before it had created a banner.
    if (!_adsReady || !ads.HasBanner()) {
      engine::log::Info("----- Init Ads : no banner to hide");
      return;
    }
    ads.HideBanner();
  } catch (const std::exception& e) {
    engine::log::Error("----- Init Ads Exception: hiding the banner: {}", e.what());
  }
}

void g_Utile::Start_Interstitial_Ad() {
  auto& settings = engine::Settings();
  std::int64_t count = settings.GetInt(PLAY_COUNT_KEY, 0);
  // A negative count would spoil the remainder test below, since in C++ -5 % 3 is -2 and not 1.
  if (count < 0) {
    engine::log::Warn("{} was stored as {}; counting from 0", PLAY_COUNT_KEY, count);
    count = 0;
  }
  // Shows on the first call and every third one after it: stored counts 0, 3 and 6 give 1, 4 and
  // 7, each with remainder 1, while counts 1 and 2 give remainders 2 and 0.
  if ((count + 1) % 3 == 1) {
    IAdNetwork& ads = *Backends().ads;
    try {
      if (!_adsReady || !ads.HasInterstitial())
        engine::log::Info("----- Init Ads : there is no interstitial to show yet");
      else
        ads.ShowInterstitial();
    } catch (const std::exception& e) {
      engine::log::Error("----- Init Ads Exception: interstitial: {}", e.what());
    }
  }
  // Counted whether or not an advert appeared, so a missed turn is not made up on the next call.
  // The sum is 64-bit and capped at INT_MAX, so it cannot wrap round to a negative number.
  settings.SetInt(PLAY_COUNT_KEY, static_cast<int>(std::min<std::int64_t>(count + 1, INT_MAX)));
}

void g_Utile::Call_Interstitial() {
  IAdNetwork& ads = *Backends().ads;
  try {
    // Unlike Start_Interstitial_Ad, this leaves the play count alone and asks whether the advert
    // has loaded, not merely whether it was created.
    if (_adsReady && ads.IsInterstitialLoaded())
      ads.ShowInterstitial();
    else
      engine::log::Info("Interstitial is not ready yet.");
  } catch (const std::exception& e) {
    engine::log::Error("----- Init Ads Exception: interstitial: {}", e.what());
  }
}

// ---- rewarded videos -------------------------------------------------------------------------------

bool g_Utile::DiamondVideoReady() {
  // Set up afresh on each call, so the answer rests on what Init finds now and not on a limit
  // object kept from earlier.
  RewardVideoDiamond limits;
  limits.Init();
  return limits.IsShowRewardedVideoAd();
}

int g_Utile::DiamondVideoSecondsLeft() {
  RewardVideoDiamond limits;
  limits.Init();
  // 0 means a video may be shown now; a left-over time below zero is also reported as 0.
  return limits.IsShowRewardedVideoAd() ? 0 : std::max(0, limits.GetRewardVideoLeftTime());
}

void g_Utile::ShowRewardedAd() {
  // Only kind 1, the diamonds, has a waiting time; the other kinds go straight to the video.
  if (_RewardSt == 1 && !DiamondVideoReady()) {
    engine::log::Info("No diamond video yet: {} s to wait", DiamondVideoSecondsLeft());
    return;
  }
  _GetReward = false;
  // Each video gets its own number, which its answer carries back. With video 5 running, a late
  // answer for video 4 is told apart and dropped in OnVideoResult.
  const std::uint64_t video = ++_videosStarted;
  _video = video;
  _videoAnswered = false;
  // All the bookkeeping is finished before Show, because a backend may answer inside the call, as
  // NullVideoAds does.
  _videoDeadline = engine::Time::unscaledTime() + kVideoAnswerTimeoutSeconds;
  auto answer = AnswerOnMainThread<IVideoAds::ShowResult>(
      _inbox, [this, video](IVideoAds::ShowResult result) { OnVideoResult(video, result); });
  try {
    Backends().videos->Show(RewardedPlacement, answer);
  } catch (const std::exception& e) {
    engine::log::Error("----- Init Ads Exception: rewarded video: {}", e.what());
    // An exception takes the same path as an ordinary failure, so OnVideoResult does the clean-up
    // in both cases.
    answer(IVideoAds::ShowResult::Failed);
  }
}

void g_Utile::OnVideoResult(std::uint64_t video, IVideoAds::ShowResult result) {
  if (video != _video) {
    engine::log::Info("A result for an earlier video was ignored");
    return;
  }
  // False if Update has already timed this video out or if an earlier result came in. A late
  // failure then only gets logged, whereas Finished is judged by _GetReward alone and can still
  // pay.
  const bool first = !_videoAnswered;
  _videoAnswered = true;
  switch (result) {
    case IVideoAds::ShowResult::Failed:
      engine::log::Info("The ad failed to be shown.");
      if (first) VideoEndedUnpaid();
      break;
    case IVideoAds::ShowResult::Skipped:
      engine::log::Info("The ad was skipped before reaching the end.");
      if (first) VideoEndedUnpaid();
      break;
    case IVideoAds::ShowResult::Finished:
      // Guards against a network that reports Finished twice for the same video; ShowRewardedAd
      // clears the flag for the next one.
      if (_GetReward) {
        engine::log::Info("The video has paid already");
        break;
      }
      // Marked before paying, so a payer that starts another video cannot be paid twice for this one.
      _GetReward = true;
      PayReward();
      break;
  }
}

void g_Utile::VideoEndedUnpaid() {
  // The play screen stops game time while its reward video runs and starts it again only when the
  // reward is paid; a video that pays nothing must not leave the run frozen.
  if (_RewardSt == 4 && engine::Time::timeScale() == 0 && !TimeManager::Instance().IsTimeStop()) {
    TimeManager::Instance().SetTimeScale(1);
    engine::log::Info("Game time runs again: the video paid nothing");
  }
}

void g_Utile::PayReward() {
  // The kind is read at payment and not when the video started, so _RewardSt must keep its value
  // until the result is in.
  switch (_RewardSt) {
    case 1: {
      const int diamonds = engine::Random().Range(1, 4);
      UserManager::Instance().AddDiamond(diamonds);
      std::string text = TextManager::Instance().GetText(TextID::RewardVideoDiamond);
      // Keeps the notice useful when the text is missing: 2 diamonds then read "+2".
      if (text.empty()) text = "+{0}";
      // The wait until the next diamond video starts now (and the screens that show it hear so), before
      // the balance message, whose listeners read the wait again.
      RewardVideoDiamond limits(this);
      limits.Init();
      limits.HandleOnRewarded();
      ShowNotice(ReplaceFirstArgument(std::move(text), std::to_string(diamonds)));
      MessageManager::Instance().Send<MessageID::User_Update_Diamond>(this);
      break;
    }
    case 2: {
      PortInfo* port = PortInfo::ins();
      if (!port) {
        engine::log::Error("No fishing port to pay {} Dragon Balls to", DRAGON_BALL_REWARD);
        break;
      }
      // Changed before the notice is built, because the notice reads the new total back from the
      // port.
      port->SetGamePoint(port->GamePoint() + static_cast<float>(DRAGON_BALL_REWARD));
      ShowNotice("<b>Dragon Ball</b> + " + std::to_string(DRAGON_BALL_REWARD) +
                 "\n<b>Now Dragon Ball</b> :" + PortInfo::GamePointText(port->GamePoint()));
      break;
    }
    case 3:
      // The test for an empty _buypopup comes first, so pay() is called only when something is
      // set; a false from pay() is treated as a window that has gone. The play screen in case 4
      // works the same way.
      if (!_buypopup || !_buypopup.pay()) engine::log::Warn("The buy window that started the video is gone");
      break;
    case 4:
      if (!_playController || !_playController.pay())
        engine::log::Warn("The play screen that started the video is gone");
      break;
    default:
      engine::log::Warn("A video finished with no reward kind set ({})", _RewardSt);
      break;
  }
}

// ---- game services ---------------------------------------------------------------------------------

bool g_Utile::IsAuthenticated() const {
  // An exception reads as "signed out", so LoginGPGS and the score reports can ask without a guard
  // of their own.
  try {
    return Backends().playGames->IsAuthenticated();
  } catch (const std::exception& e) {
    engine::log::Warn("Game services: {}", e.what());
    return false;
  }
}

void g_Utile::LoginGPGS(std::function<void(bool)> done) {
  if (IsAuthenticated()) {
    // Posted instead of called directly, so that `done` does not run inside LoginGPGS; the caller
    // can finish its own work first.
    if (done) _inbox->Post([done] { done(true); });
    return;
  }
  auto answer = AnswerOnMainThread<bool>(_inbox, [this, done](bool succeeded) {
    _bLogin = succeeded;
    engine::log::Info("Sign-in {}", succeeded ? "succeeded" : "failed");
    if (done) done(succeeded);
  });
  try {
    Backends().playGames->Authenticate(answer);
  } catch (const std::exception& e) {
    engine::log::Error("Sign-in failed: {}", e.what());
    // Sends the exception through the normal answer, so _bLogin is updated and `done` hears of the
    // failure.
    answer(false);
  }
}

void g_Utile::LogoutGPGS() {
  try {
    if (IsAuthenticated()) Backends().playGames->SignOut();
  } catch (const std::exception& e) {
    engine::log::Error("Sign-out failed: {}", e.what());
  }
  // Cleared even if signing out threw, so the game treats the player as signed out either way.
  _bLogin = false;
}

void g_Utile::_AddAchievements(std::string_view id) {
  try {
    // The id is copied into the callback because the view may be gone when the answer arrives. The
    // callback skips the inbox, which is fine as long as it only logs and touches no member: it
    // may run on any thread.
    Backends().playGames->ReportProgress(id, 100.0, [name = std::string(id)](bool succeeded) {
      engine::log::Debug("Achievement {} report {}", name, succeeded ? "accepted" : "refused");
    });
  } catch (const std::exception& e) {
    engine::log::Warn("Achievement {} not reported: {}", id, e.what());
  }
}

void g_Utile::Show_Achievements() {
  try {
    Backends().playGames->ShowAchievementsUI();
  } catch (const std::exception& e) {
    engine::log::Warn("Achievements screen: {}", e.what());
  }
}

void g_Utile::_AddLeaderboardData(std::string_view id, std::int64_t value) {
  // Scores are dropped while signed out, not queued; nothing here sends them after a later
  // sign-in.
  if (!IsAuthenticated()) {
    engine::log::Debug("Not signed in; score {} for {} not reported", value, id);
    return;
  }
  try {
    Backends().playGames->ReportScore(id, value, [name = std::string(id), value](bool succeeded) {
      engine::log::Debug("Leaderboard {} score {} {}", name, value, succeeded ? "accepted" : "refused");
    });
  } catch (const std::exception& e) {
    engine::log::Warn("Leaderboard {} score not reported: {}", id, e.what());
  }
}

void g_Utile::_AddLeaderboardRun(std::int64_t score, std::int64_t turn, ModeType mode, bool continued) {
  if (!IsAuthenticated()) {
    engine::log::Debug("Not signed in; run {} / {} not reported", score, turn);
    return;
  }
  try {
    // A platform that does not override ReportRun answers false at once, so "not kept" in the log
    // is the normal outcome there.
    Backends().playGames->ReportRun(score, turn, static_cast<int>(mode), continued, [score, turn](bool succeeded) {
      engine::log::Debug("Run {} / {} {}", score, turn, succeeded ? "kept" : "not kept");
    });
  } catch (const std::exception& e) {
    engine::log::Warn("Run not reported: {}", e.what());
  }
}

void g_Utile::Show_Leaderboard_ID(std::string_view id) {
  try {
    Backends().playGames->ShowLeaderboardUI(id);
  } catch (const std::exception& e) {
    engine::log::Warn("Leaderboard screen: {}", e.what());
  }
}

// ---- cloud slot ------------------------------------------------------------------------------------

void g_Utile::SetSlotState(std::string state) {
  // Needs a filled slot0. The callers in the save and load chain meet this because both click
  // handlers check it before they open the picker.
  slot0->SetState(std::move(state));
  engine::log::Debug("Cloud slot: {}", slot0->State());
}

void g_Utile::OnClick_Save() {
  if (!slot0) {
    engine::log::Warn("Cloud slot not available before the services have started");
    return;
  }
  slot0->SetData(TempSaveData);
  // Save and load share one chain of answers: picker, OnSlotPicked, OnSlotOpened, then
  // OnSlotWritten or OnSlotRead. This flag is what tells them the direction, so it must hold its
  // value until the slot has been opened.
  isSaving = true;
  try {
    Backends().playGames->ShowSelectSavedGameUI(
        {"Select Slot to Save", 2, true, true},
        AnswerOnMainThread<IPlayGames::SelectStatus, const std::string&>(
            _inbox, [this](IPlayGames::SelectStatus s, const std::string& f) { OnSlotPicked(s, f); }));
  } catch (const std::exception& e) {
    engine::log::Error("Error selecting save game: {}", e.what());
  }
}

void g_Utile::OnClick_Load() {
  if (!slot0) {
    engine::log::Warn("Cloud slot not available before the services have started");
    return;
  }
  // Loading offers neither a new slot nor deletion in the picker, as both only make sense when
  // saving. slot0 stays untouched until OnSlotRead has a valid record.
  isSaving = false;
  try {
    Backends().playGames->ShowSelectSavedGameUI(
        {"Select Slot to Load", 2, false, false},
        AnswerOnMainThread<IPlayGames::SelectStatus, const std::string&>(
            _inbox, [this](IPlayGames::SelectStatus s, const std::string& f) { OnSlotPicked(s, f); }));
  } catch (const std::exception& e) {
    engine::log::Error("Error selecting save game: {}", e.what());
  }
}

void g_Utile::OnSlotPicked(IPlayGames::SelectStatus status, const std::string& fileName) {
  // Closing the picker also ends up here; the chain stops and slot0 keeps its state text.
  if (status != IPlayGames::SelectStatus::SavedGameSelected) {
    engine::log::Info("Error selecting save game: {}", ToName(status));
    return;
  }
  std::string name = fileName;
  if (isSaving) {
    // An empty name is how the picker reports that the player chose a new slot, so one is made up
    // here.
    if (name.empty()) name = NewSlotFileName();
    SetSlotState("Saving to " + name);
  } else {
    SetSlotState("Loading from " + name);
  }
  try {
    Backends().playGames->OpenSlot(
        name, AnswerOnMainThread<IPlayGames::SlotStatus, const std::string&>(
                  _inbox, [this](IPlayGames::SlotStatus s, const std::string& f) { OnSlotOpened(s, f); }));
  } catch (const std::exception& e) {
    engine::log::Error("Error opening game: {}", e.what());
  }
}

void g_Utile::OnSlotOpened(IPlayGames::SlotStatus status, const std::string& fileName) {
  if (status != IPlayGames::SlotStatus::Success) {
    engine::log::Warn("Error opening game: {}", ToName(status));
    return;
  }
  try {
    if (isSaving) {
      SetSlotState("Opened, now writing");
      IPlayGames::SlotUpdate update;
      update.playedMilliseconds = slot0->TotalPlayingTime().count();
      update.description = "Saved Game at " + engine::DateTime::Now().ToText();
      // Uses the file name from the answer, not the one asked for. The content is turned into
      // bytes now, so changes to slot0 after this call are not part of the save.
      Backends().playGames->CommitSlot(
          fileName, update, slot0->ToBytes(),
          AnswerOnMainThread<IPlayGames::SlotStatus>(_inbox, [this](IPlayGames::SlotStatus s) { OnSlotWritten(s); }));
    } else {
      SetSlotState("Opened, reading...");
      Backends().playGames->ReadSlot(
          fileName, AnswerOnMainThread<IPlayGames::SlotStatus, const std::vector<std::uint8_t>&>(
                        _inbox, [this](IPlayGames::SlotStatus s, const std::vector<std::uint8_t>& bytes) {
                          OnSlotRead(s, bytes);
                        }));
    }
  } catch (const std::exception& e) {
    engine::log::Error("{} {}", isSaving ? "Error saving game:" : "Error reading game:", e.what());
  }
}

void g_Utile::OnSlotWritten(IPlayGames::SlotStatus status) {
  if (status != IPlayGames::SlotStatus::Success) {
    engine::log::Warn("Error saving game: {}", ToName(status));
    return;
  }
  SetSlotState("Saved!");
}

void g_Utile::OnSlotRead(IPlayGames::SlotStatus status, const std::vector<std::uint8_t>& bytes) {
  if (status != IPlayGames::SlotStatus::Success) {
    engine::log::Warn("Error reading game: {}", ToName(status));
    return;
  }
  // Parsed into a separate record and moved into slot0 only once it proves valid; parsing straight
  // into slot0 would lose the current data on a bad slot.
  GameData record = GameData::FromBytes(bytes);
  if (!record.Parsed()) {
    // The slot held something that is not a game record: keep what we had.
    engine::log::Warn("Error reading game: the slot does not hold a game record");
    return;
  }
  slot0 = std::move(record);
  engine::log::Debug("Cloud slot: {}", slot0->State());
}

std::string g_Utile::NewSlotFileName() {
  const std::int64_t seconds = static_cast<std::int64_t>(engine::DateTime::Now().ToTimeT()) + kEpochOffsetSeconds;
  // Counts in units of 100 ns, 10,000,000 to the second. Present dates give about 6.4e17, well
  // below 2^63, so the top bit is free for the flag.
  const std::uint64_t ticks = static_cast<std::uint64_t>(seconds) * 10000000ULL;
  // The flag is the sign bit, so the signed number is negative and the name contains a minus: Unix
  // time 0 gives 621355968000000000 ticks and the name "save-8602016068854775808".
  return "save" + std::to_string(static_cast<std::int64_t>(ticks | kLocalKindFlag));
}

// ---- analytics -------------------------------------------------------------------------------------

void g_Utile::LogScreen(std::string_view title) { engine::log::Debug("Screen: {}", title); }

void g_Utile::Logevent(std::string_view category, std::string_view action, std::string_view label, std::int64_t value) {
  const ServiceBackends& services = Backends();
  // The two services are independent: a failure or missing start of the first does not keep the
  // event from the second. Only the second receives `value`.
  if (_eventAnalyticsReady) {
    try {
      services.eventAnalytics->LogEvent(category, action, label);
    } catch (const std::exception& e) {
      engine::log::Warn("Analytics event not sent: {}", e.what());
    }
  } else {
    engine::log::Debug("Analytics not started; event '{}' '{}' '{}' kept in the log only", category, action, label);
  }
  if (!_sessionStarted) return;
  try {
    if (!services.sessionAnalytics->Event("event", category, action, label, value))
      engine::log::Warn("Second analytics service refused event '{}' '{}'", category, action);
  } catch (const std::exception& e) {
    engine::log::Warn("Second analytics service: {}", e.what());
  }
}

// ---- social links ----------------------------------------------------------------------------------

std::string g_Utile::UrlEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Room for the worst case, in which every byte grows to three characters.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Plain char may be signed, and a byte from 0x80 up would then be negative and give a wrong
    // index into kHex below.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      // High half first: a space, 0x20, becomes "%20". Text is escaped byte by byte, so the UTF-8
      // letter é, bytes C3 A9, becomes "%C3%A9".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string g_Utile::TwitterShareUrl(std::string_view text, std::string_view language) {
  const std::string_view endpoint = ServiceSettings::SocialShareEndpoint;
  // An endpoint that already has a query is continued with '&'. Without one, text "a b" and
  // language "kor" add "?text=a%20b&lang=kor".
  const char joiner = endpoint.find('?') == std::string_view::npos ? '?' : '&';
  return std::string(endpoint) + joiner + "text=" + UrlEscape(text) + "&lang=" + UrlEscape(language);
}

void g_Utile::OpenUrl(const std::string& url) {
  bool opened = false;
  try {
    opened = Backends().urls->Open(url);
    if (!opened) engine::log::Warn("Could not open {}", url);
  } catch (const std::exception& e) {
    engine::log::Warn("Could not open {}: {}", url, e.what());
  }
  // Outside the try block, so a refusal and an exception both lead to exactly one notice.
  if (!opened) ShowUrlFailedNotice(url);
}

void g_Utile::OnBtnFaceBook() { OpenUrl(std::string(ServiceSettings::SocialPageUrl)); }

void g_Utile::ShareToTwitter(std::string_view text, std::string_view language) {
  OpenUrl(TwitterShareUrl(text, language));
}

// The shared text is itself a web address; escaping turns its ':' and '/' into %3A and %2F, which
// keeps it inside the text parameter.
void g_Utile::OnBtnTwitter() { ShareToTwitter(ServiceSettings::SharedWebAddress, "kor"); }

}  // namespace qb
