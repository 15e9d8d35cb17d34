/*
 * Handles the presses on the play screen's buttons and pauses the game when the app goes to the
 * background. Most handlers play the click, report an analytics event and then act through a
 * manager or a message. Those that leave the scene also stop the music, save the user's data and
 * clear the message subscriptions before loading. Start brings the sound icons and the fish box in
 * line with the stored settings.
 */
#include "gameplay/hud/PlayUIButtons.h"

#include "boss/BossDataManager.h"
#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/GameTypes.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "fishport/PortInfo.h"
#include "profile/UserManager.h"
#include "run/CurrentRun.h"
#include "services/AnalyticsManager.h"
#include "services/SNSManager.h"
#include "services/g_Utile.h"

namespace qb {

namespace {

using Action = AnalyticsManager::ActionName;
using Label = AnalyticsManager::LabelName;

void Event(std::string_view action, std::string_view label) { AnalyticsManager::Instance().SendEvent(action, label); }

// A missing mode counts as not boss. The entry must hold exactly a ModeType, because std::any_cast
// throws on any other type.
bool InBossMode() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  return mode.has_value() && IsBossMode(std::any_cast<ModeType>(mode));
}

void StopMusic() {
  if (auto* sound = SoundManager::Instance()) sound->StopBGM();
}

void LoadScene(std::string_view name) {
  if (auto* scenes = GameSceneManager::Instance()) scenes->LoadScene(name);
}

}  // namespace

void PlayButtonClick() {
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_PlayUI_ButtonClick);
}

// Subscribed in Awake so that the tween message sent by OnClickHome finds a receiver.
void PlayUIButtons::Awake() {
  MessageManager::Instance().Subscribe<MessageID::Tween_All_Kill>(this, &PlayUIButtons::MessageTweenAllKill);
}

void PlayUIButtons::Start() {
  UpdateSoundIcons();
  // Without a fish box in the scene its switch pictures are left as they are.
  if (engine::Engine::Get().Resolve(FishBox))
    if (auto* port = PortInfo::ins()) ShowFishBox(port->FishShow() == 1);
}

// Without a sound manager the icons show sound as on. Every pair is updated, so several sound
// buttons stay in agreement.
void PlayUIButtons::UpdateSoundIcons() {
  const auto* sound = SoundManager::Instance();
  const bool muted = sound && sound->IsMute();
  for (const SoundIcons& icons : SoundOnOffButton) {
    if (auto* on = icons.SoundOnIcon.get()) {
      on->gameObject().SetActive(!muted);
      on->SetAlpha(1);
    }
    if (auto* off = icons.SoundOffIcon.get()) {
      off->gameObject().SetActive(muted);
      off->SetAlpha(MUTED_ICON_ALPHA);
    }
  }
}

// ---- background --------------------------------------------------------------------------------------

void PlayUIButtons::OnApplicationPause(bool paused) {
  // Coming back only re-arms WentAway; neither the music nor the game is resumed here.
  if (paused)
    WentAway();
  else
    _pause = false;
}

void PlayUIButtons::OnApplicationFocus(bool focused) {
  if (!focused)
    WentAway();
  else
    _pause = false;
}

void PlayUIButtons::WentAway() {
  // Leaving the app can raise both the pause and the focus callback; the flag lets only the first
  // one act until the app returns.
  if (_pause) return;
  _pause = true;
  if (auto* sound = SoundManager::Instance()) sound->PauseBGM();
  // Any value under this key, whatever it is, holds back the pause window. The music has been
  // paused by then in either case.
  const std::any suppress = TempDataManager::Instance().PopData(TempDataManager::Key::PausePopup);
  if (!suppress.has_value()) OnClickPause();
}

// ---- buttons -----------------------------------------------------------------------------------------

void PlayUIButtons::OnClickPause() {
  PlayButtonClick();
  Event(Action::Pause, Action::Pause);
  MessageManager::Instance().Send<MessageID::Play_Pause>(this);
}

void PlayUIButtons::OnClickMute() {
  PlayButtonClick();
  auto* sound = SoundManager::Instance();
  // The state is read before the change, since it picks both the event label and the new setting:
  // a muted game reports MuteOff and is then unmuted.
  const bool wasMuted = sound && sound->IsMute();
  Event(Action::Mute, wasMuted ? Label::MuteOff : Label::MuteOn);
  if (sound) sound->SetMute(!wasMuted);
  UpdateSoundIcons();
}

void PlayUIButtons::OnClickRestart() {
  PlayButtonClick();
  Event(Action::Restart, Action::Restart);
  // The run is discarded before the scene loads, so the new one does not pick it up again.
  CurrentRun::Instance().Discard();
  StopMusic();
  UserManager::Instance().SaveData();
  MessageManager::Instance().Clear();
  LoadScene(SceneIndex::GameScene);
}

