#pragma once
// The buttons of a run (pause, sound, restart, item shop, home, share, rewarded video, close, quit, the
// fish-box switch) and the pause that follows the application going to the background. One per play
// scene, on the HUD's root; the game-over screen's buttons call it too. Every button plays the play
// screen's click and reports its analytics event.
//
// Going to the background (losing focus or being paused, whichever comes first) pauses the music and
// presses pause once, unless the hand-over key PausePopup holds a value (taken out by that check);
// coming back only records it: the pause window stays until the player closes it.
#include <vector>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class GameObject;
class Picture;
}  // namespace engine

namespace qb {

class PlayUIButtons : public engine::Component {
 public:
  /// The two glyphs of a sound button; each HUD layout has one button.
  struct SoundIcons {
    engine::ComponentRef<engine::Picture> SoundOnIcon;
    engine::ComponentRef<engine::Picture> SoundOffIcon;
  };
  std::vector<SoundIcons> SoundOnOffButton;
  /// Opacity 0..1 of the sound icon while muted.
  static constexpr float MUTED_ICON_ALPHA = 0.5f;

  // The fish box of the play screen and its switch (built with the fish box; unset without one).
  engine::ObjectId FishShowOn;
  engine::ObjectId FishShowOff;
  engine::ObjectId FishBox;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  void OnClickPause();
  void OnClickMute();
  void OnClickRestart();
  void OnClickItemShop();
  void OnClickHome();
  void OnClickShare();
  void OnClickVideoShare();
  void OnClickVideoReward();
  void OnClickClose(engine::GameObject* object);
  void OnClickApplicationQuit();
  void OnClickFishShowButton();
  /// A boss stage's next one (the same stage again at the end of its series) in a new play scene.
  void OnClickNextBoss();
  /// The boss stage to play after `bossID`: the next of its series, or itself at the series' end.
  static int NextBossID(int bossID);

  /// The application is in the background.
  bool paused() const { return _pause; }

 private:
  void UpdateSoundIcons();
  void WentAway();
  void ShowFishBox(bool on);
  engine::Sequence ShareAfterAFrame();
  void MessageTweenAllKill(MessageSender);

  bool _pause = false;
};

/// The click every button of the play screens plays.
void PlayButtonClick();

}  // namespace qb
