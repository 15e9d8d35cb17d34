/*
 * Shows the diamond balance as a running number and, when a video is on offer, a button that turns
 * into a countdown while the next video has to wait. BuildDiamondShopPopup lays out the window,
 * attaches the component and hands it the ids of the labels and button it drives. Balance changes
 * arrive through the User_Update_Diamond message, which restarts the count and refreshes the
 * button. A click on the video button just starts the ad; its payment comes back through that same
 * message. Parts are looked up by id at each use, so one that is missing or gone is skipped.
 */
#include "menus/wallet/DiamondShopPopup.h"

#include <fmt/format.h>

#include <string>

#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "services/AdManager.h"
#include "services/g_Utile.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"
#include "ui/shared/DiamonEffect.h"

namespace qb {

namespace {

engine::Label* LabelOf(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o ? o->GetComponent<engine::Label>() : nullptr;
}

/// The hub's diamond video pays 1 to 3 diamonds.
constexpr const char* kVideoReadyText = "+1~3";

}  // namespace

void DiamondShopPopup::Awake() {
  // The limits are loaded first because RefreshVideo below asks them whether a video may be shown.
  _videoLimits.Init();
  MessageManager::Instance().Subscribe<MessageID::User_Update_Diamond>(this,
                                                                       &DiamondShopPopup::MessageUserUpdateDiamond);
  CountTo(UserManager::Instance().Diamond());
  RefreshVideo();
}

void DiamondShopPopup::OnDestroy() {
  // The count's callback captures this, so it is stopped before the component goes away.
  _count.Kill();
  MessageManager::Instance().Unsubscribe<MessageID::User_Update_Diamond>(this,
                                                                         &DiamondShopPopup::MessageUserUpdateDiamond);
}

void DiamondShopPopup::OnEnable() {
  // _pausing pairs the calls, one Resume for one Pause, even if the window is enabled twice in a
  // row.
  if (_pausing) return;
  _pausing = true;
  TimeManager::Instance().Pause();
}

void DiamondShopPopup::OnDisable() {
  if (!_pausing) return;
  _pausing = false;
  TimeManager::Instance().Resume();
}

// Starts from the number on screen, not from the old target. If the label has reached 40 on its
// way to 100 and the wallet becomes 103, the new count runs from 40 to 103. The old tween is
// killed first, or two would write the label in turn. It runs unscaled because the open window has
// paused game time.
void DiamondShopPopup::CountTo(int target) {
  _count.Kill();
  const engine::ObjectId self = gameObject().id();
  _count = engine::Tweens()
               .Number<int>(_shownDiamond, target, COUNT_SECONDS,
                            [this, self](int value) {
                              // Checked before any member is touched: this may be used only while
                              // its object still resolves.
                              if (!engine::Engine::Get().Resolve(self)) return;
                              _shownDiamond = value;
                              if (auto* label = LabelOf(DiamondText)) label->SetText(std::to_string(value));
                            })
               .SetEase(engine::EaseType::OutQuad)
               .SetUnscaled()
               .SetTarget(self);
}

void DiamondShopPopup::MessageUserUpdateDiamond(engine::Component* sender) {
  // A diamond video has paid: the hub has started its wait; read it again.
  if (dynamic_cast<g_Utile*>(sender)) {
    _waitingVideo = false;
    _videoLimits.Init();
  }
  CountTo(UserManager::Instance().Diamond());
  RefreshVideo();
}

void DiamondShopPopup::OnClickClose() {
  // The close button and the OK button both end here; the latch keeps a second click from sending
  // Popup_Close again.
  if (_closed) return;
  _closed = true;
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  MessageManager::Instance().Send<MessageID::Popup_Close>(this, PopupManager::Popup::DiamondShopPopup);
  PopupManager::Close(&gameObject());
}

void DiamondShopPopup::OnClickVideo() {
  // The limit is asked again at the click rather than trusting the button's look, which dates from
  // the last refresh.
  if (_closed || !_videoLimits.IsShowRewardedVideoAd()) return;
  g_Utile* hub = g_Utile::ins();
  if (!hub) return;
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  _waitingVideo = true;
  // Set before the ad starts, so the hub already holds it when ShowRewardedAd runs.
  hub->_RewardSt = 1;
  hub->ShowRewardedAd();
}

void DiamondShopPopup::Update() { RefreshVideo(); }

// Runs every frame but touches the button only when the shown state changes. The state is one
// number: -1 for ready, 0 or more for the seconds left. The initial -2 matches neither, so the
// first pass with a live button writes its look; without a button nothing is remembered.
void DiamondShopPopup::RefreshVideo() {
  engine::GameObject* button = engine::Live(VideoButton);
  if (!button) return;
  const bool ready = _videoLimits.IsShowRewardedVideoAd();
  // Clamped at 0 so that a negative time left cannot be taken for the ready value -1. A wait of
  // 125 seconds reads 02:05.
  const int seconds = ready ? -1 : std::max(0, _videoLimits.GetRewardVideoLeftTime());
  if (seconds == _videoSecondsShown) return;
  _videoSecondsShown = seconds;
  if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(ready);
  if (auto* pic = button->GetComponent<engine::Picture>())
    pic->SetColor(ready ? engine::Color::White() : engine::Color{0.6f, 0.6f, 0.6f, 0.8f});
  if (auto* label = LabelOf(VideoText))
    label->SetText(ready ? std::string(kVideoReadyText) : fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

// ---- template --------------------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

/// Whether the video network has a diamond video for the window.
bool VideoOffered() {
  AdManager* ads = AdManager::Instance();
  if (!ads || !g_Utile::ins()) return false;
  // The flag is read straight after the request, so a video that becomes ready later does not add
  // a button to a window already built.
  ads->LoadRewardedVideo();
  return ads->_readyVideo;
}

std::string DiamondName() {
  // The catalogue's Diamond row carries a fixed name, so the title does not go through the text
  // table.
  if (const ItemData* diamond = ItemDataManager::Instance().GetData(ItemID::Diamond)) return diamond->Name();
  return "Diamond";
}

}  // namespace

// Positions are worked out downwards from the top edge. With a video, top is 550, the pile sits at
// 230, the balance at -60, the video button at -245 and OK at -415. Without one, top is 470 and OK
// moves up to -325.
GameObject* BuildDiamondShopPopup(GameObject* parent) {
  const bool video = VideoOffered();
  const Vec2 size{820, video ? 1100.0f : 940.0f};
  const float top = size.y / 2;

  auto* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::DiamondShopPopup)), parent);
  ui::Blocker("Dim", root, ui::kDim);
  auto* popup = root->AddComponent<DiamondShopPopup>();
  GameObject* window = ui::Window(root, size, 520);
  if (auto* title = window->FindChild("Header/Title")->GetComponent<engine::Label>()) title->SetText(DiamondName());

  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"), {{size.x / 2 - 40, top - 50}, {120, 120}},
                  [popup] { popup->OnClickClose(); });

  // The pile in a slowly turning glow (on unscaled time, like the window's other movement).
  const float pileY = top - 320;
  auto* rays = ui::Image("Rays", window, ui::art::Rays, {{0, pileY}, {600, 600}});
  rays->SetAlpha(0.55f);
  // Linear easing keeps the turn at a constant speed, so no jerk shows where one loop ends and the
  // next begins.
  engine::Tweens()
      .RotateLocal(&rays->gameObject(), -360, 30)
      .SetEase(engine::EaseType::Linear)
      .SetLoops(-1)
      .SetUnscaled();
  ui::Image("Pile", window, "Textures/Popup/DiamondPile", {{0, pileY}, {480, 330}});

  const float balanceY = pileY - 290;
  ui::CounterLook balanceLook;
  balanceLook.plate = ui::art::PanelInner;
  balanceLook.border = 28;
  balanceLook.symbol = ui::art::SymbolDiamond;
  balanceLook.value = {.size = 88, .bold = true, .wrap = false, .fitMin = 44};
  ui::Counter balance = ui::NumberPlate("Balance", window, {{0, balanceY}, {600, 150}}, balanceLook);
  balance.symbol->gameObject().AddComponent<DiamonEffect>();
  popup->DiamondText = balance.value->gameObject().id();

  float y = balanceY - 185;
  if (video) {
    auto* button =
        ui::WideButton("VideoButton", window, Face::Green, {{0, y}, {600, 150}}, [popup] { popup->OnClickVideo(); });
    ui::Image("Glyph", &button->gameObject(), ui::art::Icon("Video"), {{-190, 8}, {88, 88}});
    ui::Image("Symbol", &button->gameObject(), ui::art::SymbolDiamond, {{170, 8}, {64, 64}});
    popup->VideoText = ui::Text("Text", &button->gameObject(), kVideoReadyText, {{0, 8}, {260, 110}},
                                {.size = 60, .bold = true, .wrap = false, .fitMin = 30})
                           ->gameObject()
                           .id();
    // Set only in this branch; otherwise the id keeps its default and RefreshVideo stops at its
    // button lookup.
    popup->VideoButton = button->gameObject().id();
    y -= 170;
  }
  ui::LabelButton(
      "OKButton", window, Face::Blue, {{0, y}, {600, 150}}, TextManager::Instance().TextOr("PopupOK", "OK"), 60,
      [popup] { popup->OnClickClose(); }, "Text");
  return root;
}

}  // namespace qb
