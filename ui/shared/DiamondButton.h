#pragma once
// A button that opens the diamond wallet window (DiamondShopPopup). Put it on an object with an
// engine::Button; it hooks itself to the button's clicks when created.
#include "engine/scene/Component.h"

namespace qb {

class DiamondButton : public engine::Component {
 public:
  void OnClickButton();

  void Awake() override;
};

}  // namespace qb
