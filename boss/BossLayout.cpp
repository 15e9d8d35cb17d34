/*
 * Turns a parsed stage layout into a flat list of placements. ValidateLayout walks the whole
 * layout and collects problems rather than stopping at the first; ResolvePlacements calls it and
 * then indexes without further checks. Both walk Objects and their PositionIndexes in the same
 * order, and that shared numbering is what the animation indexes refer to, so the two loops must
 * change together.
 */
#include "boss/BossLayout.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <set>

namespace qb::bosslayout {
namespace {

// Edges count as inside, so (7, 10) passes; a NaN coordinate fails the comparisons and counts as
// outside.
bool InField(float x, float y) { return x >= 0 && x <= kFieldColumns && y >= 0 && y <= kFieldRows; }

// Counts whole pairs: 5 floats give 2, so index arithmetic based on it does not read past an odd
// tail.
std::size_t PairCount(const std::vector<float>& v) { return v.size() / 2; }

}  // namespace

std::optional<ObjectKind> ParseObjectName(std::string_view name) {
  if (name == "Boss") return ObjectKind{Kind::Boss};
  if (name == "Block") return ObjectKind{Kind::Block};
  if (name == "Pillar") return ObjectKind{Kind::Pillar};
  if (name == "Ball") return ObjectKind{Kind::Ball};
  constexpr std::string_view gauge = "Gauge_";
  if (name.starts_with(gauge)) {
    const auto digits = name.substr(gauge.size());
    // Refusing a leading zero rules out "Gauge_0" as well as "Gauge_05".
    if (digits.empty() || digits.front() == '0') return std::nullopt;
    int hp = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hp);
    // Overflow sets ec, trailing text as in "Gauge_12x" leaves end short of the last character,
    // and a negative number parses but falls below 1.
    if (ec != std::errc() || end != digits.data() + digits.size() || hp < 1) return std::nullopt;
    return ObjectKind{Kind::Gauge, hp};
  }
  return std::nullopt;
}

Size BaseSize(Kind kind) {
  switch (kind) {
    case Kind::Ball:
      return {0.5f, 0.5f};
    default:
      return {1.0f, 1.0f};
  }
}

