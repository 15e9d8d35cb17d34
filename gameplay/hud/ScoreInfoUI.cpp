/*
 * Mirrors the run's score and turn messages into labels and into TempDataManager. Awake sets the
 * starting values and subscribes; from then on each of the two messages stores its number, formats
 * it for the label and pushes it on. The bests are read once, in Awake, and the fields are not
 * changed afterwards.
 */
#include "gameplay/hud/ScoreInfoUI.h"

#include "core/GameTypes.h"
#include "core/TempDataManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "gameplay/hud/NumberFormat.h"
#include "profile/UserManager.h"

namespace qb {

namespace {

void Show(const engine::ComponentRef<engine::Label>& label, std::int64_t value) {
  if (auto* l = label.get()) l->SetText(hud::FormatNumber(value));
}

bool IsItemMode() {
  const std::any mode = TempDataManager::Instance().GetData(TempDataManager::Key::Mode);
  return mode.has_value() && std::any_cast<ModeType>(mode) == ModeType::Item;
}

}  // namespace

void ScoreInfoUI::Awake() {
  // Replaces a score left by an earlier run, so a reader finds 0 until the first score message.
  // Turn is pushed only when its own message arrives.
  TempDataManager::Instance().PushData(TempDataManager::Key::Score, 0);
  if (IsItemMode()) {
    const auto& user = UserManager::Instance();
    _bestScore = user.ItemModeBestScore();
    _bestTurn = user.ItemModeBestTurn();
  }
  Show(Score, _currentScore);
  Show(Turn, _currentTurn);
  Show(BestScore, _bestScore);
  Show(BestTurn, _bestTurn);
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Score_CurrentScore>(this, &ScoreInfoUI::MessagePlayScoreCurrentScore);
  bus.Subscribe<MessageID::Play_Turn_CurrentTurn>(this, &ScoreInfoUI::MessagePlayTurnCurrentTurn);
  bus.Subscribe<MessageID::Play_Continue>(this, &ScoreInfoUI::MessagePlayContinue);
  bus.Subscribe<MessageID::Tween_All_Kill>(this, &ScoreInfoUI::MessageTweenAllKill);
}

void ScoreInfoUI::MessagePlayScoreCurrentScore(MessageSender, int args) {
  _currentScore = args;
  Show(Score, _currentScore);
  TempDataManager::Instance().PushData(TempDataManager::Key::Score, _currentScore);
}

void ScoreInfoUI::MessagePlayTurnCurrentTurn(MessageSender, int args) {
  _currentTurn = args;
  Show(Turn, _currentTurn);
  TempDataManager::Instance().PushData(TempDataManager::Key::Turn, _currentTurn);
}

void ScoreInfoUI::MessagePlayContinue(MessageSender) {
  // With a best of 500 and a score of 620 the best label takes over the text of 620. _bestScore
  // stays 500, so a later continue at 700 passes this test again.
  if (_bestScore >= _currentScore) return;
  if (auto* best = BestScore.get())
    if (auto* score = Score.get()) best->SetText(score->text());
}

// Acts on the shared tween system, where SpeedShotButton also starts its pulse, and not just on
// tweens of this display.
void ScoreInfoUI::MessageTweenAllKill(MessageSender) { engine::Tweens().KillAll(); }

}  // namespace qb
