#pragma once
// Templates of the item shop, the buy window and the diamond wallet, registered in the current engine's prefab registry
// (each only when its path is still free, so a screen may bring its own look). Call it again after every
// Engine::Reset, as the application does when it registers its content.
//
//   "Prefabs/Popups/ItemShopPopup"        the item shop (see ShopLook.h for its parts)
//   "Prefabs/Popups/BuyPopup"             BuyPopup (see BuyPopup.h for its parts)
//   "Prefabs/Popups/DiamondShopPopup"     DiamondShopPopup (see DiamondShopPopup.h)
//   "Prefabs/UI/DiamondCounter"           the diamond counter pill (CreateDiamondCounter)
//   "Prefabs/Shop/RandomItemDirection"    the prize reveal with its controller (BuildRandomItemDirection)
//   "Prefabs/Shop/ShopVideoItemReward"    the shop's video reward button (BuildShopVideoItemReward)
#include <string_view>

namespace engine {
class GameObject;
}

namespace qb {

inline constexpr std::string_view kDiamondCounterTemplate = "Prefabs/UI/DiamondCounter";
inline constexpr std::string_view kRandomItemDirectionTemplate = "Prefabs/Shop/RandomItemDirection";
inline constexpr std::string_view kShopVideoItemRewardTemplate = "Prefabs/Shop/ShopVideoItemReward";

void RegisterShopAndWalletTemplates();

/// Builds a buy window under `parent` (the template's builder).
engine::GameObject* BuildBuyPopup(engine::GameObject* parent);

}  // namespace qb
