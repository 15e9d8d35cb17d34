#pragma once
// Renderer on an SDL_Renderer, for both targets: a window (WindowBackend) or an offscreen surface
// (OffscreenBackend, headless). All drawing code is shared; everything is transformed from logical to
// target pixels at draw time and pictures and glyphs are rasterised at the target's resolution.
//
// Owns its target (and so the SDL_Renderer) and the texture, font and text caches bound to it; the
// destructor frees them in order and shuts SDL2_ttf/SDL2_image down with the last renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/OutlinedTextCache.h"
#include "engine/render/PanelCache.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlLibraries.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowBackend.h"

namespace engine {

struct RendererOptions {
  Vec2 logicalSize = ScreenMapping::kDefaultLogicalSize;
  std::filesystem::path dataRoot;              // pictures are looked up under it
  FontSettings fonts;                          // empty: QUELLBRAND_FONT(_BOLD), then fontconfig defaults
  std::size_t rasterBudgetBytes = 256u << 20;  // SVG rasters kept before least-recently-used ones go
};

class SdlRenderer final : public Renderer {
 public:
  /// Headless renderer on a `width`×`height` surface (0 = the logical size). Needs no display.
  /// Throws std::runtime_error if SDL cannot make the surface or start SDL2_ttf.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(const RendererOptions& options, int width = 0, int height = 0);
  /// Window renderer; starts SDL's video subsystem. Throws std::runtime_error without a display.
  static std::unique_ptr<SdlRenderer> CreateWindowed(const RendererOptions& options, const WindowOptions& window = {});

  SdlRenderer(std::unique_ptr<RenderTarget> target, const RendererOptions& options);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Color clear = Color::Black()) override;
  void EndFrame() override;
  void Present() override;
  const ScreenMapping& Mapping() const override { return mapping_; }
  void SetLogicalSize(Vec2 size) override;

