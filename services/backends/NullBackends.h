#pragma once
// Backends for a build without the outside services. Each one does nothing, and where the game waits for
// an answer it answers at once with a failure (signed out, nothing shared, no video), so no screen is left
// waiting. The first analytics service reports its dependencies available, so the services hub finishes
// its start-up; its events then go nowhere.
#include <map>
#include <vector>

#include "services/backends/AdNetwork.h"
#include "services/backends/AnalyticsServices.h"
#include "services/backends/Notifications.h"
#include "services/backends/PlayGames.h"
#include "services/backends/Share.h"
#include "services/backends/UrlOpener.h"

namespace qb {

class NullAdNetwork final : public IAdNetwork {
 public:
  void Initialize() override {}
  void CreateBanner(std::string_view, BannerPosition) override { _banner = true; }
  void LoadBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override { _banner = false; }
  bool HasBanner() const override { return _banner; }
  void CreateInterstitial(std::string_view, InterstitialHandlers) override { _interstitial = true; }
  void LoadInterstitial() override {}
  bool HasInterstitial() const override { return _interstitial; }
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}

 private:
  bool _banner = false;
  bool _interstitial = false;
};

class NullVideoAds final : public IVideoAds {
 public:
  void Initialize(std::string_view, bool) override {}
  bool IsReady(std::string_view) const override { return false; }
  void Show(std::string_view, ShowCallback done) override {
    if (done) done(ShowResult::Failed);
  }
};

class NullPlayGames final : public IPlayGames {
 public:
  void Activate(bool) override {}
  bool IsAuthenticated() const override { return false; }
  std::string AccountName() const override { return {}; }
  void Authenticate(Done done) override {
    if (done) done(false);
  }
  void SignOut() override {}
  bool HasListScreens() const override { return false; }
  void ReportProgress(std::string_view, double, Done done) override {
    if (done) done(false);
  }
  void ShowAchievementsUI() override {}
  void ReportScore(std::string_view, std::int64_t, Done done) override {
    if (done) done(false);
  }
  void ShowLeaderboardUI(std::string_view) override {}
  void ShowSelectSavedGameUI(const SlotPicker&, Picked done) override {
    if (done) done(SelectStatus::AuthenticationError, {});
  }
  void OpenSlot(std::string_view fileName, Opened done) override {
    if (done) done(SlotStatus::AuthenticationError, std::string(fileName));
  }
  void CommitSlot(std::string_view, const SlotUpdate&, std::vector<std::uint8_t>, Written done) override {
    if (done) done(SlotStatus::AuthenticationError);
  }
  void ReadSlot(std::string_view, Read done) override {
    if (done) done(SlotStatus::AuthenticationError, {});
  }
};

class NullEventAnalytics final : public IEventAnalytics {
 public:
  void CheckAndFixDependencies(DependencyAnswer answer) override;
  void SetCollectionEnabled(bool) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogEvent(std::string_view, std::string_view, std::string_view) override {}
};

class NullSessionAnalytics final : public ISessionAnalytics {
 public:
  int Initialize(std::string_view, std::string_view, std::string_view) override { return 0; }
  void SessionStart() override {}
  void SessionEnd() override {}
  bool Event(std::string_view, std::string_view, std::string_view, std::string_view, std::int64_t) override {
    return true;
  }
};

class NullNotifications final : public INotifications {
 public:
  void Schedule(const NotificationRequest&) override {}
  void Cancel(int) override {}
  void CancelAll() override {}
};

/// The pending notifications kept in memory, one per id, as the device's service keeps them. Nothing is
/// shown; the desktop's own notification service can sit behind the same interface.
class LocalNotificationSchedule final : public INotifications {
 public:
  void Schedule(const NotificationRequest& request) override { _pending[request.id] = request; }
  void Cancel(int id) override { _pending.erase(id); }
  void CancelAll() override { _pending.clear(); }
  /// The pending notifications by id.
  std::vector<NotificationRequest> Pending() const;

 private:
  std::map<int, NotificationRequest> _pending;
};

class NullShare final : public IShare {
 public:
  void Init() override {}
  void Login(Done done) override {
    if (done) done(false);
  }
  void Logout() override {}
  void ShareLink(std::string_view, Done done) override {
    if (done) done(false);
  }
  void ShareScreenshot(const ScreenPicture&, Done done) override {
    if (done) done(false);
  }
};

/// Opens nothing (logged), for runs that must not start a browser.
class NullUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace qb
