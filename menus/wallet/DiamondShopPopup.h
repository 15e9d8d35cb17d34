#pragma once
// The diamond wallet window (popup kind DiamondShopPopup). There is no store to buy diamonds from on
// this platform, so it shows the balance, counting up to the wallet over 0.3 s of unscaled time when the
// window is created, and, when the video network has a video, a button for the diamond video (one every
// 180 s, paid by the services hub with 1 to 3 diamonds). Game time is paused while it is open.
//
// Parts (object paths under the popup):
//   Window/Header/Title, Window/Pile, Window/Balance/Count
//   Window/VideoButton (with Text; only when a video can be shown), Window/OKButton, Window/CloseButton

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Tween.h"
#include "services/RewardVideo.h"

namespace qb {

class DiamondShopPopup : public engine::Component {
 public:
  static constexpr float COUNT_SECONDS = 0.3f;

  /// The parts of the window (set by the template).
  engine::ObjectId DiamondText;
  engine::ObjectId VideoButton, VideoText;

  int shownDiamond() const { return _shownDiamond; }
  /// The diamond video's limits (its 180 s wait), kept in the settings store.
  RewardVideoDiamond& videoLimits() { return _videoLimits; }

  void OnClickClose();
  /// Starts the diamond video when its wait is over.
  void OnClickVideo();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CountTo(int target);
  void RefreshVideo();
  void MessageUserUpdateDiamond(engine::Component* sender);

  int _shownDiamond = 0;
  engine::Tween _count;
  RewardVideoDiamond _videoLimits{this};
  bool _waitingVideo = false;
  int _videoSecondsShown = -2;
  bool _pausing = false;
  bool _closed = false;
};

/// Builds a wallet window under `parent` (the template's builder).
engine::GameObject* BuildDiamondShopPopup(engine::GameObject* parent);

}  // namespace qb
