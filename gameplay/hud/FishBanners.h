#pragma once
// The fish-related banners of the play screen: the tip banner (TipPage) that slides across when a fish
// is earned, the all-clear notice (ItemGetAlim, built from "Prefabs/Popup/ItemGetAlim"), and the reward
// offer (FishOfferUi: the panel announcing the fish a video would add, then the video button).
// Banners move on the physics step, as the turn cycle does.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class GameObject;
}

namespace qb {

class TipPage : public engine::Component {
 public:
  static constexpr float START_X = 1000, STEP = 25;
  static constexpr double HOLD_SECONDS = 2;
  engine::ObjectId TipText;
  int textNumber = 0;
  double checkTime = 0;
  int TIP_State = 0;  // 0 hidden, 1 sliding in, 2 holding, 3 sliding out
  /// Shows a random tip (Tip01..Tip06) and starts the slide.
  void Show();
  void FixedUpdate() override;
};

class ItemGetAlim : public engine::Component {
 public:
  static constexpr float START_X = 1200, STEP = 25;
  static constexpr double HOLD_SECONDS = 2;
  engine::ObjectId TipText;
  double checkTime = 0;
  int TIP_State = 0;  // 0 parked, 1 in, 2 holding, 3 out, 4 gone
  void StartNotice(const std::string& text);
  void FixedUpdate() override;
};

/// The template of the all-clear notice.
inline constexpr const char* ITEM_GET_ALIM_PATH = "Prefabs/Popup/ItemGetAlim";
void RegisterFishBannerTemplates();

class FishOfferUi : public engine::Component {
 public:
  engine::ObjectId adsRewardUI;   // the panel
  engine::ObjectId adsButtonObj;  // the video button
  std::array<engine::ObjectId, 3> fishText{};
  engine::Vec3 _adsOriginPos{};

  void Awake() override;
  /// The show sequence: the panel pops up with the counts ("X" + n), rises away, and the button bounces in.
  void Show(const std::array<int, 3>& counts);
  /// The hide sequence: the button shrinks away.
  void Hide();
  /// The video has paid: the button goes at once.
  void HideNow();
};

/// Builds the tip banner, the offer panel and its button under the HUD. `onVideo` runs on a press of the
/// button.
struct FishBanners {
  TipPage* tip = nullptr;
  FishOfferUi* offer = nullptr;
  engine::GameObject* button = nullptr;
};
FishBanners BuildFishBanners(engine::GameObject* hud, std::function<void()> onVideo);

}  // namespace qb