std::vector<std::string> ValidateLayout(const BossStageData& layout) {
  std::vector<std::string> problems;
  const auto add = [&problems](std::string p) { problems.push_back(std::move(p)); };

  if (layout.Positions.size() % 2 != 0) add("Positions must hold (x, y) pairs");
  if (layout.Scales.size() % 2 != 0) add("Scales must hold (sx, sy) pairs");
  const std::size_t positions = PairCount(layout.Positions);
  const std::size_t scales = PairCount(layout.Scales);
  for (std::size_t i = 0; i < positions; ++i) {
    const float x = layout.Positions[2 * i], y = layout.Positions[2 * i + 1];
    if (!InField(x, y)) add(fmt::format("position {} ({}, {}) lies outside the 7 x 10 field", i, x, y));
  }
  for (std::size_t i = 0; i < scales; ++i) {
    // Written as negated comparisons so that NaN is refused along with zero and negatives.
    if (!(layout.Scales[2 * i] > 0) || !(layout.Scales[2 * i + 1] > 0))
      add(fmt::format("scale {} must be positive on both axes", i));
  }

  int placements = 0, bosses = 0, breakables = 0;
  std::vector<std::pair<float, float>> placementPositions;
  for (std::size_t o = 0; o < layout.Objects.size(); ++o) {
    const auto& object = layout.Objects[o];
    const auto kind = ParseObjectName(object.Name);
    if (!kind) add(fmt::format("object {} has an unknown name \"{}\"", o, object.Name));
    if (object.PositionIndexes.empty()) add(fmt::format("object {} (\"{}\") has no positions", o, object.Name));
    const std::size_t copies = object.PositionIndexes.size();
    // With three positions, 0, 1 or 3 scale indexes pass and 2 do not.
    if (object.ScaleIndexes.size() > 1 && object.ScaleIndexes.size() != copies)
      add(fmt::format("object {} needs no, one or {} scale indexes, not {}", o, copies, object.ScaleIndexes.size()));
    for (int s : object.ScaleIndexes) {
      if (s < 0 || static_cast<std::size_t>(s) >= scales) add(fmt::format("object {} names missing scale {}", o, s));
    }
    for (int p : object.PositionIndexes) {
      if (p < 0 || static_cast<std::size_t>(p) >= positions) {
        add(fmt::format("object {} names missing position {}", o, p));
        // Keeps one entry for each placement even when its position is missing, so that
        // placementPositions[a.Index] below still lines up with the numbering.
        placementPositions.emplace_back(0.f, 0.f);
      } else {
        placementPositions.emplace_back(layout.Positions[2 * p], layout.Positions[2 * p + 1]);
      }
      if (kind && IsBreakable(kind->kind)) ++breakables;
      if (kind && kind->kind == Kind::Boss) ++bosses;
      ++placements;
    }
  }
  if (bosses != 1) add(fmt::format("a layout needs exactly one Boss, this one has {}", bosses));
  if (breakables == 0) add("a layout needs something to break");

  // Two sets, because a placement may have one move and one rotate animation, but not two of the
  // same sort.
  std::set<int> moved, rotated;
  for (const auto& a : layout.MoveAnimations) {
    if (a.Index < 0 || a.Index >= placements) {
      add(fmt::format("move animation names missing placement {}", a.Index));
      continue;
    }
    if (!moved.insert(a.Index).second) add(fmt::format("placement {} has two move animations", a.Index));
    if (!(a.Duration > 0)) add(fmt::format("move animation of placement {} needs a positive Duration", a.Index));
    if (a.Value.empty() || a.Value.size() % 2 != 0)
      add(fmt::format("move animation of placement {} needs (dx, dy) pairs", a.Index));
    // Offsets are measured from the start position, not from the previous point: from (3.5, 2),
    // the Value {2, 0, -2, 0} visits (5.5, 2) and (1.5, 2).
    const auto [x0, y0] = placementPositions[static_cast<std::size_t>(a.Index)];
    for (std::size_t i = 0; i + 1 < a.Value.size(); i += 2) {
      if (!InField(x0 + a.Value[i], y0 + a.Value[i + 1]))
        add(fmt::format("move animation of placement {} leaves the field", a.Index));
    }
  }
  for (const auto& a : layout.RotateAnimations) {
    if (a.Index < 0 || a.Index >= placements) {
      add(fmt::format("rotate animation names missing placement {}", a.Index));
      continue;
    }
    if (!rotated.insert(a.Index).second) add(fmt::format("placement {} has two rotate animations", a.Index));
    // Negative values pass, since the sign gives the direction.
    if (a.Duration == 0 || !std::isfinite(a.Duration))
      add(fmt::format("rotate animation of placement {} needs a non-zero Duration", a.Index));
  }
  return problems;
}

std::optional<std::vector<Placement>> ResolvePlacements(const BossStageData& layout, const BossData& stage,
                                                        std::string* error) {
  // The unguarded dereference and indexing below depend on this check; error stays untouched on
  // success.
  if (const auto problems = ValidateLayout(layout); !problems.empty()) {
    if (error) *error = problems.front();
    return std::nullopt;
  }
  std::vector<Placement> out;
  for (std::size_t o = 0; o < layout.Objects.size(); ++o) {
    const auto& object = layout.Objects[o];
    const auto kind = *ParseObjectName(object.Name);
    for (std::size_t c = 0; c < object.PositionIndexes.size(); ++c) {
      Placement p;
      // Numbers run on across objects: with 1, 3 and 2 copies, the third object's first copy gets
      // 4.
      p.index = static_cast<int>(out.size());
      p.objectIndex = static_cast<int>(o);
      p.kind = kind.kind;
      p.hitPoints = kind.kind == Kind::Boss ? stage.HP : kind.hitPoints;
      const auto pos = static_cast<std::size_t>(object.PositionIndexes[c]);
      p.x = layout.Positions[2 * pos];
      p.y = layout.Positions[2 * pos + 1];
      if (!object.ScaleIndexes.empty()) {
        // A lone index serves all copies; otherwise copy c takes entry c. With no index the
        // Placement default of 1 x 1 stands.
        const auto s =
            static_cast<std::size_t>(object.ScaleIndexes.size() == 1 ? object.ScaleIndexes[0] : object.ScaleIndexes[c]);
        p.sx = layout.Scales[2 * s];
        p.sy = layout.Scales[2 * s + 1];
      }
      out.push_back(p);
    }
  }
  // These pointers refer into layout's own animation lists, so layout must outlive the placements
  // and those lists must not change meanwhile.
  for (const auto& a : layout.MoveAnimations) out[static_cast<std::size_t>(a.Index)].move = &a;
  for (const auto& a : layout.RotateAnimations) out[static_cast<std::size_t>(a.Index)].rotate = &a;
  return out;
}

}  // namespace qb::bosslayout
