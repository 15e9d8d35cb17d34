#pragma once
// The four balls of the main-menu title: one frame after the menu opens each starts an endless bounce on
// its local y, 0.3 s down to MoveStartYPos easing in (falling faster and faster), then 0.3 s back up to
// MoveEndYPos easing out (slowing at the top). All four start in the same frame, so they move in step.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class TitleBallAnimation : public engine::Component {
 public:
  static constexpr float MoveStartYPos = 487;
  static constexpr float MoveEndYPos = 502;
  static constexpr float MoveDuration = 0.3f;

  std::vector<engine::ObjectId> Balls;

  bool started() const { return _started; }
  void Start() override;

 private:
  engine::Sequence Bounce();
  bool _started = false;
};

}  // namespace qb
