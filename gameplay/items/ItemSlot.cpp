/*
 * Runs an item slot as a small state machine fed by taps and message-bus events. SetInfo loads the
 * record, count and turn lock; after that Play_Ball_Shot and Play_Ball_All_Stop flip _ballShot,
 * which picks the rule behind _buttonEnable: TurnReadyUse at rest, BallShotUse in flight. A tap
 * asks to buy, is ignored, or uses the item and sends Play_Item_Use. The tap never lowers _count
 * itself: the new number comes in through UpdateCount. _used stays set until the balls stop, so
 * several uses in one turn spend one item.
 */
#include "gameplay/items/ItemSlot.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "run/ReplayRecorder.h"
#include "services/AnalyticsManager.h"

namespace qb {

namespace {

void SetShown(engine::ObjectId id, bool on) {
  if (auto* o = engine::Engine::Get().Resolve(id)) o->SetActive(on);
}

engine::Picture* IconPicture(const engine::ComponentRef<engine::Button>& icon) {
  auto* b = icon.get();
  return b ? b->gameObject().GetComponent<engine::Picture>() : nullptr;
}

SoundManager::FX ItemSound(ItemID id) {
  switch (id) {
    case ItemID::ItemB:
      return SoundManager::FX::FX_Item_ItemB;
    case ItemID::ItemC:
      return SoundManager::FX::FX_Item_ItemC;
    case ItemID::ItemD:
      return SoundManager::FX::FX_Item_ItemD;
    default:
      return SoundManager::FX::FX_Item_ItemA;
  }
}

}  // namespace

void ItemSlot::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &ItemSlot::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &ItemSlot::MessagePlayBallAllStop);
  bus.Subscribe<MessageID::Play_GameOver>(this, &ItemSlot::MessagePlayGameOver);
  bus.Subscribe<MessageID::Play_Continue>(this, &ItemSlot::MessagePlayContinue);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &ItemSlot::MessageTweenAllKill);
  if (auto* b = ItemIcon.get()) {
    b->transition = engine::Button::Transition::None;  // the slot tints its icon itself
    b->onClick.AddListener([this] { ClickButton(); });
  }
  SetEnable(false);
}

// The label's text wins over _count, and the checks for an empty slot compare this result with
// "0". The label must therefore hold the bare number; _count stands in when there is no label.
std::string ItemSlot::countText() const {
  auto* l = ItemCount.get();
  return l ? l->text() : std::to_string(_count);
}

bool ItemSlot::enableCountShown() const {
  auto* l = EnableCount.get();
  return l && l->gameObject().activeSelf();
}

void ItemSlot::SetEnable(bool on) {
  _buttonEnable = on;
  auto* b = ItemIcon.get();
  if (auto* p = IconPicture(ItemIcon)) {
    p->SetColor(b ? (on ? b->normalColor : b->disabledColor) : engine::Color::White());
  }
}

void ItemSlot::ShowCountOrPrice() {
  SetShown(Count, _count > 0);
  SetShown(Price, _count <= 0);
}

void ItemSlot::ShowEnableCount() {
  if (auto* l = EnableCount.get()) {
    l->SetText(std::to_string(_enableTurnCount));
    l->gameObject().SetActive(_enableTurnCount > 0);
  }
}

void ItemSlot::SetInfo(const ItemData* record, const std::string& icon, int count, int currentTurn) {
  _itemData = record;
  if (auto* p = IconPicture(ItemIcon)) p->SetSprite(icon);
  if (auto* l = ItemPrice.get()) l->SetText(std::to_string(record ? record->Price : 0));
  if (auto* l = ItemCount.get()) l->SetText(std::to_string(count));
  _count = count;
  ShowCountOrPrice();
  // A record with EnableTurnCount 5 loaded on turn 3 stays locked for 2 more turns. On turn 8 the
  // result is -3, which counts as unlocked because the tests ask for > 0.
  _enableTurnCount = record ? record->EnableTurnCount - currentTurn : 0;
  ShowEnableCount();
  if (record) {
    MessageManager::Instance().Send<MessageID::Play_Item_SlotPosition>(this,
                                                                       {record->ItemID, transform().localPosition()});
  }
  RestingAvailability(false);
}

// The record's rule is applied first; the lock and an empty count can then only switch the slot
// off. With a lock of 1 and countTurn set, the lock drops to 0, its label hides and TurnReadyUse
// stands.
void ItemSlot::RestingAvailability(bool countTurn) {
  if (!_itemData) return;
  SetEnable(_itemData->TurnReadyUse);
  if (_enableTurnCount > 0) {
    if (countTurn) --_enableTurnCount;
    ShowEnableCount();
    if (_enableTurnCount > 0) SetEnable(false);
  }
  if (countText() == "0") SetEnable(false);
}

