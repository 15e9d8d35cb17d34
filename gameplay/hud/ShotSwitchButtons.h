#pragma once
// The two ball-specific switches: multi-shot (fan-out of Character_003's volley) and two-shot (two aim
// lines for Character_002). Each is shown only while its ball is the selected one (checked when the
// scene starts and after every continue); when shown it applies the state stored under its settings key
// (default on): the on or off picture, its message with 1 or 0, and the key written back. Pressing
// flips it. Lives on the button's object; hides that object for the other balls.
#include <string>

#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Picture;
}

namespace qb {

class ShotSwitchButton : public engine::Component {
 public:
  std::string OnSprite;
  std::string OffSprite;
  engine::ComponentRef<engine::Picture> Image;  // the switch's picture (its own when unset)

  void Awake() override;
  void Start() override;
  void OnClickButton();

  bool isOn() const { return _On; }
  CharacterID character() const { return _character; }
  const char* key() const { return _key; }

 protected:
  ShotSwitchButton(CharacterID character, const char* key, MessageID message)
      : _character(character), _key(key), _message(message) {}

 private:
  void ShowForCurrentBall();
  void Apply(bool on);
  void MessageContinue(MessageSender);

  CharacterID _character;
  const char* _key;
  MessageID _message;
  bool _On = true;
};

class MultiShotOnOffButton : public ShotSwitchButton {
 public:
  static constexpr const char* SAVE_KEY = "Play_Ball_Multishot_Enable";
  MultiShotOnOffButton()
      : ShotSwitchButton(CharacterID::Character_003, SAVE_KEY, MessageID::Play_Ball_Multishot_Enable) {}
};

class TwoShotOnOffButton : public ShotSwitchButton {
 public:
  static constexpr const char* SAVE_KEY = "Play_Ball_Twoshot_Enable";
  TwoShotOnOffButton() : ShotSwitchButton(CharacterID::Character_002, SAVE_KEY, MessageID::Play_Ball_Twoshot_Enable) {}
};

}  // namespace qb
