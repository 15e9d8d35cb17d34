/*
 * Switches the recall button on when a volley is shot and off when the balls have stopped or the
 * bricks reach the bottom. A press is reported to analytics, recorded for the replay and then
 * announced as Play_Ball_Reset.
 */
#include "gameplay/hud/BallResetButton.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "run/CurrentRun.h"
#include "run/ReplayRecorder.h"
#include "services/AnalyticsManager.h"

namespace qb {

// Looked up at each use and null when the object has no Button, so callers test the result.
engine::Button* BallResetButton::Button() const { return gameObject().GetComponent<engine::Button>(); }

void BallResetButton::Awake() {
  if (auto* b = Button()) b->onClick.AddListener([this] { OnClickButton(); });
  // No volley is out yet; the first Play_Ball_Shot enables the button.
  SetInteractable(false);
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Ball_Shot>(this, &BallResetButton::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Ball_All_Stop>(this, &BallResetButton::MessageRest);
  bus.Subscribe<MessageID::Play_Brick_Bottom_Arrival>(this, &BallResetButton::MessageRest);
}

bool BallResetButton::interactable() const {
  auto* b = Button();
  return b && b->interactable();
}

void BallResetButton::SetInteractable(bool on) {
  if (auto* b = Button()) b->SetInteractable(on);
}

void BallResetButton::MessagePlayBallShot(MessageSender) { SetInteractable(true); }
void BallResetButton::MessageRest(MessageSender) { SetInteractable(false); }

void BallResetButton::OnClickButton() {
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::BallReset,
                                         AnalyticsManager::ActionName::BallReset);
  auto* sound = SoundManager::Instance();
  if (sound) sound->PlayFX(SoundManager::FX::FX_Init_Ball);
  // Recorded before the message goes out, so the turn is read before a receiver can react to the
  // recall.
  ReplayRecorder::Instance().Recall(CurrentRun::Instance().turn());
  MessageManager::Instance().Send<MessageID::Play_Ball_Reset>(this);
  if (sound) sound->PlayVoice(SoundManager::VOICE::VOICE_Reload);
}

}  // namespace qb
