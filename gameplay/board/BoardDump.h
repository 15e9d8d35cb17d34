#pragma once
// The "board" section of the state dump (registered by the app).
#include <nlohmann/json.hpp>

namespace qb {

/// {"currentLine": int, "bricks": [{"number", "row", "type", "hp", "maxHp", "x", "y", "sideRemoved"}]}
/// with x, y the brick's world position; null when no board is running.
nlohmann::json BoardDumpSection();

}  // namespace qb
