#pragma once
// One tutorial page. Its moves stop the page's running move and slide it to local x -1000 (left),
// 1000 (right) or 0 (centre) in MOVE_DURATION.
#include "engine/scene/Component.h"

namespace qb {

class TutorialPage : public engine::Component {
 public:
  static constexpr float MOVE_DURATION = 0.3f;
  static constexpr float SIDE_X = 1000;

  int pageIndex = 0;

  void MoveLeft();
  void MoveRight();
  void MoveCenter();

 private:
  void MoveTo(float x);
};

}  // namespace qb
