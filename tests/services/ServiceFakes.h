/*
 * Stands in for the outside services with objects that write down what they are asked and answer
 * as their public fields say. A test sets those fields before the call, and reads the recorded
 * lists and counters afterwards. Callbacks that are not answered at once are mostly kept in
 * pending, held or kept, where the test runs them when it wants a late, repeated or missing
 * answer. The fixture holds the same shared objects it installs as backends, so a test steers
 * exactly what the services talk to. A test that installs its own backends replaces these for its
 * duration.
 */
#pragma once
// Recording fakes of the outside services and the fixture of the services suites: a fresh engine, core,
// profile, settings store (in a scratch folder) and service backends per test, a manual wall clock, and a
// main canvas so popups and the loading overlay can appear.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/CoreTemplates.h"
#include "core/CoreTest.h"
#include "core/PopupManager.h"
#include "engine/platform/DateTime.h"
#include "engine/time/Time.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "services/ServiceBackends.h"
#include "services/ServiceWiring.h"
#include "services/backends/NullBackends.h"
#include "services/g_Utile.h"
#include "ui/NoticeWindow.h"

namespace services_test {

/// Whether a fake answers at once (inside the call) or keeps the callback until the test answers.
enum class Answering { AtOnce, Never };

// Banner and interstitial calls share one list, so their order relative to each other can be
// checked. It never runs the interstitial handlers itself; a test plays the network's events
// through them.
struct FakeAdNetwork final : qb::IAdNetwork {
  void Initialize() override { calls.push_back("Initialize"); }
  void CreateBanner(std::string_view unit, qb::BannerPosition position) override {
    // Thrown before anything is recorded, so a failed creation leaves neither a call nor a banner
    // behind.
    if (throwOnBanner) throw std::runtime_error("no fill");
    calls.push_back("CreateBanner " + std::string(qb::ToName(position)) + " " + std::string(unit));
    banner = true;
  }
  void LoadBanner() override { calls.push_back("LoadBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override {
    // Recorded only when there is a banner to remove, so a needless destroy leaves no entry in the
    // list.
    if (banner) calls.push_back("DestroyBanner");
    banner = false;
  }
  bool HasBanner() const override { return banner; }
  void CreateInterstitial(std::string_view unit, InterstitialHandlers h) override {
    calls.push_back("CreateInterstitial " + std::string(unit));
    handlers = std::move(h);
    interstitial = true;
  }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  bool HasInterstitial() const override { return interstitial; }
  bool IsInterstitialLoaded() const override { return interstitialLoaded; }
  // Counts every call without looking at interstitialLoaded or clearing it, so a service that
  // shows twice is seen as 2.
  void ShowInterstitial() override {
    calls.push_back("ShowInterstitial");
    ++interstitialsShown;
  }

  std::vector<std::string> calls;
  InterstitialHandlers handlers;
  bool banner = false;
  bool interstitial = false;
  bool interstitialLoaded = false;
  bool throwOnBanner = false;
  int interstitialsShown = 0;
};

struct FakeVideoAds final : qb::IVideoAds {
  void Initialize(std::string_view gameId, bool testMode) override {
    initialized = std::string(gameId) + (testMode ? " test" : " live");
  }
  bool IsReady(std::string_view) const override { return true; }
  // Never answers by itself. The callback waits for Report, and a test that does not call it plays
  // a silent network.
  void Show(std::string_view placement, ShowCallback done) override {
    placements.emplace_back(placement);
    pending.push_back(std::move(done));
  }
  /// Reports a result for the latest video.
  void Report(ShowResult result) {
    // A fatal failure leaves only this function and the test goes on, but the empty list is not
    // touched.
    ASSERT_FALSE(pending.empty()) << "no video was shown";
    // The callback stays in the list, so calling Report twice answers the same video twice, as a
    // faulty network would.
    pending.back()(result);
  }

