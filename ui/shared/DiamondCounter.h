#pragma once
// The diamond counter that menus and the play screen place on their "DiamondInfo" anchors: a compact pill
// with the diamond symbol (it pulses on Diamond_Effect), the balance (MyDiamondInfo) and a small plus
// button. Tapping the pill or the plus opens the diamond wallet window.
//
//   DiamondCounter                 MyDiamondInfo, a Button (OnClickDiamond)
//     Back                         the pill
//     Symbol                       DiamonEffect
//     Count                        the number
//     PlusButton                   DiamondButton
namespace engine {
class GameObject;
}

namespace qb {

/// The pill's size in canvas units; it sits at the centre of `parent`.
inline constexpr float kDiamondCounterWidth = 300;
inline constexpr float kDiamondCounterHeight = 92;

/// Builds the counter under `parent` and returns its root "DiamondCounter".
engine::GameObject* CreateDiamondCounter(engine::GameObject* parent);

}  // namespace qb
