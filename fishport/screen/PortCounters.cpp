/*
 * Turns the port's numbers into label text. The balance is polled every frame and rolled until it
 * matches, the counts are written when ReCount runs, and the food panel rewrites itself on each
 * fixed step while it is enabled. Label writes go through WriteLabel, which passes over an id with
 * no live object or no label.
 */
#include "fishport/screen/PortCounters.h"

#include <cmath>
#include <string>

#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "fishport/PortInfo.h"
#include "fishport/PortRules.h"

namespace qb {
namespace {

void WriteLabel(engine::ObjectId id, std::string text) {
  if (engine::GameObject* o = engine::Live(id))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(std::move(text));
}

}  // namespace

std::string PortTextWith(std::string_view key, std::string_view fallback, std::string_view value) {
  std::string text = TextManager::Instance().TextOr(key, fallback);
  // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
  // expanded again and the loop ends.
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

std::string FoodStockText(int units) { return PortTextWith("PortFoodStock", "x{0}", std::to_string(units)); }

float gameScorePoint::Step(float shown, float balance) {
  const float gap = std::fabs(balance - shown);
  // The bounds are strict: a gap of 1500 takes one step of 1000, then four of 100 down to 100,
  // nine of 10 down to 10, then steps of 1. A gap below 1 is its own step, so the roll does not
  // swing around a fractional balance.
  const float step = gap > 1000 ? 1000.0f : gap > 100 ? 100.0f : gap > 10 ? 10.0f : std::min(gap, 1.0f);
  return shown < balance ? shown + step : shown - step;
}

void gameScorePoint::Start() {
  // Starts at the current balance, so opening the screen shows no roll up from zero.
  GetPoint = PortInfo::ins()->GamePoint();
  Write();
}

void gameScorePoint::Update() {
  const float balance = PortInfo::ins()->GamePoint();
  if (GetPoint == balance) return;
  GetPoint = Step(GetPoint, balance);
  Write();
}

void gameScorePoint::Write() { WriteLabel(GamePointText, PortInfo::GamePointText(GetPoint)); }

void FishTextCount::ReCount() {
  const auto& lists = PortInfo::ins()->FishList;
  for (std::size_t k = 0; k < Size.size(); ++k) {
    Count[k] = static_cast<int>(lists[k].size());
    WriteLabel(Size[k], std::to_string(Count[k]));
  }
}

void FoodUi::FixedUpdate() {
  if (ActiviteShow) Refresh();
}

void FoodUi::Refresh() {
  PortInfo& port = *PortInfo::ins();
  const auto now = engine::DateTime::Now();
  bool anyWarning = false;
  for (int size = 0; size < 3; ++size) {
    const auto s = static_cast<std::size_t>(size);
    const auto& list = port.FishList[s];
    const int at = port.DieTime[s];
    bool warning = false;
    std::string left = "00 : 00 : 00";
    // DieTime is a stored index that this method does not recompute, so it is checked against the
    // list's present size. An empty list or an index out of range shows zeros and gives no
    // warning.
    if (!list.empty() && at >= 0 && static_cast<std::size_t>(at) < list.size()) {
      const auto deadline = list[static_cast<std::size_t>(at)]->LastTime;
      left = port::TimeLeftText(deadline, now);
      // 180 minutes are 10800 seconds; exactly 10800 left does not warn yet.
      warning = engine::DateTime::SecondsBetween(now, deadline) < WARNING_MINUTES * 60;
    }
    WriteLabel(HungryTime[s], TextManager::Instance().TextOr("FIshingPortButton19", "Time Left") + "\n" + left);
    if (engine::GameObject* mark = engine::Live(dieText[s])) mark->SetActive(warning);
    WriteLabel(GetItemCount[s], FoodStockText(port.Food_ItemGet(size)));
    anyWarning = anyWarning || warning;
  }
  if (engine::GameObject* mark = engine::Live(fooddieText)) mark->SetActive(anyWarning);
}

}  // namespace qb
