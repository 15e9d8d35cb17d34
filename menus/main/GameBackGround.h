#pragma once
// The main menu's background slideshow: two full-screen picture layers, the front one fading out while
// the back one fades in, advanced once per physics step (so it stops while the game is paused):
//   0 hold     more than ChangeTime seconds since the last change -> 1
//   1 fade     front alpha -= Speed, back alpha += Speed; front alpha <= 0 -> 2
//   2 swap     the front shows the next picture (after the last: the first) at alpha 1 -> 3
//   3 prepare  the back shows the picture after that at alpha 0; the time is remembered -> 0
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class Picture;
}

namespace qb {

class GameBackGround : public engine::Component {
 public:
  float ChangeTime = 2;
  /// Alpha per physics step.
  float Speed = 0.01f;
  /// Resource paths of the pictures, in showing order.
  std::vector<std::string> BackImage;
  /// The two layers (objects with a Picture); the front one is drawn above the back one.
  engine::ObjectId FrontImage;
  engine::ObjectId BackImageLayer;

  int state() const { return _state; }
  /// Index in BackImage of the picture on the front layer.
  int currentIndex() const { return _index; }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Picture* Layer(engine::ObjectId id) const;
  const std::string& PictureAt(int index) const;

  int _state = 0;
  int _index = 0;
  double _changedAt = 0;
};

}  // namespace qb
