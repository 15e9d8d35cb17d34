#pragma once
// The stage list of one boss series, "BossStageScene", built in code for the series in the hand-over
// store's Mode (BossA when it holds no boss series). Objects that scripts and tests find by path:
//
//   Main Camera
//   MainCanvas                            tag MainCanvas; BossStageController, LocalTexts
//     Background, BackButton, Header/Title (the series' name)
//     Summary/{Cleared/Count, Stars/Count}   stages cleared and stars earned in the series
//     Stages                              ScrollView (vertical), three tiles a row
//       Content/A-01 .. A-30              a tile each (named by the stage's Name2): BossStageButton
//         Frame, Field (the stage's layout in miniature), Name, Stars/Star_0..2, Lock, LastPlayed
//
// An open stage's tile starts it (its boss id under the hand-over key BossID, then "GameScene"); a locked
// one says which stage opens it. Back (the button or the back key) returns to the main menu, which shows
// the boss mode pages again.
#include <vector>

#include "core/GameTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class Scene;
}

namespace qb {

struct BossData;

/// On a stage tile.
class BossStageButton : public engine::Component {
 public:
  int BossID = 0;
  bool locked() const { return _locked; }
  int stars() const { return _stars; }
  void Set(bool locked, int stars) {
    _locked = locked;
    _stars = stars;
  }
  void OnClickButton();

 private:
  bool _locked = true;
  int _stars = 0;
};

class BossStageController : public engine::Component {
 public:
  ModeType Mode = ModeType::BossA;
  engine::ObjectId Stages;  // the scroll view
  std::vector<engine::ObjectId> Tiles;
  int LastPlayedIndex = -1;  // tile of the stage last started, or -1

  void Start() override;
  void OnClickBack();
  void OnClickStage(const BossData& stage, bool locked);
  /// Scrolls the list so that the tile `index` is in view (in the middle where the list allows).
  void ShowTile(int index);
  /// The tile's row top from the content's top, and the rows' step.
  static float TileTop(int index);

 private:
  bool _leaving = false;
};

void BuildBossStageScene(engine::Scene& scene);
void RegisterBossStageScene();

}  // namespace qb
