#pragma once
// The picture behind the touch area: a slow slide show that cross-fades from one picture to the next.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Picture.h"

namespace qb {

class GameTouchArea : public engine::Component {
 public:
  engine::ComponentRef<engine::Picture> Image_Main;
  engine::ComponentRef<engine::Picture> Image_Sub;  // drawn above the main picture
  std::vector<std::string> Sprite_Image;            // at least one
  float ChangeTime = 2;                             // seconds a picture stays before the fade
  float Speed = 0.01f;                              // alpha change per physics step

  void Awake() override;
  void FixedUpdate() override;

  /// index + 1 when that is inside the list, else 0.
  int NextNumberCheck(int index) const;

  int ChangeState = 0;  // 0 waiting, 1 fading, 2 swap, 3 prepare
  int NowImageNumber = 0;
  float MainColorA = 1;
  float SubColorA = 0;
  double NowTime = 0;

 private:
  static void Show(engine::Picture* picture, const std::string& sprite, float alpha);
};

}  // namespace qb
