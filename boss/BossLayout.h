#pragma once
// The vocabulary of boss stage layouts (data/Datas/Boss/README.md is the authoring guide):
//
// - Units are board slots: x counts slot widths from the left wall (0..7), y counts row heights down from
//   the top wall (0..kFieldRows). A position is the centre of an object.
// - `Positions` is a flat list of (x, y) pairs; position index i is (Positions[2i], Positions[2i+1]).
// - `Scales` is a flat list of (sx, sy) pairs multiplying an object's base size; scale index j is
//   (Scales[2j], Scales[2j+1]).
// - Each `Objects` entry places one copy of its kind at every position in `PositionIndexes`. Its
//   `ScaleIndexes` is empty (scale 1 x 1), one index (for every copy) or one index per copy.
// - Copies are numbered in file order (object by object, copy by copy, from 0): the placement index that
//   `MoveAnimations[].Index` and `RotateAnimations[].Index` name.
// - A move animation sends its placement from its position through the (dx, dy) offsets of `Value` in
//   order and back, at constant speed, looping; `Duration` is the seconds of one loop (> 0).
// - A rotate animation turns its placement once every |Duration| seconds, counter-clockwise when Duration
//   is positive, clockwise when negative.
// - Object names: "Boss" (the boss brick, the stage's HP), "Gauge_<N>" (a brick with N hit points),
//   "Block" (unbreakable box), "Pillar" (unbreakable circle), "Ball" (a pick-up worth the stage's
//   PlusBallCount balls). The stage is cleared when every Boss and Gauge brick is broken.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boss/BossData.h"
#include "boss/BossStageData.h"

namespace qb::bosslayout {

inline constexpr float kFieldColumns = 7.0f;
inline constexpr float kFieldRows = 10.0f;

enum class Kind { Boss, Gauge, Block, Pillar, Ball };

struct ObjectKind {
  Kind kind;
  int hitPoints = 0;  // Gauge only
};

/// The kind named by an object name, or nullopt for a name outside the vocabulary.
std::optional<ObjectKind> ParseObjectName(std::string_view name);

/// Base size in slots at scale 1 (width, height; circles use the width as diameter).
struct Size {
  float w, h;
};
Size BaseSize(Kind kind);

/// Whether balls break it (and it counts for the clear).
inline bool IsBreakable(Kind k) { return k == Kind::Boss || k == Kind::Gauge; }

struct Placement {
  int index = 0;        // placement index (what animations name)
  int objectIndex = 0;  // entry of Objects
  Kind kind = Kind::Block;
  int hitPoints = 0;  // Boss: the stage's HP; Gauge: from the name; 0 otherwise
  float x = 0, y = 0;
  float sx = 1, sy = 1;
  const BossStageData::MoveAnimation* move = nullptr;
  const BossStageData::RotateAnimation* rotate = nullptr;
};

/// Every problem that would stop a board being built from `layout` (empty when it is sound).
std::vector<std::string> ValidateLayout(const BossStageData& layout);

/// The placements of a layout that ValidateLayout accepts; `stage` gives the Boss brick's hit points.
/// nullopt (with the first problem in `error`) for a layout it rejects.
std::optional<std::vector<Placement>> ResolvePlacements(const BossStageData& layout, const BossData& stage,
                                                        std::string* error = nullptr);

}  // namespace qb::bosslayout
