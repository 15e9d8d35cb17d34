#pragma once
// The game-over screen's turn reward: a run that reached REWARD_CHECK_SCORE turns wins one random play
// item (drawn with RandomItem when the run was paid for and handed over as `prize`, already in the
// profile; without one it is drawn here, added with its "new" mark and saved at once); a shorter run
// shows how far it is to go instead. The item won is announced with Play_Item_Get, which the
// panel's RewardInfo counts.
//
// Parts: `Hint` (the rich-text hint, shown for short runs), `Item` (the group with the prize's `Icon`
// and `Name`, shown when something was won).
#include <optional>

#include "core/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

struct ItemData;

class ItemReward : public engine::Component {
 public:
  static constexpr int REWARD_CHECK_SCORE = 50;
  static constexpr const char* HINT_TEXT = "<color=#01aee6>50</color> More Get items";

  engine::ComponentRef<engine::Label> Hint;
  engine::ObjectId Item;
  engine::ComponentRef<engine::Picture> Icon;
  engine::ComponentRef<engine::Label> Name;

  /// Called by the game-over screen with the turn the run reached and the prize it was given.
  void CheckReward(long long score, std::optional<ItemID> prize = std::nullopt);

  /// The item given by the last check, or null.
  const ItemData* rewardItem() const { return _rewardItem; }

 private:
  const ItemData* _rewardItem = nullptr;
};

}  // namespace qb
