#pragma once
// The finish button beside the field: it shows while a long volley may be finished at once and pressing
// it does so (the scene assembler says how). Lives on a holder object that shows and hides the button
// (Button) and its caption.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class FinishVolleyButton : public engine::Component {
 public:
  engine::ObjectId Button;        // the round button
  engine::ObjectId Caption;       // its caption above it
  std::function<bool()> offered;  // the finish is on offer now
  std::function<bool()> request;  // finishes the volley; false when it was not on offer

  void Start() override;
  void Update() override;
  void OnClickButton();
  bool shown() const { return _shown; }

 private:
  void Show(bool on);
  bool _shown = true;
};

}  // namespace qb