void ItemSlot::FlyingAvailability() {
  // A locked slot keeps the disabled state that RestingAvailability gave it.
  if (!_itemData || _enableTurnCount > 0) return;
  SetEnable(_itemData->BallShotUse);
  if (countText() == "0") SetEnable(false);
}

void ItemSlot::ResetUse() {
  _used = false;
  _nextTurnUse = false;
  _pulse.Kill();
  _coolFill.Kill();
  if (auto* c = CoolTime.get()) c->gameObject().SetActive(false);
  if (auto* p = IconPicture(ItemIcon)) {
    const auto* b = ItemIcon.get();
    p->SetColor(b ? b->normalColor : engine::Color::White());
  }
  SetShown(NextTurn, false);
}

void ItemSlot::UpdateCount(int count) {
  _count = count;
  ShowCountOrPrice();
  if (auto* l = ItemCount.get()) l->SetText(std::to_string(count));
  // The label is already updated here, as both checks read it through countText. A used item in
  // flight is skipped, so spending the last one does not disable it before the balls stop.
  if (!_ballShot)
    RestingAvailability(false);
  else if (!_used)
    FlyingAvailability();
}

void ItemSlot::ClickButton() {
  if (_gameOver || !_itemData) return;
  // After a cooldown use of ItemD, further taps in the same flight bypass the purchase request
  // even at count 0. They must still pass the _buttonEnable test below.
  const bool freeRepeat = _itemData->ItemID == ItemID::ItemD && _ballShot && _coolTimeItemUse;
  if (countText() == "0" && !freeRepeat) {
    MessageManager::Instance().Send<MessageID::Play_Item_Buy>(this, _itemData);
    return;
  }
  if (!_buttonEnable || _nextTurnUse) return;

  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::ItemUse, _itemData->Name());
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(ItemSound(_itemData->ItemID));

  if (!_used) {
    UserManager::Instance().UseItem(_itemData->ItemID);
    _used = true;
  }
  if (_itemData->CoolTime > 0) {
    if (auto* c = CoolTime.get()) {
      // Without this, two fills would drive the same overlay and the older one's completion would
      // hide it early.
      _coolFill.Kill();
      c->gameObject().SetActive(true);
      c->SetFillAmount(1);
      // The callback keeps the id, not a pointer, so it does nothing if the overlay is gone by
      // then.
      const engine::ObjectId overlay = c->gameObject().id();
      _coolFill =
          engine::Tweens()
              .ToMember(*c, &engine::Picture::fillAmount, &engine::Picture::SetFillAmount, 0.0f, _itemData->CoolTime)
              .SetEase(engine::EaseType::Linear)
              .OnComplete([overlay] {
                if (auto* o = engine::Engine::Get().Resolve(overlay)) o->SetActive(false);
              });
    }
    _coolTimeItemUse = true;
  } else {
    // Without a cooldown the item is armed once: this flag blocks further taps until ResetUse
    // clears it and stops the endless pulse.
    _nextTurnUse = true;
    if (auto* p = IconPicture(ItemIcon)) {
      _pulse.Kill();
      _pulse = engine::Tweens()
                   .FadeMember(*p, &engine::Picture::color, &engine::Picture::SetColor, 0.3f, 0.5f)
                   .SetEase(engine::EaseType::Linear)
                   .SetLoops(-1, engine::LoopType::Yoyo);
    }
    SetShown(NextTurn, true);
  }
  ReplayRecorder::Instance().Item(_itemData->ItemID, _ballShot, CurrentRun::Instance().turn());
  MessageManager::Instance().Send<MessageID::Play_Item_Use>(this, _itemData);
}

// ---- turn events ----------------------------------------------------------------------------------

void ItemSlot::MessagePlayBallShot(MessageSender) {
  _ballShot = true;
  if (!_used) FlyingAvailability();
}

// The order matters: ResetUse paints the icon in its normal colour without touching _buttonEnable,
// so RestingAvailability must come last to set flag and tint together. Passing true makes this the
// place where a locked turn is counted off.
void ItemSlot::MessagePlayBallAllStop(MessageSender) {
  _ballShot = false;
  _coolTimeItemUse = false;
  ResetUse();
  ShowCountOrPrice();
  RestingAvailability(true);
}

void ItemSlot::MessagePlayGameOver(MessageSender) { _gameOver = true; }

void ItemSlot::MessagePlayContinue(MessageSender) { _gameOver = false; }

void ItemSlot::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

}  // namespace qb
