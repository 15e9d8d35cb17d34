/*
 * Stands in for a real renderer by turning each drawing call into a DrawCall appended to one list,
 * in the order received. BeginFrame empties that list, so a test runs a frame and then reads
 * calls, Of() or Order() before the next one begins. Images and text sizes are made up from simple
 * rules, which lets layout results be worked out by hand.
 */
#pragma once
// A Renderer that records what it is asked to draw, for UI logic tests. Text is measured as
// 0.5 × size per character wide, 1.2 × size tall, ascent = size.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace ui_test {

struct DrawCall {
  enum Kind { Rect, Quad, Line, Polyline, Circle, Image, Sliced, Filled, ImageQuad, Text, PushClip, PopClip };
  // Not explicit, so the overrides can push a braced list. The arguments follow the order of the
  // fields; style, fill and points are set afterwards by the calls that need them.
  DrawCall(Kind k, std::string w = {}, engine::RectF r = {}, engine::Color c = {}, float s = 0, engine::Vec2 a = {})
      : kind(k), what(std::move(w)), rect(r), color(c), size(s), at(a) {}
  Kind kind;
  std::string what;  // picture path or text
  engine::RectF rect;
  engine::Color color;
  float size = 0;   // text size, line thickness, circle radius
  engine::Vec2 at;  // text position, circle centre
  engine::ImageStyle style;
  engine::FillStyle fill;
  std::vector<engine::Vec2> points;
};

class FakeRenderer final : public engine::Renderer {
 public:
  std::vector<DrawCall> calls;
  // Keeps counting across frames, unlike calls, so compare the difference between two readings.
  int measureCalls = 0;
  /// A size at which every text measures 1000 units wider, as a font's uneven hinting can make one size
  /// need more room than the next larger one (0: none).
  float unevenSize = 0;
  int frames = 0;
  // Read when a path is first loaded. A size entered later does not change an image that already
  // exists, so fill this in before loading.
  std::map<std::string, engine::Vec2> nativeSizes;  // by picture path

  static float CharWidth(float size) { return 0.5f * size; }

  void BeginFrame(engine::Color) override {
    calls.clear();
    ++frames;
  }
  void EndFrame() override {}
  void Present() override {}
  const engine::ScreenMapping& Mapping() const override { return mapping_; }
  // Both sizes given to the mapping are the same, so logical units and output pixels match one to
  // one.
  void SetLogicalSize(engine::Vec2 size) override { mapping_ = engine::ScreenMapping(size, size); }

  void FillRect(const engine::RectF& r, engine::Color c) override { calls.push_back({DrawCall::Rect, "", r, c}); }
  void DrawRectOutline(const engine::RectF& r, float t, engine::Color c) override {
    // Shares the Rect kind with filled rectangles. The word "outline" tells them apart, and it
    // also turns up in Order().
    calls.push_back({DrawCall::Rect, "outline", r, c, t});
  }
  void FillQuad(const engine::Vec2 corners[4], engine::Color c) override {
    DrawCall d{DrawCall::Quad, "", {}, c};
    // Copied, because the array belongs to the caller and may be gone when the test looks at it.
    d.points.assign(corners, corners + 4);
    calls.push_back(d);
  }
  void DrawLine(engine::Vec2 a, engine::Vec2 b, float t, engine::Color c) override {
    DrawCall d{DrawCall::Line, "", {}, c, t};
    d.points = {a, b};
    calls.push_back(d);
  }
  void DrawPolyline(std::span<const engine::Vec2> pts, float t, engine::Color c, bool) override {
    DrawCall d{DrawCall::Polyline, "", {}, c, t};
    d.points.assign(pts.begin(), pts.end());
    calls.push_back(d);
  }
  void FillCircle(engine::Vec2 centre, float radius, engine::Color c) override {
    calls.push_back({DrawCall::Circle, "", {}, c, radius, centre});
  }

