#pragma once
// The "port" section of the state dump (registered by the app).
#include <nlohmann/json.hpp>

namespace qb {

/// {"records": [per kind 0..5], "living": [per kind 0..5], "creatures": [{"kind", "look", "level", "alive",
/// "deadline"} in kind and list order], "food": [kinds 0..4], "gamePoint", "fishShow"}.
/// Reads the port in memory once it has loaded, else the stored records, without changing anything.
nlohmann::json PortDumpSection();

}  // namespace qb
