#pragma once
// The item shop (popup kind ItemShopPopup), opened over the main menu and over the play screen. Its pages
// sit side by side under the window; the tabs announce a choice with Shop_Tap and the controller shows
// that page. The lists announce what was tapped (Shop_Buy_Item, Shop_Buy_Ball) and the controller opens the
// buy window for it; the buy window tells the lists what changed.
//
//   ShopUIController  when created    shows page FIRST_TAB (1, the balls)
//                     when shown      subscribes; one frame later, after a coupon was used (settings
//                                     "CouponUsed" 1) the diamond counter pulses (Diamond_Effect) and the
//                                     flag goes back to 0; the banner advert moves to the bottom
//                     when hidden     unsubscribes
//   ShopTapButton     a tab: sends Shop_Tap with its index; Selected()/Unselected() switch its look
//   ShopBackButton    saves the whole profile and closes the shop
//
// Closed some other way (the back key closes the newest popup), the shop still saves the profile, so a
// ball chosen or a special item switched there is kept.
#include <vector>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"
#include "profile/Catalogues.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

class BuyPopup;

class ShopTapButton : public engine::Component {
 public:
  int Index = 0;
  engine::ComponentRef<engine::Picture> Face;
  engine::ComponentRef<engine::Label> Caption;

  void OnClickButton(int index);
  void Selected();
  void Unselected();
  bool IsSelected() const { return _selected; }

 private:
  bool _selected = false;
};

class ShopUIController : public engine::Component {
 public:
  static constexpr int FIRST_TAB = 1;
  static constexpr const char* COUPON_USED_KEY = "CouponUsed";

  /// Page i is shown by tab i.
  std::vector<engine::ObjectId> Pages;
  std::vector<engine::ComponentRef<ShopTapButton>> Tabs;

  int currentPage() const { return _currentPage; }
  /// Closes the shop after saving the profile (the back button).
  void Close();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowPage(int index);
  engine::Sequence AfterShown();
  void MessageShopTap(MessageSender sender, int index);
  void MessageShopBuyItem(MessageSender sender, const ItemData* item);
  void MessageShopBuyBall(MessageSender sender, const CharacterData* ball);
  static BuyPopup* OpenBuyPopup();

  int _currentPage = -1;
  bool _closed = false;
};

class ShopBackButton : public engine::Component {
 public:
  engine::ComponentRef<ShopUIController> Shop;
  void OnClickButton();
};

}  // namespace qb
