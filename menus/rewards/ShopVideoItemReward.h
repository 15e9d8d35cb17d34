#pragma once
// The shop's video reward button: one random play item for a rewarded video, at most one video every
// 600 s and 10 a day (the advert manager's item limits). While shown it counts the wait down on unscaled
// time and shows it as "mm:ss (videos left)"; the button is usable only when no wait is left and videos
// are. A watched video gives the item (drawn with RandomItem, added without the "new" mark, saved at
// once), plays the reveal (Shop_Open_RandomBox) and refreshes the shop's lists.
//
//   ShopVideoItemReward        this component and the Button (its Picture is what greys out)
//     Glyph, Time, OKMark
#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Button;
class Label;
class Picture;
}  // namespace engine

namespace qb {

class ShopVideoItemReward : public engine::Component {
 public:
  static constexpr engine::Color kEnabledColor{1, 1, 1, 1};
  static constexpr engine::Color kDisabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  engine::ComponentRef<engine::Button> RewardButton;
  engine::ComponentRef<engine::Picture> ButtonImage;
  engine::ComponentRef<engine::Label> TimeText;
  engine::ObjectId OKMark;

  void OnClickReward();

  int secondsLeft() const { return _rewardVideoSecondCheck; }
  int leftCount() const { return _leftCount; }
  bool IsRewardEnabled() const { return _enabled; }
  /// "00:00 (n)" with no wait left, else "mm:ss (n)".
  static std::string TimeLabel(int secondsLeft, int leftCount);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void TakeLimits();
  void UpdateInfo();
  void GiveReward();
  void MessageAdEndRewardVideo(engine::Component* sender);

  int _rewardVideoSecondCheck = 0;
  int _leftCount = 0;
  float _secondCheck = 0;
  bool _enabled = false;
  bool _waitingVideo = false;
};

/// Builds the button under `parent` (centred, 460 x 150) and returns it.
engine::GameObject* BuildShopVideoItemReward(engine::GameObject* parent);

}  // namespace qb
