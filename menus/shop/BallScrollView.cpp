/*
 * Fills the shop's ball list with rows and repaints them from the player's profile. Awake builds a
 * row per catalogue entry and keeps references in _boxes; Refresh later walks these and asks
 * UserManager again which ball is current and which are owned. A tap changes no other row
 * directly: it sends either a purchase request or the refresh message, and the enabled list
 * repaints its rows when that message arrives.
 */
#include "menus/shop/BallScrollView.h"

#include <algorithm>

#include "core/GameTypes.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "menus/shop/ShopLook.h"
#include "profile/UserManager.h"
#include "ui/Palette.h"

namespace qb {

// ---- one ball --------------------------------------------------------------------------------------

void UICharacterBox::SetCharacterData(const CharacterData& ballData, std::string icon, std::string ownIcon,
                                      bool selected, bool owned) {
  // Keeps the address, not a copy, so the catalogue entry must outlive the row.
  _ballData = &ballData;
  _icon = std::move(icon);
  _ownIcon = std::move(ownIcon);
  if (auto* picture = Icon.get()) picture->SetSprite(_icon);
  if (auto* name = NameText.get()) name->SetText(ballData.Name);
  if (auto* content = ContentText.get()) content->SetText(ballData.Content());
  if (auto* price = PriceText.get()) price->SetText(std::to_string(ballData.Price));
  // Selected and owned are told apart below; force the first update through.
  _selected = !selected;
  _owned = !owned;
  UpdateInfo(selected, owned);
}

// Repaints just what depends on the profile; name, description and price stay as SetCharacterData
// left them.
void UICharacterBox::UpdateInfo(bool selected, bool owned) {
  _selected = selected;
  _owned = owned;
  engine::SetActive(SelectMark, selected);
  engine::SetActive(BuyBadge, !owned);
  if (auto* picture = Icon.get()) picture->SetSprite(owned ? _ownIcon : _icon);
  if (auto* state = StateText.get()) {
    // The caption and the price tag sit in the same column at the row's right end, so they are
    // switched in opposition.
    state->gameObject().SetActive(owned);
    const TextManager& texts = TextManager::Instance();
    state->SetText(selected ? texts.TextOr(shop::text::BallInUse, "In Use")
                            : texts.TextOr(shop::text::BallOwned, "Owned"));
    state->SetColor(selected ? ui::kGold : ui::kTextSoft);
  }
}

void UICharacterBox::OnClickButton() {
  if (!_ballData) return;
  SoundManager::Play();
  UserManager& user = UserManager::Instance();
  if (!user.HasBall(_ballData->CharacterID)) {
    // Nothing is bought here: the row stays as it is until a refresh finds the ball in the
    // profile.
    MessageManager::Instance().Send<MessageID::Shop_Buy_Ball>(this, _ballData);
    return;
  }
  user.SelectBall(_ballData->CharacterID);
  // The previously chosen row must lose its mark too, and a row knows nothing of its neighbours,
  // so the whole list is refreshed.
  MessageManager::Instance().Send<MessageID::Shop_Buy_BallListRefrash>(this);
}

// ---- the list --------------------------------------------------------------------------------------

engine::Vec2 BallScrollView::SlotPosition(int index) const {
  // A slot count of 0 would divide by zero below. With one slot per row, index 2 gives column 0,
  // row 2 and y = -280 - 350 = -630.
  const int perRow = std::max(1, _horizonSlotCount);
  const int column = index % perRow;
  const int row = index / perRow;
  return {STEP_X * static_cast<float>(column), FIRST_Y - STEP_Y * static_cast<float>(row)};
}

void BallScrollView::Awake() {
  engine::GameObject* content = engine::Live(Content);
  if (!content) return;
  const UserManager& user = UserManager::Instance();
  int index = 0;
  for (const CharacterData* ball : CharacterDataManager::Instance().GetEnumerator()) {
    UICharacterBox* box = shop::BuildCharacterBox(content, std::string(ToName(ball->CharacterID)),
                                                  {BOX_WIDTH, BOX_HEIGHT}, SlotPosition(index));
    const std::string button = std::string(shop::BUTTON_FOLDER) + ball->ButtonIconName;
    box->SetCharacterData(*ball, button, button + "_on", ball->CharacterID == user.CurrentBallID(),
                          user.HasBall(ball->CharacterID));
    _boxes.emplace_back(box);
    ++index;
  }
  // The content reaches just past the last box, so the list scrolls to it and no further.
  const float bottom = index > 0 ? -SlotPosition(index - 1).y + BOX_HEIGHT * 0.5f + shop::LIST_BOTTOM_MARGIN : 0;
  // With three balls the last centre lies 630 down, so the height is 630 + 80 +
  // LIST_BOTTOM_MARGIN. An empty catalogue gives 0. The width is kept.
  auto& rect = engine::RectTransform::Of(*content);
  rect.SetSizeDelta({rect.sizeDelta().x, bottom});
}

void BallScrollView::OnEnable() {
  MessageManager::Instance().Subscribe<MessageID::Shop_Buy_BallListRefrash>(
      this, &BallScrollView::MessageShopBuyBallListRefrash);
  // Messages sent while the list was disabled did not reach it, so it catches up here.
  Refresh();
}

void BallScrollView::OnDisable() {
  MessageManager::Instance().Unsubscribe<MessageID::Shop_Buy_BallListRefrash>(
      this, &BallScrollView::MessageShopBuyBallListRefrash);
}

void BallScrollView::MessageShopBuyBallListRefrash(MessageSender) { Refresh(); }

void BallScrollView::Refresh() {
  const UserManager& user = UserManager::Instance();
  for (const auto& ref : _boxes) {
    UICharacterBox* box = ref.get();
    if (!box || !box->data()) continue;
    const CharacterID id = box->data()->CharacterID;
    box->UpdateInfo(id == user.CurrentBallID(), user.HasBall(id));
  }
}

}  // namespace qb
