#pragma once
// The daily run's plate in the HUD: the day whose board is played, under the caption "Daily Run", or
// "Practice run" in gold when the day's attempt was used by an earlier start. Follows the run as it
// starts or resumes.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class DailyRunInfo : public engine::Component {
 public:
  engine::ObjectId DateText;
  engine::ObjectId CaptionText;
  std::string DailyCaption;
  std::string PracticeCaption;

  void Update() override;
  bool practiceShown() const { return _practice; }

 private:
  bool _practice = false;
  bool _shown = false;
};

}  // namespace qb
