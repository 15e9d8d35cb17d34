#pragma once
// Cancels an aim that should not end in a shot: the finger slid onto the border around the touch
// area, the application went to the background, or the pause window opened. Sits on the border's
// collider.

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace qb {

class InputOutCheck : public engine::Component, public engine::PointerHandler {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnMouseEnter() override { Cancel(); }
  void OnMouseDrag() override { Cancel(); }

 private:
  /// Publishes Play_Touch_Cancel unless several fingers are down.
  void Cancel();
  void MessagePopupOpen(MessageSender, PopupKind args);
};

}  // namespace qb
