#pragma once
// The play screen's slide-out fish box: a small tank with the run's creatures, the counts per kind and
// the four merge slots of the port. Closed, only its handle shows, in the column right of the field; a
// press on the handle slides it out over the field (and back). Merges here are the port's own
// (port::ChangeFish): the port sees the result when it opens.
//
//   MainCanvas/HUD/FishBox (PlayFishBox)  Handle (its first child the arrow), Panel/{Sizes/Size_S..Size_D,
//   Tank/Water/FishGrub, Merge/Item_0..3/{Button, Count, Gage/Gage_On}}
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class GameObject;
}

namespace qb {

class PlayFishBox : public engine::Component {
 public:
  static constexpr float OPEN_X = 252, CLOSED_X = 905;  // the box's left edge, from the screen's left
  static constexpr float SLIDE_SECONDS = 0.1f;

  engine::ObjectId FishGrub;
  std::array<engine::ObjectId, 5> SizeTexts{};
  std::array<int, 5> Counts{};
  std::array<engine::ObjectId, 4> FishItemButton{};
  std::array<engine::ObjectId, 4> FishCount{};
  std::array<engine::ObjectId, 4> FishUpGage{};
  bool _MyFishShowCheck = false;
  engine::ObjectId _fishOpenBUtton;

  /// Slides the box out or in; the handle's arrow turns to show which way it goes next.
  void OnClick_My_FishBox(engine::ObjectId button);
  /// The number of records of kinds 0..4 in the five count texts.
  void UpDateCount();
  void ReFresh_Conut();
  void OnClick_ChangeFish(int slot);

  void Start() override;

  /// Builds the box under the HUD.
  static PlayFishBox* Build(engine::GameObject* hud);
};

}  // namespace qb
