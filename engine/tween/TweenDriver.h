#pragma once
// How a tween reads and writes its value. Internal to the tween engine and its templates.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/math/Vec.h"

namespace engine::detail {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  /// Reads the start value (when the tween starts, after its delay). false: the target is gone.
  virtual bool Begin(bool relative) = 0;
  /// Writes start + (end - start) * eased. false: the target is gone.
  virtual bool Apply(float eased) = 0;
};

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline double LerpValue(double a, double b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color LerpValue(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }
template <class I>
requires std::is_integral_v<I> I LerpValue(I a, I b, float t) {
  // Counters show whole numbers: round to the nearest one, in double so 64-bit scores stay exact.
  return static_cast<I>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}

inline float AddValue(float a, float b) { return a + b; }
inline double AddValue(double a, double b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return a + b; }
inline Color AddValue(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class I>
requires std::is_integral_v<I> I AddValue(I a, I b) { return static_cast<I>(a + b); }

/// A value reached through a getter and a setter that report whether their target still exists.
template <class T>
class ValueDriver final : public TweenDriver {
 public:
  using Getter = std::function<bool(T&)>;
  using Setter = std::function<bool(const T&)>;
  /// With `from` set the getter is not needed (plain numbers).
  ValueDriver(Getter get, Setter set, T end, std::optional<T> from = std::nullopt)
      : get_(std::move(get)), set_(std::move(set)), end_(end), from_(from) {}

  bool Begin(bool relative) override {
    if (from_) {
      start_ = *from_;
    } else if (!get_ || !get_(start_)) {
      return false;
    }
    target_ = relative ? AddValue(start_, end_) : end_;
    return true;
  }
  bool Apply(float eased) override { return set_(LerpValue(start_, target_, eased)); }

 private:
  Getter get_;
  Setter set_;
  T end_;
  std::optional<T> from_;
  T start_{};
  T target_{};
};

}  // namespace engine::detail
