#pragma once
// The drawing interface the UI and sprite layers use. It knows nothing of scene objects: it draws
// primitives, pictures and text in LOGICAL screen pixels (origin top-left, y down; see RenderTypes.h),
// and the implementation maps them onto the real target (ScreenMapping) at draw time.
//
// A frame is BeginFrame() … draw calls … EndFrame() (and Present() for a window). Draws are queued
// and may be batched; ReadPixels/SaveScreenshotPNG/Present flush first. Draw calls outside a frame
// are allowed and land on the current picture. Single-threaded, like the rest of the engine.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // --- frame ---
  /// Starts a frame: picks up a changed target size, clears the bars to black and the logical screen
  /// to `clear`, resets clipping to the logical screen and lets caches drop what was not used lately.
  virtual void BeginFrame(Color clear = Color::Black()) = 0;
  /// Sends everything queued to the target (after this ReadPixels sees the whole frame).
  virtual void EndFrame() = 0;
  /// EndFrame, then shows the frame (window) — offscreen this is EndFrame only.
  virtual void Present() = 0;

  virtual const ScreenMapping& Mapping() const = 0;
  /// Changes the logical screen size (tests use small ones); takes effect at once.
  virtual void SetLogicalSize(Vec2 size) = 0;

  // --- shapes ---
  virtual void FillRect(const RectF& r, Color color) = 0;
  /// Outline drawn inside `r`, `thickness` logical pixels wide.
  virtual void DrawRectOutline(const RectF& r, float thickness, Color color) = 0;
  /// Any convex quad, corners in order (clockwise or counter-clockwise).
  virtual void FillQuad(const Vec2 corners[4], Color color) = 0;
  virtual void DrawLine(Vec2 a, Vec2 b, float thickness, Color color) = 0;
  /// Connected line with mitred joins (limited at very sharp turns); `closed` joins last to first.
  virtual void DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed = false) = 0;
  virtual void FillCircle(Vec2 centre, float radius, Color color) = 0;

  // --- pictures ---
  /// A picture by resource path under the data root ("Textures/UI/Panel" → .svg, then .png). Never
  /// null; a missing one is logged once and draws nothing. The handle lives as long as the renderer.
  virtual ImageRef LoadImage(std::string_view resourcePath) = 0;
  /// The picture's own size in pixels (SVG width/height or viewBox), for "set native size". Zero if missing.
  virtual Vec2 NativeSize(ImageRef image) const = 0;
  /// Picture stretched over `dst`, rotated by style.rotation about style.pivot.
  virtual void DrawImage(ImageRef image, const RectF& dst, const ImageStyle& style = {}) = 0;
  /// 9-slice: corners keep their size (borders.scale logical px per native px, shrunk if `dst` is too
  /// small), edges stretch one way, the centre both ways. Suits panels and buttons.
  virtual void DrawImageSliced(ImageRef image, const RectF& dst, const SliceBorders& borders,
                               const ImageStyle& style = {}) = 0;
  /// Only the filled part of the picture (cut, not squeezed), e.g. bars and radial timers.
  virtual void DrawImageFilled(ImageRef image, const RectF& dst, const FillStyle& fill,
                               const ImageStyle& style = {}) = 0;
  /// Picture on an arbitrary convex quad (corners: top-left, top-right, bottom-right, bottom-left of
  /// the picture); `source` in native pixels, whole picture if unset. For layers with their own
  /// transform chains.
  virtual void DrawImageQuad(ImageRef image, const Vec2 corners[4], Color tint,
                             const std::optional<RectF>& source = std::nullopt) = 0;

  // --- text ---
  /// Size of one line of UTF-8 text at font size `size` (logical pixels, roughly the em height).
  /// Measured with the font at the size it is drawn on this target, so it matches DrawText exactly.
  virtual TextMetrics MeasureText(std::string_view utf8, float size, bool bold) = 0;
  /// One line with the top-left of its line box at (x, y); the baseline is `ascent` below y.
  virtual void DrawText(std::string_view utf8, float size, bool bold, Color color, float x, float y) = 0;
  /// The same line over its outline: the outline's copies first (outer ring, then the inner one), then the
  /// line itself. A renderer may keep the whole as one picture; this one draws the copies one by one.
  virtual void DrawTextOutlined(std::string_view utf8, float size, bool bold, Color color, const TextOutline& outline,
                                float x, float y) {
    const OutlinePlaces places = OutlineOffsets(outline);
    for (int i = 0; i < places.count; ++i)
      DrawText(utf8, size, bold, outline.color, x + places.at[static_cast<std::size_t>(i)].x,
               y + places.at[static_cast<std::size_t>(i)].y);
    DrawText(utf8, size, bold, color, x, y);
  }
  /// Where DrawTextOutlined puts the outline's copies, in drawing order, logical pixels from the line.
  struct OutlinePlaces {
    std::array<Vec2, 16> at{};
    int count = 0;
  };
  static OutlinePlaces OutlineOffsets(const TextOutline& outline) {
    OutlinePlaces p;
    const float d = outline.distance, k = d * 0.7071f;
    const Vec2 ring[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
    for (const Vec2& o : ring) p.at[static_cast<std::size_t>(p.count++)] = o;
    if (outline.innerRing)
      for (const Vec2& o : ring) p.at[static_cast<std::size_t>(p.count++)] = o * 0.5f;
    return p;
  }

  // --- clipping ---
  /// Limits drawing to `r` (logical pixels) intersected with the current clip; nest freely.
  virtual void PushClipRect(const RectF& r) = 0;
  virtual void PopClipRect() = 0;

  // --- kept layers ---
  /// The lowest layers of a frame, drawn right after BeginFrame and before anything else, may be kept as
  /// one picture and shown again while they do not change. `key` stands for what they draw: the same key
  /// promises the same calls with the same arguments. True: the kept picture is on the target and the
  /// caller skips those layers. False: the caller draws them and then calls EndCachedLayer(). A renderer
  /// that keeps nothing returns false. `heldFrames`: how many frames in a row, this one included, the caller
  /// knows these layers to have drawn the same (0: unknown; the renderer counts the key itself).
  virtual bool BeginCachedLayer(std::uint64_t /*key*/, int /*heldFrames*/ = 0) { return false; }
  virtual void EndCachedLayer() {}

  // --- read back ---
  /// The current picture in target pixels (flushes first). For a window call it before Present().
  virtual PixelImage ReadPixels() = 0;
  /// Writes the current picture as PNG by Files::WriteOutput's rules (a regular file is replaced
  /// atomically, a device or FIFO written in place). False and a log line on failure; an existing file
  /// is then left as it was.
  virtual bool SaveScreenshotPNG(const std::filesystem::path& path) = 0;
};

}  // namespace engine
