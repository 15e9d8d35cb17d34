#pragma once
// Where a widget goes: its position and size in the parent's units (canvas units under an unscaled
// parent: one unit is one pixel of the 1080x1920 screen, y up), measured from an anchor point of the
// parent's rectangle, the centre unless told. Every builder of the kit takes one.
#include "engine/math/Vec.h"

namespace qb::ui {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

struct Box {
  engine::Vec2 pos{};
  engine::Vec2 size{100, 100};
  engine::Vec2 anchor = kCentre;
};

/// Evenly spaced points along a line: the slots of a row of round buttons or a column of wide ones.
struct Line {
  engine::Vec2 first{};
  engine::Vec2 step{};
  engine::Vec2 At(int index) const { return first + step * static_cast<float>(index); }
  /// `count` slots centred on `centre`.
  static Line Centred(engine::Vec2 centre, engine::Vec2 step, int count) {
    return {centre - step * (static_cast<float>(count - 1) * 0.5f), step};
  }
};

}  // namespace qb::ui
