#pragma once
// The quit confirmation (popup "GameEnd", opened by the back key outside a run): yes saves the profile
// and quits the application, no closes the window. Game time stops while it is open.
#include "engine/scene/Component.h"

namespace qb {

class UIGameEnd : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnClickYes();
  void OnClickNo();

 private:
  bool _pausing = false;
};

}  // namespace qb
