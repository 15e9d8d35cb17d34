#pragma once
// The terms consent screen ("AgreeScene"): two check marks the player toggles; once both are on the
// consent is stored and the loading scene follows. Closing asks whether to quit the game.
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class AgreeController : public engine::Component {
 public:
  /// The "on" pictures of the two check boxes.
  engine::ObjectId Check1Mark;
  engine::ObjectId Check2Mark;

  void OnCheck1();
  void OnCheck2();
  void OnClose();

  bool check1() const { return _check1; }
  bool check2() const { return _check2; }

  void Awake() override;

 private:
  void Toggle(bool& value, engine::ObjectId mark);
  bool _check1 = false;
  bool _check2 = false;
  bool _done = false;
};

}  // namespace qb
