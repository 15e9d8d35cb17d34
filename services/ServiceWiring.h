#pragma once
// What the application connects at start-up, after InstallServiceBackends:
//   - analytics reports (AnalyticsManager) go to the services hub, which forwards events to the analytics
//     services and writes views to the debug log;
//   - the profile's analytics events (UserManager) become events of the active scene's category;
//   - the fishing port's hunger reminders go to PushManager and its achievements to the hub, with the
//     achievement ids of this build.
#include <functional>
#include <string>
#include <string_view>

namespace qb {

struct ServiceWiringOptions {
  /// Recomputes the main screens' food timer, if such a screen is up (the fishing port asks after a new fish).
  std::function<void()> refreshFoodTimer;
};

void WireServices(ServiceWiringOptions options = {});

/// The build's achievement id for the port's setting name ("AchievementTenSmallFish", ...); an unknown
/// name is passed on unchanged (logged).
std::string AchievementIdFor(std::string_view settingName);

/// Back to process start for the services: null backends, nothing wired, shared flags cleared. The
/// singleton components themselves go with the engine and ResetCoreForTests.
void ResetServicesForTests();

}  // namespace qb
