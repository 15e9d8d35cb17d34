#pragma once
// The ball-recall button: usable only while a volley is out (from Play_Ball_Shot until the volley is
// over or the run is lost); pressing it calls the flying balls back (Play_Ball_Reset). Lives on the
// button's object.

#include "core/MessageManager.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace qb {

class BallResetButton : public engine::Component {
 public:
  void Awake() override;
  void OnClickButton();
  bool interactable() const;

 private:
  void SetInteractable(bool on);
  void MessagePlayBallShot(MessageSender);
  void MessageRest(MessageSender);
  engine::Button* Button() const;
};

}  // namespace qb