void PlayUIButtons::OnClickItemShop() {
  PlayButtonClick();
  Event(Action::ItemShop, Action::ItemShop);
  AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::ItemShop);
  StopMusic();
  UserManager::Instance().SaveData();
  if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupManager::Popup::ItemShopPopup);
}

void PlayUIButtons::OnClickHome() {
  PlayButtonClick();
  const bool boss = InBossMode();
  AnalyticsManager::Instance().SendView(boss ? AnalyticsManager::SceneName::BossStage
                                             : AnalyticsManager::SceneName::Main);
  CurrentRun::Instance().Discard();
  // Has to go out before Clear(), while this object's MessageTweenAllKill is still subscribed;
  // otherwise running tweens would not be killed.
  MessageManager::Instance().Send<MessageID::Tween_All_Kill>();
  StopMusic();
  UserManager::Instance().SaveData();
  MessageManager::Instance().Clear();
  LoadScene(boss ? SceneIndex::BossStageScene : SceneIndex::MainScene);
}

void PlayUIButtons::OnClickShare() {
  PlayButtonClick();
  Event(Action::Share, Label::ScreenShot);
  MessageManager::Instance().Send<MessageID::Play_Share>(this);
  StartSequence(ShareAfterAFrame());
}

engine::Sequence PlayUIButtons::ShareAfterAFrame() {
  // Gives the receivers of Play_Share a frame to react before the sign-in starts.
  co_await engine::NextFrame();
  auto* sns = SNSManager::Instance();
  if (!sns) co_return;
  // The callback captures nothing, so it stays valid even if this object is destroyed before
  // sign-in ends. The popup manager is looked up again for the same reason.
  sns->LoginFacebook([](bool succeed) {
    if (!succeed) {
      engine::log::Info("PlayUIButtons: social sign-in failed, nothing shared");
      return;
    }
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupManager::Popup::ScreenShotSharePopup);
  });
}

void PlayUIButtons::OnClickVideoShare() {
  PlayButtonClick();
  Event(Action::Share, Label::Video);
  MessageManager::Instance().Send<MessageID::Play_Share>(this);
}

void PlayUIButtons::OnClickVideoReward() {
  PlayButtonClick();
  Event(Action::Reward, Label::VideoReward);
  if (auto* hub = g_Utile::ins()) {
    // The reward state is set before the ad is requested, so it is in place for whatever the ad
    // triggers.
    hub->_RewardSt = 1;
    hub->ShowRewardedAd();
  }
}

void PlayUIButtons::OnClickClose(engine::GameObject* object) {
  PlayButtonClick();
  if (object) object->SetActive(false);
}

void PlayUIButtons::OnClickApplicationQuit() {
  PlayButtonClick();
  Event(Action::GameQuit, Action::GameQuit);
  UserManager::Instance().SaveData();
  engine::Application::Quit();
}

void PlayUIButtons::OnClickFishShowButton() {
  PlayButtonClick();
  auto* port = PortInfo::ins();
  if (!port) return;
  // Any stored value other than 1 counts as hidden, so the first press then shows the box and
  // stores 1.
  const bool show = port->FishShow() != 1;
  port->SetFishShow(show ? 1 : 0);
  ShowFishBox(show);
}

// Relies on stages of a series having consecutive ids. With 7 given, the result is 8 if the
// catalogue has it; an unknown id, a stage at MaxBossStage or a missing successor returns 7 again.
int PlayUIButtons::NextBossID(int bossID) {
  auto& catalogue = BossDataManager::Instance();
  const BossData* stage = catalogue.GetBossData(bossID);
  if (!stage || stage->Number >= BossDataManager::MaxBossStage) return bossID;
  // A series shipped with fewer stages ends at its last one too.
  return catalogue.GetBossData(bossID + 1) ? bossID + 1 : bossID;
}

void PlayUIButtons::OnClickNextBoss() {
  // A missing entry falls back to id 0; a present one must hold an int. The event names the stage
  // just played, and the next id is stored before the scene loads so that it is there to be read.
  const std::any boss = TempDataManager::Instance().PopData(TempDataManager::Key::BossID);
  const int bossID = boss.has_value() ? std::any_cast<int>(boss) : 0;
  const BossData* stage = BossDataManager::Instance().GetBossData(bossID);
  Event(Action::NextBoss, std::string(Action::NextBoss) + ":" + (stage ? stage->Name2() : std::string()));
  TempDataManager::Instance().PushData(TempDataManager::Key::BossID, NextBossID(bossID));
  StopMusic();
  PlayButtonClick();
  UserManager::Instance().SaveData();
  MessageManager::Instance().Clear();
  LoadScene(SceneIndex::GameScene);
}

void PlayUIButtons::ShowFishBox(bool on) {
  engine::SetActive(FishShowOn, on);
  engine::SetActive(FishShowOff, !on);
  engine::SetActive(FishBox, on);
}

// Kills every tween in the engine, not just those started by this screen.
void PlayUIButtons::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

}  // namespace qb
