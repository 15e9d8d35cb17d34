#pragma once
// Which backend serves each outside service, chosen once at start-up (InstallServiceBackends) and read by
// the facades at every call. Until something is installed every service is a null one (see
// NullBackends.h), so a test or a tool never reaches a browser or a network by accident.
#include <memory>

#include "services/backends/AdNetwork.h"
#include "services/backends/AnalyticsServices.h"
#include "services/backends/Notifications.h"
#include "services/backends/PlayGames.h"
#include "services/backends/Share.h"
#include "services/backends/UrlOpener.h"

namespace qb {

struct ServiceBackends {
  std::shared_ptr<IAdNetwork> ads;
  std::shared_ptr<IVideoAds> videos;
  std::shared_ptr<IPlayGames> playGames;
  std::shared_ptr<IEventAnalytics> eventAnalytics;
  std::shared_ptr<ISessionAnalytics> sessionAnalytics;
  std::shared_ptr<INotifications> notifications;
  std::shared_ptr<IShare> share;
  std::shared_ptr<IUrlOpener> urls;
};

/// Every service null.
ServiceBackends NullServiceBackends();
/// What the desktop game has: the system browser, the notification schedule kept in the data directory
/// (shown by the desktop's notification service with a window, recorded in a headless run), sharing to the
/// pictures folder, the local account with its saved-game slots in a folder and its achievements and
/// leaderboards on this machine (FolderPlayGames), rewarded videos as the game's own interlude
/// (InterludeVideoAds); the other services null (there are no adverts: banners and interstitials do nothing).
ServiceBackends DesktopServiceBackends(bool window = true);

/// Installs the backends; members left empty get the null backend. Main thread.
void InstallServiceBackends(ServiceBackends backends);
/// The installed backends, every member set.
const ServiceBackends& Backends();

}  // namespace qb
