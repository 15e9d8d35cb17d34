#pragma once
// The state dump's "port" section as the app registers it: the records (PortDumpSection), the port screen
// when it is open ("screen": {"tab": "port"|"fish"|"dragons", "foodPanel", "foodShop", "revival",
// "dragonRows"}, else null) and the pending hunger reminders ("reminders": [{"id", "title", "text",
// "fireAt"}], those the desktop keeps).
#include <nlohmann/json.hpp>

namespace qb {

nlohmann::json PortScreenDumpSection();

}  // namespace qb