  std::string initialized;
  std::vector<std::string> placements;
  std::vector<ShowCallback> pending;
};

// Keeps saved games in memory, so a save can be read back through the same fake. Only sign-in, the
// slot picker and opening a slot obey answering; the other requests with a callback answer inside
// the call.
struct FakePlayGames final : qb::IPlayGames {
  void Activate(bool debugLog) override { activated = debugLog ? "debug" : "quiet"; }
  bool IsAuthenticated() const override { return authenticated; }
  std::string AccountName() const override { return authenticated ? account : std::string{}; }
  void Authenticate(Done done) override {
    ++authentications;
    if (answering == Answering::AtOnce) {
      authenticated = signInSucceeds;
      done(signInSucceeds);
    } else {
      // A held answer reports failure and leaves authenticated as it was. It owns a copy of the
      // callback, so it can run long after this call has returned.
      held.push_back([done] { done(false); });
    }
  }
  void SignOut() override {
    ++signOuts;
    authenticated = false;
  }
  void ReportProgress(std::string_view id, double progress, Done done) override {
    achievements.emplace_back(std::string(id), progress);
    done(true);
  }
  void ShowAchievementsUI() override { screens.push_back("achievements"); }
  void ReportScore(std::string_view id, std::int64_t score, Done done) override {
    scores.emplace_back(std::string(id), score);
    done(true);
  }
  void ShowLeaderboardUI(std::string_view id) override { screens.push_back("leaderboard " + std::string(id)); }
  void ShowSelectSavedGameUI(const SlotPicker& picker, Picked done) override {
    pickers.push_back(picker);
    // Under Never this callback is dropped and not put into held, so running the held answers does
    // not answer the picker.
    if (answering == Answering::AtOnce) done(pickStatus, pickedFile);
  }
  void OpenSlot(std::string_view fileName, Opened done) override {
    opened.emplace_back(fileName);
    if (answering == Answering::AtOnce)
      done(openStatus, std::string(fileName));
    else
      held.push_back([done, f = std::string(fileName)] { done(SlotStatus::TimeoutError, f); });
  }
  void CommitSlot(std::string_view fileName, const SlotUpdate& update, std::vector<std::uint8_t> content,
                  Written done) override {
    // The update is recorded even if the commit is set to fail, but the slot's content changes
    // only on success, so a failed save leaves the earlier one readable.
    updates.push_back(update);
    if (commitStatus == SlotStatus::Success) slots[std::string(fileName)] = std::move(content);
    done(commitStatus);
  }
  void ReadSlot(std::string_view fileName, Read done) override {
    const auto it = slots.find(std::string(fileName));
    if (it == slots.end()) {
      done(SlotStatus::InternalError, {});
      return;
    }
    // onRead works on a copy: it can damage what the reader receives while the stored slot stays
    // intact for the next read.
    std::vector<std::uint8_t> bytes = it->second;
    if (onRead) onRead(bytes);
    done(SlotStatus::Success, bytes);
  }
  void PutSlotText(const std::string& fileName, const std::string& text) {
    slots[fileName] = std::vector<std::uint8_t>(text.begin(), text.end());
  }
  std::string SlotText(const std::string& fileName) const {
    const auto it = slots.find(fileName);
    // A marker instead of empty text, so a slot that was never written can be told from one that
    // was written empty.
    return it == slots.end() ? std::string("<none>") : std::string(it->second.begin(), it->second.end());
  }

