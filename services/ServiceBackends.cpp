/*
 * Holds the one set of backends that the facades read and keeps every member of it filled. The
 * null set, the desktop set and a caller's own set all pass through Filled, so callers can use a
 * member without a null check. Installing replaces the whole set; nothing is merged from the
 * earlier one.
 */
#include "services/ServiceBackends.h"

#include "services/backends/DesktopNotifications.h"
#include "services/backends/FolderPlayGames.h"
#include "services/backends/InterludeVideoAds.h"
#include "services/backends/LocalFileAnalytics.h"
#include "services/backends/NullBackends.h"
#include "services/backends/PicturesFolderShare.h"

namespace qb {

namespace {

template <class T, class Null>
void FillIfEmpty(std::shared_ptr<T>& member) {
  if (!member) member = std::make_shared<Null>();
}

// A member added to ServiceBackends needs a line here, or it can reach the facades as a null
// pointer.
ServiceBackends Filled(ServiceBackends b) {
  FillIfEmpty<IAdNetwork, NullAdNetwork>(b.ads);
  FillIfEmpty<IVideoAds, NullVideoAds>(b.videos);
  FillIfEmpty<IPlayGames, NullPlayGames>(b.playGames);
  FillIfEmpty<IEventAnalytics, NullEventAnalytics>(b.eventAnalytics);
  FillIfEmpty<ISessionAnalytics, NullSessionAnalytics>(b.sessionAnalytics);
  FillIfEmpty<INotifications, NullNotifications>(b.notifications);
  FillIfEmpty<IShare, NullShare>(b.share);
  FillIfEmpty<IUrlOpener, NullUrlOpener>(b.urls);
  return b;
}

// Filled on first use, so Backends() works before anything is installed.
ServiceBackends& Slot() {
  static ServiceBackends backends = Filled({});
  return backends;
}

}  // namespace

ServiceBackends NullServiceBackends() { return Filled({}); }

ServiceBackends DesktopServiceBackends(bool window) {
  ServiceBackends b;
  std::shared_ptr<INotificationPresenter> presenter;
  if (window) {
    b.urls = std::make_shared<SystemUrlOpener>();
    presenter = std::make_shared<DesktopNotificationPresenter>();
  } else {
    b.urls = std::make_shared<RecordingUrlOpener>();
    presenter = std::make_shared<RecordingNotificationPresenter>();
  }
  b.notifications = std::make_shared<DesktopNotifications>(std::move(presenter));
  b.share = std::make_shared<PicturesFolderShare>();
  b.sessionAnalytics = std::make_shared<LocalFileAnalytics>();
  b.playGames = std::make_shared<FolderPlayGames>();  // local files only: also for headless runs
  b.videos = std::make_shared<InterludeVideoAds>();   // the game's own interlude; no network
  // `ads` and `eventAnalytics` were not set above and get their null backends here.
  return Filled(std::move(b));
}

void InstallServiceBackends(ServiceBackends backends) { Slot() = Filled(std::move(backends)); }

// The reference follows later installs; copy the shared_ptr to keep one backend alive across them.
const ServiceBackends& Backends() { return Slot(); }

}  // namespace qb
