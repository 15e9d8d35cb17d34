#pragma once
// The keyboard (and a controller, which plays as keys) during a run: Left/Right or A/D aim (Shift for
// fine steps; held, they sweep), Space or Enter fires, R recalls the balls, F speeds them up, End finishes a long
// volley at once, P pauses. The HUD shortcuts press the HUD's own buttons (the scene assembler says which), so they do
// exactly what a tap does and only when a tap could. While the run is on screen (game time running, no window open) the
// play field owns these keys and the menus' focus ring stands aside. Lives on the touch area, beside its
// InputController.
#include <functional>

#include "engine/scene/Component.h"
#include "gameplay/input/AimKeys.h"

namespace qb {

class PlayKeys : public engine::Component {
 public:
  /// Each presses its HUD button (looked up when the key is pressed).
  std::function<void()> pause, recall, speedUp, finish;

  void Update() override;

 private:
  AimKeys _aim;
};

}  // namespace qb
