#pragma once
// The score and turn display of a HUD layout, with the best score and turn of the item mode (0 in the
// other modes). It hands the score and turn over to the next scene (Score, Turn). A record broken
// during the run shows as the best only once the player continues.

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
}

namespace qb {

class ScoreInfoUI : public engine::Component {
 public:
  engine::ComponentRef<engine::Label> Score;
  engine::ComponentRef<engine::Label> Turn;
  engine::ComponentRef<engine::Label> BestScore;
  engine::ComponentRef<engine::Label> BestTurn;

  void Awake() override;

  int currentScore() const { return _currentScore; }
  int currentTurn() const { return _currentTurn; }
  int bestScore() const { return _bestScore; }
  int bestTurn() const { return _bestTurn; }

 private:
  void MessagePlayScoreCurrentScore(MessageSender, int);
  void MessagePlayTurnCurrentTurn(MessageSender, int);
  void MessagePlayContinue(MessageSender);
  void MessageTweenAllKill(MessageSender);

  int _currentScore = 0;
  int _currentTurn = 0;
  int _bestScore = 0;
  int _bestTurn = 0;
};

}  // namespace qb
