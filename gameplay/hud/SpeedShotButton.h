#pragma once
// The speed-up button of the normal mode: once per volley it speeds every ball up with one ItemA from
// the profile, or buys one with diamonds on the spot when none is owned (the price shows instead of the
// count then). Without enough diamonds it offers the diamond shop and changes nothing.

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Button;
class Label;
class Picture;
}  // namespace engine

namespace qb {

struct ItemData;

class SpeedShotButton : public engine::Component {
 public:
  engine::ObjectId ItemCount;  // shown while ItemA is owned
  engine::ComponentRef<engine::Label> ItemCountValue;
  engine::ObjectId ItemPrice;  // shown when none is owned
  engine::ComponentRef<engine::Label> ItemPriceValue;
  engine::ComponentRef<engine::Picture> ItemIcon;
  engine::ComponentRef<engine::Button> ItemButton;

  /// Opacity 0..1 the icon fades to while it pulses, and the seconds of one fade.
  static constexpr float PULSE_ALPHA = 0.3f;
  static constexpr float PULSE_SECONDS = 0.5f;

  void Awake() override;
  void Start() override;
  void OnClickButton();

  bool used() const { return _used; }
  bool pulsing() const { return _pulse.IsActive(); }
  const ItemData* itemData() const { return _speedShotItemData; }

 private:
  void Refresh();
  void StopPulse();
  void MessageShopBuyItemListRefrash(MessageSender);
  void MessagePlayBallReset(MessageSender);
  void MessageVolleyOver(MessageSender);
  void MessagePlayBallShot(MessageSender);
  void MessagePopupClose(MessageSender, PopupKind);

  const ItemData* _speedShotItemData = nullptr;
  bool _used = false;
  bool _volleyOut = false;  // a volley is out (fired, not yet over)
  engine::Tween _pulse;
};

}  // namespace qb