  Answering answering = Answering::AtOnce;
  bool authenticated = false;
  bool signInSucceeds = true;
  std::string account = "Player One";
  std::string activated;
  int authentications = 0;
  int signOuts = 0;
  std::vector<std::pair<std::string, double>> achievements;
  std::vector<std::pair<std::string, std::int64_t>> scores;
  std::vector<std::string> screens;
  std::vector<SlotPicker> pickers;
  SelectStatus pickStatus = SelectStatus::SavedGameSelected;
  std::string pickedFile;
  SlotStatus openStatus = SlotStatus::Success;
  std::vector<std::string> opened;
  std::vector<SlotUpdate> updates;
  std::map<std::string, std::vector<std::uint8_t>> slots;
  SlotStatus commitStatus = SlotStatus::Success;
  std::function<void(std::vector<std::uint8_t>&)> onRead;  // what a slot gives back on the way (a bad disk)
  std::vector<std::function<void()>> held;  // answers kept back (Answering::Never)
};

struct FakeEventAnalytics final : qb::IEventAnalytics {
  // Never and OnWorkerThread both just keep the answer. They differ in what the test does next:
  // nothing, or a call to AnswerFromWorker.
  enum class Check { AtOnce, OnWorkerThread, Never, Fails };
  ~FakeEventAnalytics() override {
    // Destroying a thread that is still joinable ends the whole program, so it is joined first.
    if (worker.joinable()) worker.join();
  }
  void CheckAndFixDependencies(DependencyAnswer answer) override {
    ++checks;
    auto app = std::make_shared<const App>(App{"fake"});
    switch (check) {
      case Check::AtOnce:
        answer(DependencyStatus::Available, app);
        break;
      case Check::Fails:
        // A failed check hands over a null app, so the receiver has to look at the status before
        // using it.
        answer(DependencyStatus::UnavailableMissing, nullptr);
        break;
      case Check::Never:
        kept = std::move(answer);
        break;
      case Check::OnWorkerThread:
        kept = std::move(answer);
        break;  // the test starts the thread with AnswerFromWorker
    }
  }
  /// Answers the kept check from a new thread and waits for that thread to finish.
  void AnswerFromWorker() {
    // Without a kept answer this returns before a thread is started. The check must therefore have
    // been requested first, with Never or OnWorkerThread set.
    ASSERT_TRUE(kept);
    worker = std::thread([this] {
      // Written on the worker and read by the test only after the join, so the two threads never
      // touch it at the same time.
      answeredOn = std::this_thread::get_id();
      kept(DependencyStatus::Available, std::make_shared<const App>(App{"fake"}));
    });
    worker.join();
  }
  void SetCollectionEnabled(bool enabled) override { collection = enabled; }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    // Setting a name again overwrites its value, so only the last one can be checked.
    properties[std::string(name)] = std::string(value);
  }
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
    // Joined into one text so a test compares a whole event at once, as in "name|parameter|value".
    events.push_back(std::string(name) + "|" + std::string(parameter) + "|" + std::string(value));
  }

  Check check = Check::AtOnce;
  int checks = 0;
  DependencyAnswer kept;
  std::thread worker;
  std::thread::id answeredOn;
  std::optional<bool> collection;
  std::map<std::string, std::string> properties;
  std::vector<std::string> events;
};

struct FakeSessionAnalytics final : qb::ISessionAnalytics {
  int Initialize(std::string_view key, std::string_view company, std::string_view version) override {
    initialized = std::string(key) + "|" + std::string(company) + "|" + std::string(version);
    // The test picks the code to return. The arguments are recorded whatever that code is.
    return initAnswer;
  }
  void SessionStart() override { sessions.push_back("start"); }
  void SessionEnd() override { sessions.push_back("end"); }
  bool Event(std::string_view type, std::string_view category, std::string_view action, std::string_view label,
             std::int64_t value) override {
    events.push_back(std::string(type) + "|" + std::string(category) + "|" + std::string(action) + "|" +
                     std::string(label) + "|" + std::to_string(value));
    return true;
  }
  std::string initialized;
  int initAnswer = 0;
  std::vector<std::string> sessions;
  std::vector<std::string> events;
};

struct RecordingNotifications final : qb::INotifications {
  // Every request is appended, even for an id already present. Replacing by id is the work of the
  // real schedule, not of this recorder.
  void Schedule(const qb::NotificationRequest& request) override { scheduled.push_back(request); }
  void Cancel(int id) override { cancelled.push_back(id); }
  void CancelAll() override { ++allCancelled; }
  std::vector<qb::NotificationRequest> scheduled;
  std::vector<int> cancelled;
  int allCancelled = 0;
};

// Login and screenshots obey answering, while a shared link is always answered with success at
// once.
struct FakeShare final : qb::IShare {
  void Init() override { ++inits; }
  void Login(Done done) override {
    if (answering == Answering::AtOnce)
      done(loginSucceeds);
    else
      held.push_back(std::move(done));
  }
  void Logout() override { ++logouts; }
  void ShareLink(std::string_view url, Done done) override {
    links.emplace_back(url);
    done(true);
  }
  void ShareScreenshot(const qb::ScreenPicture& picture, Done done) override {
    pictures.push_back(picture);
    if (answering == Answering::AtOnce)
      done(shareSucceeds);
    else
      held.push_back(std::move(done));
  }
  Answering answering = Answering::AtOnce;
  bool loginSucceeds = true;
  bool shareSucceeds = true;
  int inits = 0;
  int logouts = 0;
  std::vector<std::string> links;
  std::vector<qb::ScreenPicture> pictures;
  std::vector<Done> held;
};

