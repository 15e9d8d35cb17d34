#pragma once
// The boss mode pages, opened over the main menu by its boss button (and opened again when the player
// comes back from a series' stage list). Objects that scripts and tests find by path:
//
//   MainCanvas/BossModePanel              BossModePanel, BossButtons; takes every touch
//     Background, BackButton, DiamondInfo/DiamondCounter, Header/Title
//     Pages                               ScrollView (one page per series, 1080 wide)
//       Content/BossA..BossJ              a page each:
//         Card                            BossModeButton (its picture: the series card or the locked one),
//                                         Name, Letter, NewMark
//         Progress/{ClearedText, StarText}   open series: stages cleared and stars earned
//         PriceTag/Count                  closed series: its price
//         PlayButton, BuyButton           the card's press, as a button under it
//     LeftButton, RightButton, Dots/Dot_0..Dot_9, Hint
//     Wallet/{Badges/Count, Stars/Count}  badges and stars held
//
// Back (the button or the back key) closes the pages.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

class BossModePanel : public engine::Component {
 public:
  void OnClickBack();
  void Start() override;
};

/// Opens the pages under `canvas` (the main menu's "MainCanvas"); the open pages when they are up already.
engine::GameObject* OpenBossModePanel(engine::GameObject* canvas);
/// The stage list asks the main menu to show the pages again when it goes back to it.
void RequestBossModePanelOnMainMenu();
/// Whether that was asked, clearing the request.
bool TakeBossModePanelRequest();

}  // namespace qb
