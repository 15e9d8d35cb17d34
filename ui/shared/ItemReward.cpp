/*
 * Decides whether a finished turn earns an item and shows either the hint or the prize. A score
 * below the threshold ends at the hint; otherwise the item is looked up or drawn, stored if drawn,
 * shown, and announced with Play_Item_Get.
 */
#include "ui/shared/ItemReward.h"

#include "core/MessageManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "ui/shared/RandomItem.h"

namespace qb {

namespace {
void SetShown(engine::ObjectId id, bool on) {
  if (auto* o = engine::Engine::Get().Resolve(id)) o->SetActive(on);
}
}  // namespace

void ItemReward::CheckReward(long long score, std::optional<ItemID> prize) {
  // Cleared first, so a low score or a failed draw leaves no earlier prize behind.
  _rewardItem = nullptr;
  if (score < REWARD_CHECK_SCORE) {
    if (auto* hint = Hint.get()) {
      hint->SetText(HINT_TEXT);
      hint->gameObject().SetActive(true);
    }
    SetShown(Item, false);
    return;
  }
  const ItemData* item = prize ? ItemDataManager::Instance().GetData(*prize) : RandomItem::GetItem();
  if (!item) {
    engine::log::Error("ItemReward: the draw gave no item");
    return;
  }
  _rewardItem = item;
  // Only a drawn item is added to the user's items; one passed in as prize is just shown and
  // announced.
  if (!prize) {
    auto& user = UserManager::Instance();
    user.AddItem(item->ItemID, 1, true);
    // Saved at once: a prize must survive the app being closed on the game-over screen.
    user.SaveDefaultData();
  }
  if (auto* hint = Hint.get()) hint->gameObject().SetActive(false);
  SetShown(Item, true);
  if (auto* icon = Icon.get()) icon->SetSprite("Textures/Icons/" + item->IconName);
  if (auto* name = Name.get()) name->SetText(item->Name());
  engine::log::Debug("ItemReward: turn {} won {}", score, ToName(item->ItemID));
  MessageManager::Instance().Send<MessageID::Play_Item_Get>(this, RewardRecord{item});
}

}  // namespace qb
