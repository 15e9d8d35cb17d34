#pragma once
// One boss series on the boss mode pages: its card (MainImage once open, the locked card otherwise), the
// "new" mark until the series has been entered, what the player has earned in it, and the price of a
// closed series. A press enters an open series (the stage list "BossStageScene" for that series) or
// offers to buy a closed one; without the diamonds it offers the diamond wallet instead.
//
// Free series (every one but BossB and BossC) are bought by their first press, as BossA is.
#include <string>

#include "core/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class BossModeButton : public engine::Component {
 public:
  ModeType BossModeType = ModeType::BossA;
  /// The card's pictures (on this object's Picture): the series' own once open, the locked card before.
  std::string MainImage;
  std::string LockedImage = "Textures/Boss/Series_Locked";
  engine::ObjectId NewMark;
  // The rest of the page that follows the series' state.
  engine::ObjectId Progress;  // open: "cleared / stages" and "stars / most stars"
  engine::ObjectId ClearedText, StarText;
  engine::ObjectId PriceTag;  // closed: the price
  engine::ObjectId PriceText;
  engine::ObjectId PlayButton, BuyButton;

  bool isEnabled() const { return _enable; }
  /// Whether the page shows the series as open (bought, or free to open).
  bool looksOpen() const { return _looksOpen; }

  void OnClickButton();
  /// Reads the series' state from the profile and shows it.
  void Refresh();

  void Start() override { Refresh(); }

 private:
  void OfferPurchase();
  void Enter();

  bool _enable = false;
  bool _looksOpen = false;
};

}  // namespace qb
