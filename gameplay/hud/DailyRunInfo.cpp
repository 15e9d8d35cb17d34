/*
 * Polls the current run on each update and copies its day and practice flag to two labels, writing
 * only on a change.
 */
#include "gameplay/hud/DailyRunInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "run/CurrentRun.h"
#include "ui/Palette.h"

namespace qb {

namespace {
engine::Label* LabelOf(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o ? o->GetComponent<engine::Label>() : nullptr;
}
}  // namespace

void DailyRunInfo::Update() {
  const RunValues& run = CurrentRun::Instance().values();
  if (auto* date = LabelOf(DateText); date && date->text() != run.dailyDate) date->SetText(run.dailyDate);
  // _shown is false until the first pass, so the caption is set even when the run's flag equals
  // the initial _practice.
  if (_shown && _practice == run.dailyPractice) return;
  _shown = true;
  _practice = run.dailyPractice;
  if (auto* caption = LabelOf(CaptionText)) {
    caption->SetText(_practice ? PracticeCaption : DailyCaption);
    caption->SetColor(_practice ? ui::kGold : ui::kCaption);
  }
}

}  // namespace qb
