/*
 * Connects analytics, the profile and the fishing port to the services through callbacks. The hub
 * and the push manager are looked up at each call, so wiring can come before they exist, and a
 * report made while its target is absent is dropped. ResetServicesForTests puts empty hooks and
 * null backends back.
 */
#include "services/ServiceWiring.h"

#include <memory>
#include <utility>

#include "engine/platform/Logging.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"
#include "services/PushManager.h"
#include "services/RecordScreens.h"
#include "services/RewardInterlude.h"
#include "services/SNSManager.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"
#include "services/g_Utile.h"

namespace qb {

namespace {

class HubAnalyticsTransport final : public AnalyticsTransport {
 public:
  void LogScreen(std::string_view sceneName) override {
    if (g_Utile* hub = g_Utile::ins()) hub->LogScreen(sceneName);
  }
  void Logevent(std::string_view category, std::string_view action, std::string_view label,
                std::int64_t value) override {
    if (g_Utile* hub = g_Utile::ins()) hub->Logevent(category, action, label, value);
  }
};

}  // namespace

std::string AchievementIdFor(std::string_view settingName) {
  struct Entry {
    std::string_view name;
    std::string_view id;
  };
  // Names are compared exactly, including case. An achievement without a row here is reported
  // under its setting name instead of the build's id.
  static constexpr Entry kAchievements[] = {
      {"AchievementTenSmallFish", ServiceSettings::AchievementTenSmallFish},
      {"AchievementTenMediumFish", ServiceSettings::AchievementTenMediumFish},
      {"AchievementTenLargeFish", ServiceSettings::AchievementTenLargeFish},
      {"AchievementFirstLittleDragon", ServiceSettings::AchievementFirstLittleDragon},
      {"AchievementFirstDragon", ServiceSettings::AchievementFirstDragon},
  };
  for (const Entry& e : kAchievements)
    if (e.name == settingName) return std::string(e.id);
  engine::log::Warn("No achievement id for '{}'; reporting the name itself", settingName);
  return std::string(settingName);
}

void WireServices(ServiceWiringOptions options) {
  AnalyticsManager::Instance().SetTransport(std::make_shared<HubAnalyticsTransport>());
  // Profile events go through AnalyticsManager rather than straight to the hub, so they use the
  // transport set above.
  UserManager::SetAnalyticsSink(
      [](const std::string& event, const std::string& label) { AnalyticsManager::Instance().SendEvent(event, label); });
  PortInfo::Services port;
  port.scheduleReminder = [](int id, const std::string& title, const std::string& text, int delayMinutes) {
    if (PushManager* push = PushManager::ins()) push->Push(id, title, text, delayMinutes);
  };
  // The port knows only setting names; the build's id is looked up at the moment of unlocking.
  port.unlockAchievement = [](const std::string& achievement) {
    if (g_Utile* hub = g_Utile::ins()) hub->_AddAchievements(AchievementIdFor(achievement));
  };
  port.refreshFoodTimer = std::move(options.refreshFoodTimer);
  PortInfo::SetServices(std::move(port));
}

void ResetServicesForTests() {
  // The empty set is filled on installation, so the facades find null backends here, not null
  // pointers.
  InstallServiceBackends({});
  RecordScreens::SetOpener({});
  SetNextInterludePage(0);
  PortInfo::SetServices({});
  UserManager::SetAnalyticsSink({});
  AnalyticsManager::Instance().SetTransport(nullptr);
  // This flag is static and does not go away with an SNSManager instance, so a sign-in in one test
  // would otherwise show in the next.
  SNSManager::_isAuntificated = false;
  g_Utile::TempSaveData = "Data Save Start";
}

}  // namespace qb
