#pragma once
// A renderer that draws nothing and keeps a running hash of every draw it is asked for: two runs of the
// same drawing code give the same hash exactly when they would put the same calls, with the same
// arguments, to a real renderer. Sizes, images and text measures come from the real renderer it wraps,
// so the drawing code takes the same paths as for real. Used to notice layers that did not change.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class DrawHash final : public Renderer {
 public:
  explicit DrawHash(Renderer& real) : real_(real) {}

  std::uint64_t value() const { return hash_; }
  void Reset() { hash_ = kSeed; }

  void BeginFrame(Color clear) override { Add(1, clear); }
  void EndFrame() override {}
  void Present() override {}
  const ScreenMapping& Mapping() const override { return real_.Mapping(); }
  void SetLogicalSize(Vec2 size) override { Add(2, size); }

  void FillRect(const RectF& r, Color color) override { Add(3, r, color); }
  void DrawRectOutline(const RectF& r, float thickness, Color color) override { Add(4, r, thickness, color); }
  void FillQuad(const Vec2 corners[4], Color color) override {
    Add(5, corners[0], corners[1], corners[2], corners[3], color);
  }
  void DrawLine(Vec2 a, Vec2 b, float thickness, Color color) override { Add(6, a, b, thickness, color); }
  void DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed) override;
  void FillCircle(Vec2 centre, float radius, Color color) override { Add(8, centre, radius, color); }

  ImageRef LoadImage(std::string_view resourcePath) override { return real_.LoadImage(resourcePath); }
  Vec2 NativeSize(ImageRef image) const override { return real_.NativeSize(image); }
  void DrawImage(ImageRef image, const RectF& dst, const ImageStyle& style) override;
  void DrawImageSliced(ImageRef image, const RectF& dst, const SliceBorders& borders, const ImageStyle& style) override;
  void DrawImageFilled(ImageRef image, const RectF& dst, const FillStyle& fill, const ImageStyle& style) override;
  void DrawImageQuad(ImageRef image, const Vec2 corners[4], Color tint, const std::optional<RectF>& source) override;

  TextMetrics MeasureText(std::string_view utf8, float size, bool bold) override {
    return real_.MeasureText(utf8, size, bold);
  }
  void DrawText(std::string_view utf8, float size, bool bold, Color color, float x, float y) override;
  void DrawTextOutlined(std::string_view utf8, float size, bool bold, Color color, const TextOutline& outline, float x,
                        float y) override;

  void PushClipRect(const RectF& r) override { Add(16, r); }
  void PopClipRect() override { Add(17, 0); }

  PixelImage ReadPixels() override { return {}; }
  bool SaveScreenshotPNG(const std::filesystem::path&) override { return false; }

 private:
  static constexpr std::uint64_t kSeed = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t n);
  template <class... T>
  void Add(const T&... values) {
    (Bytes(&values, sizeof(values)), ...);
  }
  void AddStyle(const ImageStyle& s);

  Renderer& real_;
  std::uint64_t hash_ = kSeed;
};

}  // namespace engine
