/*
 * Drives a two-state switch whose ball, settings key and message come from the subclass
 * constructor. Start and both continue messages go through ShowForCurrentBall, a press goes
 * through OnClickButton, and both paths lead to Apply, which keeps picture, message and stored
 * value in step.
 */
#include "gameplay/hud/ShotSwitchButtons.h"

#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "profile/UserManager.h"

namespace qb {

void ShotSwitchButton::Awake() {
  if (!Image) Image = gameObject().GetComponent<engine::Picture>();
  if (auto* b = gameObject().GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnClickButton(); });
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Continue>(this, &ShotSwitchButton::MessageContinue);
  bus.Subscribe<MessageID::Play_Boss_Continue>(this, &ShotSwitchButton::MessageContinue);
}

// On the first frame, when every receiver of the message has subscribed.
void ShotSwitchButton::Start() { ShowForCurrentBall(); }

void ShotSwitchButton::ShowForCurrentBall() {
  const bool shown = UserManager::Instance().CurrentBallID() == _character;
  gameObject().SetActive(shown);
  // A hidden switch sends nothing and leaves its key untouched. A stored value other than 1 counts
  // as off.
  if (shown) Apply(engine::Settings().GetInt(_key, 1) == 1);
}

void ShotSwitchButton::Apply(bool on) {
  _On = on;
  if (auto* p = Image.get()) p->SetSprite(on ? OnSprite : OffSprite);
  const int value = on ? 1 : 0;
  auto& bus = MessageManager::Instance();
  // The message ID is a template argument of Send, so the runtime value in _message has to become
  // a branch. An ID other than the two-shot one goes out as multi-shot.
  if (_message == MessageID::Play_Ball_Twoshot_Enable)
    bus.Send<MessageID::Play_Ball_Twoshot_Enable>(this, value);
  else
    bus.Send<MessageID::Play_Ball_Multishot_Enable>(this, value);
  engine::Settings().SetInt(_key, value);
}

void ShotSwitchButton::OnClickButton() { Apply(!_On); }

void ShotSwitchButton::MessageContinue(MessageSender) { ShowForCurrentBall(); }

}  // namespace qb