struct RecordingUrlOpener final : qb::IUrlOpener {
  bool Open(std::string_view url) override {
    urls.emplace_back(url);
    return true;
  }
  std::vector<std::string> urls;
};

/// Every fake installed, a manual clock, a main canvas with the core's popups.
class ServicesTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Clears what an earlier test left in these process-wide objects before the new backends go
    // in; otherwise a service could start with old state.
    qb::UserManager::ResetForTests();
    qb::AnalyticsManager::ResetForTests();
    qb::ResetServicesForTests();
    clock = std::make_shared<engine::ManualClock>(*engine::DateTime::FromText("2026-03-14 09:30:00"));
    // The manual clock is the time source for as long as this object lives, until TearDown
    // releases it. It stands at 09:30:00 unless a test moves it; running frames does not.
    scopedClock_ = std::make_unique<engine::ScopedClockSource>(clock);
    qb::ServiceBackends b;
    b.ads = ads;
    b.videos = videos;
    b.playGames = games;
    b.eventAnalytics = events;
    b.sessionAnalytics = sessions;
    b.notifications = notifications;
    b.share = share;
    b.urls = urls;
    qb::InstallServiceBackends(b);
    qb::RegisterCoreTemplates();
    qb::ui::RegisterUiTemplates();  // the notice window
    MakeMainCanvas();
  }
  void TearDown() override {
    engine::Engine::Reset();  // the components go before the backends they hold answers from
    // Undoes the set-up in reverse order: services, analytics, profile, and the clock after them.
    qb::ResetServicesForTests();
    qb::AnalyticsManager::ResetForTests();
    qb::UserManager::ResetForTests();
    scopedClock_.reset();
    CoreTest::TearDown();
  }

  qb::g_Utile& hub() { return *qb::g_Utile::ins(); }
  /// The hub after its start-up sequence has run to the end.
  qb::g_Utile& StartedHub() {
    // Start-up is spread over frames, so init() alone is not enough; the run goes on until the hub
    // reports it is done or the limit is reached.
    hub().init();
    EXPECT_TRUE(RunUntil([&] { return hub().StartProjectInit; }, 50));
    // Drops the advert calls made during start-up so a test's list begins with its own. The banner
    // itself and the other fakes' records are kept.
    ads->calls.clear();
    return hub();
  }
  qb::PopupManager& popups() { return *qb::PopupManager::Instance(); }
  /// The text of the newest notice window, or nullopt when none is open.
  std::optional<std::string> NoticeText() {
    // Each notice found overwrites the one before, so the last in the popup list wins. Popups
    // without a notice component are passed over.
    std::optional<std::string> text;
    for (engine::GameObject* popup : popups().OpenPopups())
      if (auto* notice = popup->GetComponent<qb::NoticePopup>()) text = notice->text();
    return text;
  }

  // Google Test builds a new fixture for every test, so each one starts with fresh fakes and their
  // default answers.
  std::shared_ptr<FakeAdNetwork> ads = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<FakeVideoAds> videos = std::make_shared<FakeVideoAds>();
  std::shared_ptr<FakePlayGames> games = std::make_shared<FakePlayGames>();
  std::shared_ptr<FakeEventAnalytics> events = std::make_shared<FakeEventAnalytics>();
  std::shared_ptr<FakeSessionAnalytics> sessions = std::make_shared<FakeSessionAnalytics>();
  std::shared_ptr<RecordingNotifications> notifications = std::make_shared<RecordingNotifications>();
  std::shared_ptr<FakeShare> share = std::make_shared<FakeShare>();
  std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
  std::shared_ptr<engine::ManualClock> clock;

 private:
  std::unique_ptr<engine::ScopedClockSource> scopedClock_;
};

}  // namespace services_test
