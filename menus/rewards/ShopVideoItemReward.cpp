/*
 * Runs a shop button that trades a watched advert video for one random item. The wait and the
 * number of videos left are read from AdManager when the button is enabled and when a video ends;
 * Update then counts the seconds down locally. UpdateInfo turns these two numbers into the
 * button's state, so it has to follow every change to them. A click locks the button until the
 * advert callback answers, which pays the item if the video was watched and unlocks the button
 * again.
 */
#include "menus/rewards/ShopVideoItemReward.h"

#include <fmt/format.h>

#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "profile/Catalogues.h"
#include "profile/UserManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/Widgets.h"
#include "ui/shared/RandomItem.h"

namespace qb {

// Minutes and seconds are padded to two digits: 125 seconds with 3 videos left gives "02:05 (3)".
// Zero and negative waits both read "00:00", which matters because UpdateInfo uses -1.
std::string ShopVideoItemReward::TimeLabel(int secondsLeft, int leftCount) {
  if (secondsLeft <= 0) return "00:00 (" + std::to_string(leftCount) + ")";
  return fmt::format("{:02}:{:02}", secondsLeft / 60, secondsLeft % 60) + " (" + std::to_string(leftCount) + ")";
}

void ShopVideoItemReward::OnEnable() {
  MessageManager::Instance().Subscribe<MessageID::Ad_End_RewardVideo>(this,
                                                                      &ShopVideoItemReward::MessageAdEndRewardVideo);
  // The item reward is selected before TakeLimits asks the manager for the time and count left.
  if (AdManager* ads = AdManager::Instance()) ads->SetRewardVideo(AdManager::RewardType::Item);
  TakeLimits();
  UpdateInfo();
  _secondCheck = 0;
}

void ShopVideoItemReward::OnDisable() {
  MessageManager::Instance().Unsubscribe<MessageID::Ad_End_RewardVideo>(this,
                                                                        &ShopVideoItemReward::MessageAdEndRewardVideo);
}

void ShopVideoItemReward::TakeLimits() {
  AdManager* ads = AdManager::Instance();
  // Without an advert manager both values become 0, and a count of 0 keeps the button disabled.
  _rewardVideoSecondCheck = ads ? ads->GetRewardVideoLeftTime() : 0;
  _leftCount = ads ? ads->GetRewardVideoLeftCount() : 0;
}

void ShopVideoItemReward::Update() {
  if (_rewardVideoSecondCheck <= 0) return;
  // Real seconds: the wait goes on while a popup has paused the game.
  _secondCheck += engine::Time::unscaledDeltaTime();
  // A loop, because one slow frame can cover several seconds: 2.5 s takes two steps and carries
  // 0.5 over. The step that reaches 0 also enables the button through UpdateInfo if videos are
  // left.
  while (_secondCheck >= 1.0f && _rewardVideoSecondCheck > 0) {
    _secondCheck -= 1.0f;
    --_rewardVideoSecondCheck;
    UpdateInfo();
  }
}

void ShopVideoItemReward::UpdateInfo() {
  _enabled = _rewardVideoSecondCheck <= 0 && _leftCount > 0;
  // With no videos left there is nothing to wait for, so -1 stops the countdown in Update and the
  // label reads "00:00 (0)".
  if (!_enabled && _leftCount <= 0) _rewardVideoSecondCheck = -1;
  if (auto* image = ButtonImage.get()) image->SetColor(_enabled ? kEnabledColor : kDisabledColor);
  // A video in progress blocks the click but not _enabled, so the colour and the check mark stay
  // as they were while waiting.
  if (auto* button = RewardButton.get()) button->SetInteractable(_enabled && !_waitingVideo);
  if (engine::GameObject* mark = engine::Engine::Get().Resolve(OKMark)) mark->SetActive(_enabled);
  if (auto* text = TimeText.get()) text->SetText(TimeLabel(_rewardVideoSecondCheck, _leftCount));
}

void ShopVideoItemReward::MessageAdEndRewardVideo(engine::Component*) {
  TakeLimits();
  UpdateInfo();
}

void ShopVideoItemReward::OnClickReward() {
  if (!_enabled || _waitingVideo) return;
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::Reward,
                                         AnalyticsManager::LabelName::VideoRewardItem);
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_PlayUI_ButtonClick);
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // Set before the advert is requested, so that an answer arriving during the call itself is not
  // overwritten, and further clicks are refused until then.
  _waitingVideo = true;
  UpdateInfo();
  // The shop may be destroyed while the video plays. The callback therefore holds an id and
  // resolves it again, and does not capture this.
  const engine::ObjectId self = gameObject().id();
  // The advert manager always answers once (watched or not), also when the network stays silent.
  ads->ShowRewardedVideoAd([self](bool watched) {
    engine::GameObject* o = engine::Engine::Get().Resolve(self);
    auto* reward = o && !o->isDestroyed() ? o->GetComponent<ShopVideoItemReward>() : nullptr;
    if (!reward) {
      if (watched) engine::log::Warn("The shop's video reward is gone; the watched video paid nothing");
      return;
    }
    reward->_waitingVideo = false;
    if (watched) reward->GiveReward();
    // Runs after the waiting flag is cleared, since the button's interactable state depends on it.
    reward->UpdateInfo();
  });
}

void ShopVideoItemReward::GiveReward() {
  const ItemData* item = RandomItem::GetItemWithoutRandomBox();
  if (!item) {
    engine::log::Error("No play item to give for the watched video");
    return;
  }
  UserManager& user = UserManager::Instance();
  user.AddItem(item->ItemID, 1, false);
  // The item is added and saved before the messages go out, so the lists refreshed below can
  // already count it.
  user.SaveDefaultData();
  auto& bus = MessageManager::Instance();
  // The icon is sent as a full path; its slashes make the reveal's controller use it unchanged.
  bus.Send<MessageID::Shop_Open_RandomBox>(
      this, RandomBoxPrize{std::string("Textures/Icons/") + item->IconName, item->Name()});
  bus.Send<MessageID::Shop_Buy_ItemListRefrash>(this);
  bus.Send<MessageID::Shop_Buy_BallListRefrash>(this);
}

// ---- template --------------------------------------------------------------------------------------

engine::GameObject* BuildShopVideoItemReward(engine::GameObject* parent) {
  engine::Engine::ConstructionScope scope;
  auto* button = ui::WideButton("ShopVideoItemReward", parent, ui::Face::Green, {{0, 0}, {460, 150}});
  // The button's own grey look says when it cannot be used; no extra tint on top.
  button->disabledColor = engine::Color::White();
  engine::GameObject* root = &button->gameObject();
  auto* reward = root->AddComponent<ShopVideoItemReward>();
  reward->RewardButton = button;
  reward->ButtonImage = root->GetComponent<engine::Picture>();
  // The captured pointer belongs to a component on the same object as the button.
  button->onClick.AddListener([reward] { reward->OnClickReward(); });

  ui::Image("Glyph", root, ui::art::Icon("Video"), {{-160, 8}, {84, 84}});
  reward->TimeText = ui::Text("Time", root, "00:00 (0)", {{40, 8}, {300, 100}},
                              {.size = 52, .bold = true, .wrap = false, .fitMin = 26});
  auto* ok = ui::Badge("OKMark", root, ui::art::Icon("Check"), 64);
  ok->SetColor(ui::kGold);
  reward->OKMark = ok->gameObject().id();
  return root;
}

}  // namespace qb
