#pragma once
// The "profile" section of the state dump (registered by the app).
#include <nlohmann/json.hpp>

namespace qb {

/// {"diamonds", "badges", "stars", "currentBall", "balls", "itemCounts", "equippedItems", "specialItems",
///  "specialItemsOn", "normalBestScore", "normalBestTurn", "itemBestScore", "itemBestTurn", "bossRecords",
///  "newItemGot" (the main menu's shop button shows its "new" mark)}
nlohmann::json ProfileDumpSection();

}  // namespace qb
