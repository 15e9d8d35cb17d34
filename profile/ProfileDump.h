#pragma once
// The "profile" section of the state dump (registered by the app).
#include <nlohmann/json.hpp>

namespace qb {

/// {"diamonds", "badges", "stars", "currentBall", "balls", "itemCounts", "equippedItems", "specialItems",
///  "specialItemsOn", "normalBestScore", "normalBestTurn", "itemBestScore", "itemBestTurn", "bossRecords"}
nlohmann::json ProfileDumpSection();

}  // namespace qb