  void FillRect(const RectF& r, Color color) override;
  void DrawRectOutline(const RectF& r, float thickness, Color color) override;
  void FillQuad(const Vec2 corners[4], Color color) override;
  void DrawLine(Vec2 a, Vec2 b, float thickness, Color color) override;
  void DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed = false) override;
  void FillCircle(Vec2 centre, float radius, Color color) override;

  ImageRef LoadImage(std::string_view resourcePath) override { return textures_.Load(resourcePath); }
  Vec2 NativeSize(ImageRef image) const override;
  void DrawImage(ImageRef image, const RectF& dst, const ImageStyle& style = {}) override;
  void DrawImageSliced(ImageRef image, const RectF& dst, const SliceBorders& borders,
                       const ImageStyle& style = {}) override;
  void DrawImageFilled(ImageRef image, const RectF& dst, const FillStyle& fill, const ImageStyle& style = {}) override;
  void DrawImageQuad(ImageRef image, const Vec2 corners[4], Color tint,
                     const std::optional<RectF>& source = std::nullopt) override;

  TextMetrics MeasureText(std::string_view utf8, float size, bool bold) override;
  void DrawText(std::string_view utf8, float size, bool bold, Color color, float x, float y) override;
  /// An opaque line's outlined whole is composed once (OutlinedTextCache) and drawn as one untinted copy.
  void DrawTextOutlined(std::string_view utf8, float size, bool bold, Color color, const TextOutline& outline, float x,
                        float y) override;

  void PushClipRect(const RectF& r) override;
  void PopClipRect() override;

  /// Keeps the layers once the same key came (or the caller says they held) `kLayerSettleFrames` frames in a
  /// row (by then every picture in them has its final raster), as an opaque picture of the whole target,
  /// copied without blending.
  bool BeginCachedLayer(std::uint64_t key, int heldFrames = 0) override;
  void EndCachedLayer() override;
  static constexpr int kLayerSettleFrames = static_cast<int>(TextureCache::kSettleFrames) + 1;
  /// Times the kept layers were drawn anew (for benchmarks and tests).
  long LayerCaptures() const { return layerCaptures_; }

  PixelImage ReadPixels() override;
  bool SaveScreenshotPNG(const std::filesystem::path& path) override;

  /// The window, or null for an offscreen renderer.
  WindowBackend* Window() { return target_->AsWindow(); }
  SDL_Renderer* Sdl() const { return target_->Sdl(); }
  TextureCache& Textures() { return textures_; }
  TextCache& Texts() { return texts_; }
  OutlinedTextCache& OutlinedTexts() { return outlined_; }
  PanelCache& Panels() { return panels_; }
  FontCache& Fonts() { return fonts_; }
  /// Font pixel size used on this target for a logical font size.
  int FontPixelSize(float size) const;
  /// SDL_RenderGeometry calls so far (batching makes this much lower than the number of draws).
  long DrawCalls() const { return batch_.DrawCalls(); }

 private:
  // A rectangle's local unit square in target pixels: point (s, t) is o + ax·s + ay·t.
  struct Frame {
    Vec2 o, ax, ay;
    Vec2 At(Vec2 st) const { return o + ax * st.x + ay * st.y; }
  };
  // Texture coordinates of the local unit square.
  struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  void RefreshMapping();
  void ApplyClip();
  Frame MakeFrame(const RectF& dst, const ImageStyle& style) const;
  bool Visible(const Vec2* pts, int n) const;
  bool FrameVisible(const Frame& f) const;
  // Texture and coordinates for showing `source` (native pixels) of `image` at about w×h target pixels.
  const TextureView* Resolve(ImageRef image, std::optional<RectF> source, float w, float h, UvRect& uv);
  static Vec2 UvPerNative(const TextureView& tex);
  void EmitUnitMesh(SDL_Texture* tex, const Vec2* pts, int n, const int* idx, int ni, const Frame& f, const UvRect& uv,
                    SDL_Color c);
  void EmitRect(float x0, float y0, float x1, float y1, SDL_Color c);
  // An upright, unmirrored picture as one rectangle copy (SDL's blitters on the software renderer);
  // false when the frame is turned or mirrored and must go as triangles.
  bool CopyUpright(const TextureView& tex, const Frame& f, const UvRect& uv, SDL_Color c);
  void Copy(const TextureView& tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
  // An unscaled blended copy, tinted or not, straight into the offscreen surface (PixelBlend, ModulatedBlit:
  // the same bytes as SDL's blitter, faster): `shown` is the part of the surface it covers (empty: none), `from` its
  // texel there.
  struct DirectBlend {
    SDL_Texture* texture = nullptr;  // null: none
    SDL_Point from{0, 0};
    SDL_Rect shown{0, 0, 0, 0};
    SDL_Color mod{255, 255, 255, 255};
  };
  // False when this target or texture does not allow it.
  bool PlanDirectBlend(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c, DirectBlend& out);
  // One such copy, or two faded ones over the very same pixels in one pass (a cross-fade). A faded copy is
  // held back until the next drawing, so that a second one can join it.
  void RunDirectBlend(const DirectBlend& first, const DirectBlend* second);
  void FlushHeldBlend();
  // A 9-slice panel: its 4×4 corners in target pixels, their places in the unit square and texture coordinates.
  struct Panel {
    SDL_Texture* texture = nullptr;
    Vec2 at[16];
    float s[4], t[4], u[4], v[4];
    bool fillCenter = true;
  };
  void EmitPanel(const Panel& panel, Vec2 shift, SDL_Color c);
  // An upright panel on the software renderer as one kept picture (PanelCache); false: draw its bands.
  bool DrawPanelKept(ImageRef image, int rasterScale, const Panel& panel, SDL_Color c);
  SDL_Texture* ComposePanel(const Panel& panel, int w, int h);
  void ClearTarget();
  std::uint64_t LayerKey(std::uint64_t key) const;
  // A texture to fill from a surface of that format, or (0) one to draw into.
  bool EnsureLayerTexture(Uint32 surfaceFormat);

  SdlLibraries libs_;  // first: shut down last
  std::unique_ptr<RenderTarget> target_;
  Vec2 logicalSize_;
  ScreenMapping mapping_;
  TextureCache textures_;
  FontCache fonts_;
  TextCache texts_;
  OutlinedTextCache outlined_;
  PanelCache panels_;
  std::string panelKey_;
  GeometryBatch batch_;
  DirectBlend held_;
  std::vector<RectF> clipStack_;  // target pixels, already intersected
  RectF clip_;                    // current clip in target pixels
  std::vector<Vec2> scratch_;
  SDL_Color clear_{0, 0, 0, 255};
  // The kept layers.
  SDL_Texture* layer_ = nullptr;
  Uint32 layerFormat_ = 0;  // the surface's it is filled from, or 0: drawn into as a target
  SDL_Point layerSize_{0, 0};
  bool layerValid_ = false;
  std::uint64_t layerKey_ = 0;
  std::uint64_t seenKey_ = 0;
  int seenFrames_ = 0;
  enum class Capture { None, FromSurface, IntoTexture } capture_ = Capture::None;
  long layerCaptures_ = 0;
};

}  // namespace engine
