/*
 * Polls the keyboard once per Update: HUD keys call the callbacks, aim keys pass through AimKeys
 * to the InputController on the same object. A paused game, an open popup or P resets the aim
 * keys' state and skips the rest.
 */
#include "gameplay/input/PlayKeys.h"

#include "core/PopupManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "gameplay/input/InputController.h"

namespace qb {

void PlayKeys::Update() {
  using engine::Key;
  const engine::Input& in = engine::Input::Global();
  const PopupManager* popups = PopupManager::Instance();
  if (IsGameTimePaused() || (popups && !popups->OpenPopups().empty())) {
    _aim.Reset();
    return;
  }
  engine::FocusNavigator::Get().ClaimKeys();
  if (in.TextInputWanted()) return;

  if (in.GetKeyDown(Key::P)) {
    if (pause) pause();
    _aim.Reset();
    return;
  }
  if (in.GetKeyDown(Key::R) && recall) recall();
  if (in.GetKeyDown(Key::F) && speedUp) speedUp();
  if (in.GetKeyDown(Key::End) && finish) finish();

  auto* input = gameObject().GetComponent<InputController>();
  if (!input) return;
  const bool left = in.GetKey(Key::Left) || in.GetKey(Key::A);
  const bool right = in.GetKey(Key::Right) || in.GetKey(Key::D);
  const bool pressed =
      in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A) || in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D);
  // Left counts +1 and right -1, matching KeyAimTurn's positive-to-the-left; both held give 0.
  const int direction = (left ? 1 : 0) - (right ? 1 : 0);
  const float degrees = _aim.Advance(direction, pressed, in.GetKey(Key::Shift), engine::Time::deltaTime());
  if (degrees != 0) input->KeyAimTurn(degrees);
  // Checked after the turn, so a turn and a fire in one frame shoot along the new angle.
  if (in.GetKeyDown(Key::Space) || in.GetKeyDown(Key::Enter)) input->KeyFire();
}

}  // namespace qb
