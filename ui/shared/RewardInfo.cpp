/*
 * Shows the starting count on Awake, then raises and redraws it on each message; with no Label on
 * the object the count still rises.
 */
#include "ui/shared/RewardInfo.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace qb {

void RewardInfo::Awake() {
  Show();
  MessageManager::Instance().Subscribe<MessageID::Play_Item_Get>(this, &RewardInfo::MessagePlayItemGet);
}

void RewardInfo::Show() {
  if (auto* label = gameObject().GetComponent<engine::Label>()) label->SetText("x " + std::to_string(_rewardCount));
}

void RewardInfo::MessagePlayItemGet(MessageSender) {
  ++_rewardCount;
  Show();
}

}  // namespace qb
