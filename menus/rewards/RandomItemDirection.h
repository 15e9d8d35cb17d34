#pragma once
// The prize reveal of the shop's video reward. Play(picture, name):
//   at once      the backdrop fades from clear to black at 0.8 alpha over 0.5 s
//   after 0.3 s  the prize icon grows from nothing to full size over 0.8 s, bouncing (OutBounce)
//   after 1 s    the prize name fades in over 0.5 s; from then on a tap closes the reveal
// Taps before that do nothing. It runs on unscaled time, so a reveal opened while a popup has paused the
// game still ends and can be closed.
//
// RandomItemDirectionController sits on an object that stays shown (the shop page) and plays the reveal
// when Shop_Open_RandomBox arrives with {picture, name} (std::string each; a bare icon name is looked up
// in "Textures/Icons/").
//
//   RandomBox                       RandomItemDirectionController (stretched over its parent, no look)
//     RandomItemDirection           RandomItemDirection (hidden until played)
//       Background                  the backdrop; a Button: tap to close
//       Rays, Icon, Name
#include <string>

#include "core/MessagePayloads.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

class RandomItemDirection : public engine::Component {
 public:
  static constexpr float BACKGROUND_ALPHA = 0.8f;
  static constexpr float BACKGROUND_SECONDS = 0.5f;
  static constexpr float ICON_DELAY = 0.3f;
  static constexpr float ICON_SECONDS = 0.8f;
  static constexpr float NAME_DELAY = 1.0f;
  static constexpr float NAME_SECONDS = 0.5f;

  engine::ComponentRef<engine::Picture> Background;
  engine::ComponentRef<engine::Picture> Icon;
  engine::ComponentRef<engine::Label> Name;
  /// Optional glow behind the icon; it appears with the icon.
  engine::ComponentRef<engine::Picture> Rays;

  /// iconSprite: a picture's resource path ("Textures/Icons/Icon_Item_001").
  void Play(const std::string& iconSprite, const std::string& iconName);
  /// Hides the reveal once it may be closed; before that it does nothing.
  void OnClickClose();
  bool CanClose() const { return _canClose; }

  void OnDisable() override;

 private:
  void KillTweens();

  bool _canClose = false;
  engine::Tween _background, _icon, _rays, _name;
};

class RandomItemDirectionController : public engine::Component {
 public:
  engine::ComponentRef<RandomItemDirection> Direction;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void MessageShopOpenRandomBox(engine::Component* sender, const RandomBoxPrize& args);
};

/// Builds the reveal with its controller under `parent` and returns the controller's object "RandomBox".
engine::GameObject* BuildRandomItemDirection(engine::GameObject* parent);

}  // namespace qb
