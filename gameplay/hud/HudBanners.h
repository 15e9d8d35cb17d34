#pragma once
// The banners that slide across the play screen: the new-record banner and the boss mode's
// one/two/three-shot clear banner. Each waits off-screen at its local x when created (_baseX), slides to
// x 0 in 0.5 s, stays 0.3 s and slides out to -_baseX in 0.5 s (game time), then hides.
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

class SlideBanner : public engine::Component {
 public:
  void Awake() override;
  bool isSliding() const;
  float baseX() const { return _baseX; }

 protected:
  /// Shows the banner at its start and plays the slide with the new-record sound.
  void SlideInAndOut();

 private:
  void Init();
  bool _init = false;
  float _baseX = 0;
};

class NewRecordDirection : public SlideBanner {
 public:
  void Awake() override;
  void Show();

 private:
  void MessageTweenAllKill(MessageSender);
};

class ShotClearDirection : public SlideBanner {
 public:
  /// The picture of a one-, two- and three-volley clear, in that order, and where it is shown.
  std::vector<const char*> ShotSprite;
  engine::ComponentRef<engine::Picture> Image;
  /// The words across the ribbon, with their text and colour per picture (optional).
  engine::ComponentRef<engine::Label> Caption;
  std::vector<std::string> ShotText;
  std::vector<engine::Color> ShotTextColor;

  /// Nothing when n is outside the pictures.
  void SetShotCount(int n);
};

}  // namespace qb
