#pragma once
// One play-item slot of the item-mode row: shows the owned count (or the price when none is left) and
// the turns it is still locked for, decides whether a tap may use the item, spends one item from the
// profile and announces the use (Play_Item_Use) or asks to buy one (Play_Item_Buy).
//
// The button always receives taps; `_buttonEnable` gates them. "Enabled" and "disabled" are only the
// icon's tint and that flag.
#include <string>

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

class ItemSlot : public engine::Component {
 public:
  // Scene parts.
  engine::ObjectId Count;  // shown while items are owned
  engine::ObjectId Price;  // shown when none is left
  engine::ComponentRef<engine::Button> ItemIcon;
  engine::ComponentRef<engine::Picture> CoolTime;  // radial overlay
  engine::ComponentRef<engine::Label> ItemCount;
  engine::ComponentRef<engine::Label> ItemPrice;
  engine::ObjectId NextTurn;  // marks an item armed for this turn
  engine::ComponentRef<engine::Label> EnableCount;

  void Awake() override;

  void SetInfo(const ItemData* record, const std::string& icon, int count, int currentTurn);
  /// After a use or a purchase.
  void UpdateCount(int count);
  /// The tap on the slot's icon.
  void ClickButton();

  const ItemData* itemData() const { return _itemData; }
  int enableTurnCount() const { return _enableTurnCount; }
  bool buttonEnable() const { return _buttonEnable; }
  bool used() const { return _used; }
  bool nextTurnUse() const { return _nextTurnUse; }
  bool gameOver() const { return _gameOver; }
  bool ballShot() const { return _ballShot; }
  bool coolTimeItemUse() const { return _coolTimeItemUse; }
  int count() const { return _count; }
  /// What the count text reads.
  std::string countText() const;
  bool enableCountShown() const;

 private:
  void SetEnable(bool on);
  void ShowCountOrPrice();
  /// Balls at rest; with `countTurn` one locked turn has passed.
  void RestingAvailability(bool countTurn);
  void FlyingAvailability();
  void ResetUse();
  void ShowEnableCount();

  void MessagePlayBallShot(MessageSender);
  void MessagePlayBallAllStop(MessageSender);
  void MessagePlayGameOver(MessageSender);
  void MessagePlayContinue(MessageSender);
  void MessageTweenAllKill(MessageSender);

  const ItemData* _itemData = nullptr;
  int _enableTurnCount = 0;
  bool _used = false;
  bool _nextTurnUse = false;
  bool _buttonEnable = false;
  bool _gameOver = false;
  bool _ballShot = false;
  bool _coolTimeItemUse = false;
  int _count = 0;
  engine::Tween _pulse;
  engine::Tween _coolFill;
};

}  // namespace qb