  // Loading a path again returns the same pointer, so images can be compared by address. Every
  // path loads successfully, and one without an entry in nativeSizes measures 100 by 100.
  engine::ImageRef LoadImage(std::string_view path) override {
    for (const auto& i : images_)
      if (i.resourcePath == path) return &i;
    engine::Image img;
    img.resourcePath = std::string(path);
    img.ok = true;
    auto it = nativeSizes.find(img.resourcePath);
    img.nativeSize = it != nativeSizes.end() ? it->second : engine::Vec2{100, 100};
    images_.push_back(img);
    return &images_.back();
  }
  engine::Vec2 NativeSize(engine::ImageRef image) const override { return image ? image->nativeSize : engine::Vec2{}; }
  // The image must not be null in the drawing calls, which read its path directly, whereas
  // NativeSize accepts null and answers with a zero size.
  void DrawImage(engine::ImageRef image, const engine::RectF& dst, const engine::ImageStyle& style) override {
    DrawCall d{DrawCall::Image, image->resourcePath, dst, style.tint};
    d.style = style;
    calls.push_back(d);
  }
  void DrawImageSliced(engine::ImageRef image, const engine::RectF& dst, const engine::SliceBorders& b,
                       const engine::ImageStyle& style) override {
    // For sliced images the size field carries the scale of the borders; the border widths are not
    // recorded.
    DrawCall d{DrawCall::Sliced, image->resourcePath, dst, style.tint, b.scale};
    d.style = style;
    calls.push_back(d);
  }
  void DrawImageFilled(engine::ImageRef image, const engine::RectF& dst, const engine::FillStyle& fill,
                       const engine::ImageStyle& style) override {
    DrawCall d{DrawCall::Filled, image->resourcePath, dst, style.tint};
    d.style = style;
    d.fill = fill;
    calls.push_back(d);
  }
  void DrawImageQuad(engine::ImageRef image, const engine::Vec2 corners[4], engine::Color tint,
                     const std::optional<engine::RectF>&) override {
    DrawCall d{DrawCall::ImageQuad, image->resourcePath, {}, tint};
    d.points.assign(corners, corners + 4);
    calls.push_back(d);
  }

  engine::TextMetrics MeasureText(std::string_view utf8, float size, bool) override {
    ++measureCalls;
    // Counts code points rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx), so a
    // two-byte letter counts once. Three characters at size 20 measure 30 wide and 24 tall, with
    // an ascent of 20. Bold makes no difference.
    int chars = 0;
    for (unsigned char c : utf8)
      if ((c & 0xC0) != 0x80) ++chars;
    // An exact match, so neighbouring sizes keep their normal width.
    const float extra = unevenSize > 0 && size == unevenSize ? 1000.0f : 0.0f;
    return {CharWidth(size) * static_cast<float>(chars) + extra, 1.2f * size, size};
  }
  void DrawText(std::string_view utf8, float size, bool bold, engine::Color c, float x, float y) override {
    DrawCall d{DrawCall::Text, std::string(utf8), {}, c, size, {x, y}};
    // On a Text entry flipX therefore says nothing about mirroring.
    d.style.flipX = bold;  // bold recorded here
    calls.push_back(d);
  }

  void PushClipRect(const engine::RectF& r) override { calls.push_back({DrawCall::PushClip, "", r}); }
  void PopClipRect() override { calls.push_back({DrawCall::PopClip}); }

  engine::PixelImage ReadPixels() override { return {}; }
  bool SaveScreenshotPNG(const std::filesystem::path&) override { return false; }

  // Returns copies in drawing order, which stay valid after the next BeginFrame clears the list.
  std::vector<DrawCall> Of(DrawCall::Kind k) const {
    std::vector<DrawCall> out;
    for (const auto& c : calls)
      if (c.kind == k) out.push_back(c);
    return out;
  }
  /// Order of what was drawn: picture paths and texts.
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    // Entries without a path or text, such as filled rectangles, lines and clips, are left out,
    // and so is an empty text.
    for (const auto& c : calls)
      if (!c.what.empty()) out.push_back(c.what);
    return out;
  }

 private:
  engine::ScreenMapping mapping_;
  // A deque, because LoadImage hands out pointers to its elements: adding at the end leaves those
  // valid, while a growing vector would move the images.
  std::deque<engine::Image> images_;
};

}  // namespace ui_test
