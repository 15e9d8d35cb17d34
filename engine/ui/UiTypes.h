#pragma once
// Small value types of the UI and sprite layers.
//
// Coordinates here follow the game's convention: y UP. "Screen" means logical screen pixels with the
// origin at the BOTTOM-LEFT corner (see Screen.h); the renderer's top-left convention is reached only
// through Screen::ToTopLeft.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// Axis-aligned rectangle, y up: (x, y) is the lower-left corner.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const UiRect&) const = default;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 size() const { return {w, h}; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  /// Edges included, as a finger on the border of a button still presses it.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  static constexpr UiRect FromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  /// Overlap; zero size when the two do not overlap.
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    const float x1 = std::fmin(a.x + a.w, b.x + b.w), y1 = std::fmin(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

/// Where an object's local space lands: local point l maps to position + rotate(rotation, l * scale).
/// Composes exactly like Transform (scale along the chain, rotations summed), so a pose built down the
/// hierarchy matches Transform::TransformPoint without walking up the parents again.
struct Pose2D {
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};

  Vec2 Apply(Vec2 local) const {
    const Vec2 s{local.x * scale.x, local.y * scale.y};
    return position + (rotation == 0 ? s : s.Rotated(rotation));
  }
  /// Back into local space; a zero scale maps everything to the origin.
  Vec2 Inverse(Vec2 p) const {
    Vec2 d = p - position;
    if (rotation != 0) d = d.Rotated(-rotation);
    return {scale.x == 0 ? 0 : d.x / scale.x, scale.y == 0 ? 0 : d.y / scale.y};
  }
  /// The pose of a child placed at `localPosition`, `localRotation`, `localScale` in this space.
  Pose2D Child(Vec2 localPosition, float localRotation, Vec2 localScale) const {
    return {Apply(localPosition), rotation + localRotation, {scale.x * localScale.x, scale.y * localScale.y}};
  }
};

/// Text placement inside a rectangle (names as in the engine the game was designed on).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

using ListenerId = std::uint64_t;

/// A list of callbacks, e.g. a button's onClick. Listeners added or removed while it is invoked take
/// effect for the next invocation; an exception from a listener propagates and skips the rest.
template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;
  ListenerId AddListener(Fn fn) {
    const ListenerId id = next_++;
    listeners_.push_back({id, std::make_shared<Fn>(std::move(fn))});
    return id;
  }
  /// False when the id is unknown (already removed).
  bool RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const Entry& e : snapshot) (*e.fn)(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId next_ = 1;
};

}  // namespace engine
