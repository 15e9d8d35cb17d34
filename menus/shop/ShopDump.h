#pragma once
// The "shop" and "buy" sections of the state dump (registered by the app): what the open shop and the open
// buy window show.
#include <nlohmann/json.hpp>

namespace qb {

/// null while the shop is closed; otherwise {"page" (the tab shown), "balls": [{"id", "owned", "selected"}],
/// "items": [{"id", "stock"}], "special": [{"id", "owned", "on"}]}, each as its row shows it ("owned": no
/// price tag, "selected"/"on": the mark is shown, "stock": the text on the stock plate, "x 3").
nlohmann::json ShopDumpSection();

/// null without a buy window; otherwise {"kind" ("item", "ball" or "special"), "name", "count", "price",
/// "currency" ("Diamond", "Badge" or "Star")}.
nlohmann::json BuyDumpSection();

}  // namespace qb
