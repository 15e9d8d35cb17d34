/*
 * Plain float value types with componentwise arithmetic, plus the interpolation helpers and angle
 * constants that go with them. Operators return new values, and only the compound assignments
 * change their object. Nothing is range-checked or clamped, apart from the guards in Normalized
 * and Angle, so colour channels may leave 0..1.
 */
#pragma once
// Small value types shared by the whole engine: 2D/3D vectors and RGBA colours.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor must not be zero; with IEEE floats that gives infinities or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison without tolerance, so values reached by different arithmetic may differ in
  // the last bit.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, which is enough for comparing distances if the other side is squared
  // too.
  constexpr float LengthSquared() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // A zero vector stays zero instead of dividing by zero, so the result isn't always of length
    // one.
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The z part of the 3D cross product: positive when b lies counter-clockwise from a, as (1,0)
  // and (0,1) give 1, and zero when they are parallel.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  /// Rotates counter-clockwise by `degrees`.
  Vec2 Rotated(float degrees) const {
    const float r = degrees * 3.14159265358979323846f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {x * c - y * s, x * s + y * c};
  }
  /// Unsigned angle between two vectors in degrees (0..180).
  static float Angle(Vec2 a, Vec2 b) {
    const float d = std::sqrt(a.LengthSquared() * b.LengthSquared());
    // With a vector of zero or nearly zero length the angle has no meaning; 0 is returned and the
    // division below is avoided.
    if (d < 1e-15f) return 0.0f;
    float c = Dot(a, b) / d;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 180.0f / 3.14159265358979323846f;
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it mirrors
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// 0xRRGGBB with full alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    // Each byte is scaled from 0..255 to 0..1: 0xFF8000 gives 1, about 0.502 and 0. Bits above the
    // low 24 are ignored, and alpha is passed through as given.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  // Multiplies alpha as well, so tinting by opaque white changes nothing.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// t is not clamped, so values outside 0..1 extrapolate: Lerp(2, 6, 1.5) is 8.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

}  // namespace engine
