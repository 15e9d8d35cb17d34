#pragma once
// The small displays of the port screen: the rolling Dragon Ball balance (gameScorePoint), the counts per
// kind (FishTextCount) and the food panel's countdowns (FoodUi).
#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

/// A food stock as the current language writes it ("3개", "x3").
std::string FoodStockText(int units);
/// The current language's text for `key` with "{0}" replaced by `value`; `fallback` when the table lacks it.
std::string PortTextWith(std::string_view key, std::string_view fallback, std::string_view value);

/// Rolls the shown balance towards PortInfo::GamePoint one step a frame: by 1000, 100, 10 or 1, the
/// largest step that does not overshoot by more than the distance left.
class gameScorePoint : public engine::Component {
 public:
  engine::ObjectId GamePointText;
  float GetPoint = 0;

  /// One step of the roll from `shown` towards `balance`.
  static float Step(float shown, float balance);
  void Start() override;
  void Update() override;

 private:
  void Write();
};

/// Writes the number of records of kinds 0..4 (dead ones included) once when it starts.
class FishTextCount : public engine::Component {
 public:
  std::array<engine::ObjectId, 5> Size{};  // Size_S .. Size_D
  std::array<int, 5> Count{};
  void Start() override { ReCount(); }
  void ReCount();
};

/// The food panel: per fish size the life left of its hungriest fish (as of the last load), a warning
/// under 180 minutes, and the food stock; one mark shown while any warning is.
class FoodUi : public engine::Component {
 public:
  static constexpr int WARNING_MINUTES = 180;
  std::array<engine::ObjectId, 3> HungryTime{};
  std::array<engine::ObjectId, 3> GetItemCount{};
  std::array<engine::ObjectId, 3> dieText{};
  engine::ObjectId fooddieText;
  bool ActiviteShow = false;

  void OnEnable() override { ActiviteShow = true; }
  void OnDisable() override { ActiviteShow = false; }
  void FixedUpdate() override;
  /// The panel's texts as of now.
  void Refresh();
};

}  // namespace qb
