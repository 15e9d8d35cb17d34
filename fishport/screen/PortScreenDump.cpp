/*
 * Adds the state of the open port screen and the pending reminders to the JSON that
 * PortDumpSection returns. It reads the live manager and the notification backend and changes
 * neither.
 */
#include "fishport/screen/PortScreenDump.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "fishport/PortDump.h"
#include "fishport/PortInfo.h"
#include "fishport/screen/FishingPortManager.h"
#include "services/ServiceBackends.h"
#include "services/backends/NullBackends.h"

namespace qb {

nlohmann::json PortScreenDumpSection() {
  nlohmann::json j = PortDumpSection();
  nlohmann::json screen = nullptr;
  if (FishingPortManager* pm = FishingPortManager::ins()) {
    static constexpr const char* kTabs[3] = {"port", "fish", "dragons"};
    // ShownTab indexes kTabs directly, so it has to stay within 0..2. "tank" counts the direct
    // children of FishGrub, or 0 when that object is not live.
    screen = {{"tab", kTabs[pm->ShownTab()]},
              {"foodPanel", pm->FoodUiB},
              {"foodShop", pm->FoodShopUiOpen},
              {"revival", pm->RevivalOpen},
              {"dragonRows", PortInfo::HasInstance() ? PortInfo::ins()->DLU_Button.size() : 0},
              {"tank", engine::Live(pm->FishGrub) ? engine::Live(pm->FishGrub)->children().size() : 0}};
  }
  j["screen"] = std::move(screen);
  nlohmann::json reminders = nlohmann::json::array();
  // Only this backend type can list its reminders; with another one the cast gives null and the
  // array stays empty.
  if (const auto* schedule = dynamic_cast<const LocalNotificationSchedule*>(Backends().notifications.get()))
    for (const auto& r : schedule->Pending())
      reminders.push_back({{"id", r.id}, {"title", r.title}, {"text", r.text}, {"fireAt", r.fireAt.ToText()}});
  j["reminders"] = std::move(reminders);
  return j;
}

}  // namespace qb
