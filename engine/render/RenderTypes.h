#pragma once
// Plain value types of the drawing API. Coordinates are LOGICAL screen pixels (the 1080×1920 portrait
// screen by default), origin at the top-left corner, x to the right, y DOWN. Angles are degrees,
// positive = clockwise on screen (what y-down makes of a counter-clockwise rotation in math terms).
#include "engine/math/Vec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Axis-aligned rectangle: top-left corner and size.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectF&) const = default;
  constexpr float Right() const { return x + w; }
  constexpr float Bottom() const { return y + h; }
  constexpr bool Empty() const { return !(w > 0 && h > 0); }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  /// Overlap of two rectangles; an empty rectangle (w or h 0) when they do not overlap.
  static constexpr RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const float x1 = a.Right() < b.Right() ? a.Right() : b.Right();
    const float y1 = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

/// One 8-bit RGBA pixel as read back from a frame.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

/// A frame read back from the render target, row-major, top row first, in TARGET pixels.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;
  Rgba8 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool Empty() const { return pixels.empty(); }
};

/// A picture known to the texture cache. Handles stay valid for the life of the renderer that gave
/// them out; a missing or unreadable picture still gets a handle (`ok` false, native size 0) and draws
/// nothing.
struct Image {
  std::string resourcePath;  // as asked for, e.g. "Textures/Icons/Icon_Item_001"
  bool ok = false;
  bool vector = false;       // SVG: rasterised per drawn size; otherwise a bitmap loaded once
  Vec2 nativeSize;           // SVG width/height (or viewBox), or the bitmap's pixel size
  const void* owner = nullptr;  // the cache that made it; a foreign handle draws nothing
  std::uint32_t slot = 0;       // its index there
};
using ImageRef = const Image*;

/// How a picture is placed: tint (multiplied, including alpha), rotation about a pivot, an optional
/// source sub-rectangle and mirroring.
struct ImageStyle {
  Color tint = Color::White();
  float rotation = 0;            // degrees, clockwise on screen
  Vec2 pivot{0.5f, 0.5f};        // normalised within the destination rectangle, (0,0) = top-left
  std::optional<RectF> source;   // in the picture's native pixels, top-left origin; whole picture if unset
  bool flipX = false, flipY = false;
};

/// Borders of a 9-slice picture, in the picture's native pixels.
struct SliceBorders {
  float left = 0, top = 0, right = 0, bottom = 0;
  float scale = 1;        // logical pixels per native pixel for the border bands
  bool fillCenter = true;
};

/// Partial drawing of a picture, as for progress bars and cool-down dials.
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a fill starts. Horizontal uses Left/Right, Vertical uses Bottom/Top, Radial360 any of them
/// (the direction from the centre at which the sweep begins).
enum class FillOrigin { Bottom, Right, Top, Left };

struct FillStyle {
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Left;
  float amount = 1;       // 0..1, clamped
  bool clockwise = true;  // Radial360 only, as seen on screen
};

/// Size of a line of text, in logical pixels.
struct TextMetrics {
  float width = 0;
  float height = 0;   // line height (ascent + descent)
  float ascent = 0;   // top of the line box to the baseline
};

/// Copies of a line of text drawn around it, under it, so that it reads on any ground: eight at `distance`
/// logical pixels (the four sides and the four diagonals), and with `innerRing` eight more at half that
/// distance, which keeps the corners of a thick outline solid.
struct TextOutline {
  Color color{0, 0, 0, 0};
  float distance = 0;
  bool innerRing = false;
};

}  // namespace engine
