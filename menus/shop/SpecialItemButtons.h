#pragma once
// The shop's special-item page: the long aim guide and the coloured bricks, bought once and then switched.
//
//   GuideItemButton         not owned: asks to buy it; owned: switches the guide on or off
//   SpecialBrickItemButton  not owned: asks to buy it; owned and off: switches the bricks on; owned and on:
//                           nothing (the coloured bricks cannot be switched off again)
//   SelectedItemMark        shown exactly while the item is switched on; its two marks pulse between alpha
//                           0.4 and 1, 1 s each way, on real time (they keep pulsing while a popup has
//                           paused the game)
// Both buttons show their bought picture once owned and refresh on Shop_Buy_SpecialItemListRefrash.
//
//   GuideButton / BrickButton        the button component, a Button (the row)
//     Tile/{Icon, SelectedItemMark/{Glow, Check}}
//     Name, Content
//     BuyBadge/{DiamondSymbol, Price}   the price (hidden once owned)
//     State                          "On" / "Off" once owned
#include <string>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ComponentRef.h"
#include "profile/Catalogues.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

class SelectedItemMark : public engine::Component {
 public:
  static constexpr float LOW_ALPHA = 0.4f;
  static constexpr float PULSE_SECONDS = 1.0f;

  engine::ComponentRef<engine::Picture> Mark1, Mark2;
  bool IsPulsing() const { return _fade1.IsActive() || _fade2.IsActive(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween _fade1, _fade2;
};

/// What the two special buttons share: their row, pictures and refresh.
class SpecialItemButton : public engine::Component {
 public:
  engine::ComponentRef<engine::Picture> Icon;
  engine::ComponentRef<engine::Label> NameText, ContentText, PriceText, StateText;
  engine::ObjectId Mark, BuyBadge;
  /// Pictures before and after buying ("Textures/Buttons/...").
  std::string Picture, BoughtPicture;

  virtual SpecialItemID id() const = 0;
  const SpecialItemData* data() const;
  void Refresh();
  virtual void OnClick() = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  /// Button sound; true when the item is owned, otherwise the buy window has been opened for it.
  bool ClickOwned();

 private:
  void MessageShopBuySpecialItemListRefrash(MessageSender sender);
};

class GuideItemButton : public SpecialItemButton {
 public:
  SpecialItemID id() const override { return SpecialItemID::Guide; }
  void OnClick() override;
};

class SpecialBrickItemButton : public SpecialItemButton {
 public:
  SpecialItemID id() const override { return SpecialItemID::Brick; }
  void OnClick() override;
};

}  // namespace qb
