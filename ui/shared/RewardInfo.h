#pragma once
// The count of items gained in the current screen's life ("x 0", "x 1", ...): one more for every
// Play_Item_Get. Lives on a label's object.

#include "core/MessageManager.h"
#include "engine/scene/Component.h"

namespace qb {

class RewardInfo : public engine::Component {
 public:
  void Awake() override;
  int rewardCount() const { return _rewardCount; }

 private:
  void Show();
  void MessagePlayItemGet(MessageSender);
  int _rewardCount = 0;
};

}  // namespace qb
