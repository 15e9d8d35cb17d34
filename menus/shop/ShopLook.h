#pragma once
// How the item shop looks: the popup template and the rows of its lists.
//
//   ItemShopPopup                              ShopUIController
//     Dim
//     Window/Header/Title                      "Shop"
//     Window/ShopBackButton                    ShopBackButton
//     Window/DiamondInfo/DiamondCounter        the wallet (pulses on Diamond_Effect)
//     Window/Tabs/Tab_0..Tab_2                 ShopTapButton: items, balls, special items
//     Window/Pages/ItemPage/ItemScrollView/Content/<ItemA..ItemD>, .../Content/VideoRow/ShopVideoItemReward
//     Window/Pages/BallPage/BallScrollView/Content/<Character_001..Character_010>
//     Window/Pages/SpecialPage/{GuideButton, BrickButton}
//     RandomBox                                the reveal of the video's prize (over everything)
// Rows are named after the id of what they sell, so a script can press them by path.
#include <string>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {
class GameObject;
}

namespace qb {

class UICharacterBox;
class UIItemBox;

namespace shop {

inline constexpr std::string_view BUTTON_FOLDER = "Textures/Buttons/";
/// Room below the last row of a list.
inline constexpr float LIST_BOTTOM_MARGIN = 30;

/// Keys of the shop's own texts in the text tables.
namespace text {
inline constexpr const char* Title = "MainButton04";
inline constexpr const char* TabItems = "ShopTabItem";
inline constexpr const char* TabBalls = "ShopTabBall";
inline constexpr const char* TabSpecial = "ShopTabSpecial";
inline constexpr const char* BallHint = "ShopBallHint";
inline constexpr const char* BallInUse = "ShopBallInUse";
inline constexpr const char* BallOwned = "ShopBallOwned";
inline constexpr const char* VideoTitle = "ShopVideoTitle";
inline constexpr const char* VideoText = "ShopVideoText";
inline constexpr const char* SpecialHint = "ShopSpecialHint";
inline constexpr const char* SpecialOn = "ShopSpecialOn";
inline constexpr const char* SpecialOff = "ShopSpecialOff";
}  // namespace text

/// A ball's row `size` under a list's content, its centre `pos` from the content's top edge.
UICharacterBox* BuildCharacterBox(engine::GameObject* content, std::string name, engine::Vec2 size, engine::Vec2 pos);
/// An item's row, placed the same way.
UIItemBox* BuildItemBox(engine::GameObject* content, std::string name, engine::Vec2 size, engine::Vec2 pos);

}  // namespace shop

/// Builds the shop under `parent` (the template's builder).
engine::GameObject* BuildItemShopPopup(engine::GameObject* parent);

}  // namespace qb
