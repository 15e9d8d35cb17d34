#pragma once
// The "bossSelect" section of the state dump (registered by the app).
#include <nlohmann/json.hpp>

namespace qb {

/// null while neither the boss mode pages nor a stage list is on screen; otherwise
/// {"pages": null or {"page", "series": [{"series", "open" (shown open), "bought", "played", "newMark",
///  "price"}]}, "stages": null or {"series", "tiles": [{"name", "bossID", "locked", "stars", "lastPlayed",
///  "inView"}]}}.
nlohmann::json BossSelectDumpSection();

}  // namespace qb
