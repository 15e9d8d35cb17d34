#pragma once
// The one buy window of the game (popup kind BuyPopup): a ball, a play item or a special item, paid in
// the record's currency, or (items only) for a rewarded video. Lives on the root of the popup object
// "Prefabs/Popups/BuyPopup"; created for each purchase and destroyed when it closes. Game time is paused
// while it is open.
//
// Parts of the window (object paths under the popup, which sits under "MainCanvas"):
//   Window/Header/Title              the record's name
//   Window/IconWell/Icon             its icon
//   Window/Content                   its description
//   Window/CountControl/{MinusButton, Count, PlusButton}   items only: "x N"
//   Window/PricePlate/{DiamondSymbol, BadgeSymbol, StarSymbol, Price}
//   Window/BuyButton, Window/VideoButton (items only), Window/CloseButton
#include <string>
#include <variant>

#include "core/GameTypes.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "profile/Catalogues.h"

namespace qb {

class BuyPopup : public engine::Component {
 public:
  /// iconPath: the picture's resource path ("Textures/Icons/Icon_Item_001").
  void BuyItem(const ItemData& itemData, const std::string& iconPath);
  void BuyBall(const CharacterData& ballData, const std::string& iconPath);
  void BuySpecialItem(const SpecialItemData& specialItemData, const std::string& iconPath);

  void OnClickPlus();
  void OnClickMinus();
  void OnClickBuy();
  void OnClickVideoReward();
  void OnReward();
  void OnClickClose();

  int count() const { return _count; }
  int price() const { return _price; }
  MoneyType moneyType() const { return _moneyType; }
  /// What is being bought.
  bool IsItem() const { return std::holds_alternative<ItemData>(_record); }
  bool IsBall() const { return std::holds_alternative<CharacterData>(_record); }
  bool IsSpecialItem() const { return std::holds_alternative<SpecialItemData>(_record); }

  /// The parts of the window (set by the template).
  engine::ObjectId Icon, NameText, ContentText;
  engine::ObjectId CountControl, CountText;
  engine::ObjectId PriceText, DiamondSymbol, BadgeSymbol, StarSymbol;
  engine::ObjectId BuyButton, VideoButton;
  /// How the window rearranges itself for a record without count controls (a ball, a special item):
  /// the description takes their room and the buy button, alone in its row, moves to `buyXAlone`.
  /// Left unset, nothing moves.
  struct Layout {
    bool set = false;
    engine::Vec2 contentPosWithCount, contentSizeWithCount;
    engine::Vec2 contentPosAlone, contentSizeAlone;
    float buyXWithVideo = 0, buyXAlone = 0;
  };
  Layout layout;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const std::string& iconPath, const std::string& name, const std::string& content, int price,
            MoneyType moneyType, bool countControls);
  void UpdateCount();
  /// Pays `_price` in `_moneyType`; false (with a notice) when the wallet cannot.
  bool CanPay();
  void Pay();
  void Grant();
  void Close();
  static bool NewMark();

  std::variant<std::monostate, ItemData, CharacterData, SpecialItemData> _record;
  int _count = 1;
  int _basePrice = 0;
  int _price = 0;
  MoneyType _moneyType = MoneyType::Diamond;
  bool _pausing = false;
  bool _closed = false;
};

}  // namespace qb
