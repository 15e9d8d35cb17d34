#pragma once
// The pause window (popup "Pause"): resume, restart the run, or leave it (home; the boss list in the boss
// modes). Game time stops while it is open. However it closes — its buttons, the back key, its scene
// going — the music resumes, game time resumes and Play_Resume is published. Leaving or restarting
// discards the run save and credits the score reached (the run's, CurrentRun) to the Dragon Balls.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
}

namespace qb {

class UIPause : public engine::Component {
 public:
  engine::ObjectId HomeButton;
  engine::ObjectId BossListButton;

  /// A label and the table key (with the text used while the tables have none) it shows.
  struct LocalLabel {
    engine::ComponentRef<engine::Label> label;
    std::string key;
    std::string fallback;
  };
  std::vector<LocalLabel> changeText;

  void OnEnable() override;
  void OnDisable() override;

  void OnResume();
  void OnClickRestart();
  void OnClickHome();
  /// Boss modes: the same way out as home, to the boss stage list.
  void OnClickBossList();

 private:
  void SetButtonLan();
  void Leave(bool toBossList);
  void Close();
  bool _pausing = false;
};

/// Adds the run's score so far to the fishing port's Dragon Ball balance (marking its save as paid);
/// returns it.
int CreditRunScore();

}  // namespace qb
