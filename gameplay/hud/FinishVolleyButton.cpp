/*
 * Polls offered on each update and shows or hides the button and its caption to match; a press
 * runs request.
 */
#include "gameplay/hud/FinishVolleyButton.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"

namespace qb {

void FinishVolleyButton::Start() { Show(false); }

void FinishVolleyButton::Update() {
  const bool on = offered && offered();
  if (on != _shown) Show(on);
}

void FinishVolleyButton::Show(bool on) {
  _shown = on;
  engine::SetActive(Button, on);
  engine::SetActive(Caption, on);
}

void FinishVolleyButton::OnClickButton() {
  // A refused request plays no sound and leaves the button to Update.
  if (!request || !request()) return;
  SoundManager::Play();
  Show(false);
}

}  // namespace qb
