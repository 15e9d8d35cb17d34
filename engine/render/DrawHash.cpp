/*
 * Turns each drawing call into bytes and folds them into one running 64-bit value. A call starts
 * with a number of its own, which keeps an image and a sliced image apart, then adds its arguments
 * in a fixed order. Data that varies in length or may be absent is preceded by its count or a
 * flag. Each step builds on the previous value, so the order of calls counts too.
 */
#include "engine/render/DrawHash.h"

namespace engine {

// FNV-1a over the raw bytes of the arguments (floats compare by their bits, which is what a real
// renderer sees as well).
void DrawHash::Bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  // The multiplication wraps modulo 2^64, as unsigned arithmetic does; with n of 0 the hash stays
  // as it is.
  for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void DrawHash::AddStyle(const ImageStyle& s) {
  Add(s.tint, s.rotation, s.pivot, s.flipX, s.flipY, s.source.has_value());
  if (s.source) Add(*s.source);
}

void DrawHash::DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed) {
  Add(7, thickness, color, closed, points.size());
  // An empty span may have a null data pointer; the count of 0 hashed above already stands for it.
  if (!points.empty()) Bytes(points.data(), points.size_bytes());
}

void DrawHash::DrawImage(ImageRef image, const RectF& dst, const ImageStyle& style) {
  Add(9, image, dst);
  AddStyle(style);
}

void DrawHash::DrawImageSliced(ImageRef image, const RectF& dst, const SliceBorders& borders, const ImageStyle& style) {
  Add(10, image, dst, borders.left, borders.top, borders.right, borders.bottom, borders.scale, borders.fillCenter);
  AddStyle(style);
}

void DrawHash::DrawImageFilled(ImageRef image, const RectF& dst, const FillStyle& fill, const ImageStyle& style) {
  Add(11, image, dst, fill.method, fill.origin, fill.amount, fill.clockwise);
  AddStyle(style);
}

void DrawHash::DrawImageQuad(ImageRef image, const Vec2 corners[4], Color tint, const std::optional<RectF>& source) {
  Add(12, image, corners[0], corners[1], corners[2], corners[3], tint, source.has_value());
  if (source) Add(*source);
}

void DrawHash::DrawText(std::string_view utf8, float size, bool bold, Color color, float x, float y) {
  Add(13, size, bold, color, x, y, utf8.size());
  Bytes(utf8.data(), utf8.size());
}

void DrawHash::DrawTextOutlined(std::string_view utf8, float size, bool bold, Color color, const TextOutline& outline,
                                float x, float y) {
  Add(18, size, bold, color, outline.color, outline.distance, outline.innerRing, x, y, utf8.size());
  Bytes(utf8.data(), utf8.size());
}

}  // namespace engine
