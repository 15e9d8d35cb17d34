/*
 * Draws shapes, pictures, nine-part panels and text through SDL, turning logical coordinates into
 * target pixels on the way. Draw calls either queue triangles in batch_ or go through Copy, which
 * lands queued work first so that painting order holds. Clip changes and render target switches
 * flush for the same reason. A frame runs from BeginFrame through the draws to EndFrame or
 * Present, and a cached layer may bracket some of those draws. On a 32-bit software surface,
 * translucent unscaled copies are blended straight into its pixels, and one faded copy may be held
 * back to be joined with the next.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/platform/Logging.h"
#include "engine/render/FillGeometry.h"
#include "engine/render/ModulatedBlit.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PngEncode.h"

namespace engine {
namespace {

constexpr Vec2 kUnitQuad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. Values outside 0 to 1 are
// clamped, infinities included.
std::uint8_t Channel(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool Finite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
// A negative width or height is rejected rather than taken as mirroring; pictures are mirrored
// through the flip flags of ImageStyle.
bool Drawable(const RectF& r) { return Finite(r) && r.w > 0 && r.h > 0; }

// A quarter turn that keeps the length: (1, 0) becomes (0, 1). DrawPolyline uses it to get a
// segment's normal from its direction.
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Rounds the edges rather than the size, so two rectangles that share an edge still share it
// afterwards. With x 0.4 and width 1.2 the edges go to 0 and 2, a width of 2, where rounding the
// width alone would give 1.
RectF RoundedRect(const RectF& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.Right()) - x0, std::round(r.Bottom()) - y0};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const RendererOptions& options, int width, int height) {
  // One size that is not positive discards both, so the result keeps the proportions of the
  // logical screen instead of mixing the two sources.
  if (width <= 0 || height <= 0) {
    width = static_cast<int>(std::lround(options.logicalSize.x));
    height = static_cast<int>(std::lround(options.logicalSize.y));
  }
  return std::make_unique<SdlRenderer>(std::make_unique<OffscreenBackend>(width, height), options);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const RendererOptions& options, const WindowOptions& window) {
  return std::make_unique<SdlRenderer>(std::make_unique<WindowBackend>(window), options);
}

// The caches and the batch are built on the SDL renderer that target_ owns, so target_ has to be
// declared before them in the class.
SdlRenderer::SdlRenderer(std::unique_ptr<RenderTarget> target, const RendererOptions& options)
    : target_(std::move(target)),
      logicalSize_(options.logicalSize),
      textures_(target_->Sdl(), options.dataRoot, options.rasterBudgetBytes),
      fonts_(options.fonts),
      texts_(target_->Sdl(), fonts_),
      outlined_(target_->Sdl(), fonts_),
      batch_(target_->Sdl()) {
  batch_.SetDirectSurface(target_->DrawSurface());
  // The hook lands the held faded copy before batched drawing, which keeps the painting order. It
  // stores a bare pointer to this renderer, so the object has to stay at one address.
  batch_.SetBeforeDraw([](void* self) { static_cast<SdlRenderer*>(self)->FlushHeldBlend(); }, this);
  // Untextured geometry blends with the renderer's mode; textures carry their own.
  SDL_SetRenderDrawBlendMode(Sdl(), SDL_BLENDMODE_BLEND);
  // The first clip is taken from the mapping, so the mapping has to be computed first.
  RefreshMapping();
  clip_ = mapping_.ScreenInTargetPixels();
  ApplyClip();
}

SdlRenderer::~SdlRenderer() {
  // This runs before the members are destroyed, while the SDL renderer that made the texture still
  // exists.
  if (layer_) SDL_DestroyTexture(layer_);
}

// Only the mapping changes here. clip_ and clipStack_ hold target pixels of the old mapping, so a
// caller has to reset them afterwards, as SetLogicalSize does directly and BeginFrame does through
// ClearTarget.
void SdlRenderer::RefreshMapping() {
  const SDL_Point p = target_->PixelSize();
  mapping_ = ScreenMapping(logicalSize_, {static_cast<float>(p.x), static_cast<float>(p.y)});
}

// Queued vertices are already in target pixels and are drawn under the old clip before it goes.
// Saved clips belong to the old mapping, so the stack is emptied and a later PopClipRect for one
// of them is ignored.
void SdlRenderer::SetLogicalSize(Vec2 size) {
  batch_.Flush();
  logicalSize_ = size;
  RefreshMapping();
  clipStack_.clear();
  clip_ = mapping_.ScreenInTargetPixels();
  ApplyClip();
}

// Size 12 at scale 1.5 gives 18 pixels. Zero means too small to draw, which callers check before
// asking for a font or a text texture; results are capped at 1024.
int SdlRenderer::FontPixelSize(float size) const {
  const float px = size * mapping_.Scale();
  // Written as a negation so that NaN also ends up here.
  if (!(px >= 0.5f)) return 0;
  return static_cast<int>(std::lround(std::min(px, 1024.0f)));
}

// ---------------------------------------------------------------------------------------------- frame

void SdlRenderer::BeginFrame(Color clear) {
  batch_.Flush();  // whatever is left of the last frame goes before caches may free its textures
  // A layer left open may still have its texture as the render target, and this frame would then
  // be drawn into that texture.
  if (capture_ != Capture::None) EndCachedLayer();
  batch_.SetDirectSurface(target_->DrawSurface());  // a window's is new after a resize
  RefreshMapping();
  textures_.BeginFrame();
  texts_.BeginFrame();
  outlined_.BeginFrame();
  panels_.BeginFrame();
  fonts_.Trim();
  // Stored before any layer begins, because LayerKey mixes the clear colour into the key.
  clear_ = ToSdl(clear);
  ClearTarget();
}

// The bars black, the logical screen in the clear colour, clipping reset to the screen.
void SdlRenderer::ClearTarget() {
  SDL_Renderer* r = Sdl();
  SDL_RenderSetClipRect(r, nullptr);
  // A clip wide enough to cut nothing while the target is cleared. Half the largest int leaves
  // room to add a position to the width without overflow.
  batch_.SetClip({0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2});
  const RectF screen = mapping_.ScreenInTargetPixels();
  const Vec2 target = mapping_.TargetSize();
  // The batch needs the size of whatever it currently draws into; ComposePanel changes it for a
  // while and puts this value back.
  batch_.SetTargetSize(target.x, target.y);
  if (screen.x > 0 || screen.y > 0 || screen.w < target.x || screen.h < target.y) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(r);
  }
  const SDL_Color c = clear_;
  const SDL_Rect sr{static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(screen.w),
                    static_cast<int>(screen.h)};
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);  // the clear colour replaces, even when translucent
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &sr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  clipStack_.clear();
  clip_ = screen;
  ApplyClip();
}

// Lands the work in order: first the batch, then an open layer, then the commands SDL has queued
// itself. ReadPixels relies on this to see finished pixels, and Present runs it too, so a caller
// need not call it first.
void SdlRenderer::EndFrame() {
  batch_.Flush();
  if (capture_ != Capture::None) EndCachedLayer();
  SDL_RenderFlush(Sdl());
}

void SdlRenderer::Present() {
  EndFrame();
  target_->Present();
}

// ---------------------------------------------------------------------------------------------- kept layers

// What the layers' pixels depend on besides their draws: the clear colour and the target's geometry.
std::uint64_t SdlRenderer::LayerKey(std::uint64_t key) const {
  const Vec2 t = mapping_.TargetSize(), l = mapping_.LogicalSize();
  const float parts[4] = {t.x, t.y, l.x, l.y};
  std::uint64_t h = key;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull + 0x9e3779b97f4a7c15ull; };
  for (float f : parts) {
    std::uint32_t bits;
    // Copies the float's bits as they are, so even the smallest change of size changes the key.
    std::memcpy(&bits, &f, sizeof bits);
    mix(bits);
  }
  // Packs the four channels into separate bytes: red 255 with alpha 255 and no green or blue gives
  // 0xFF0000FF.
  mix((std::uint64_t{clear_.r} << 24) | (std::uint64_t{clear_.g} << 16) | (std::uint64_t{clear_.b} << 8) | clear_.a);
  return h;
}

// A nonzero format asks for a streaming texture in the surface's own format, so that
// EndCachedLayer can upload its rows unconverted. Zero asks for a texture that can be drawn into.
// The format is remembered, so going from one kind to the other makes a new texture.
bool SdlRenderer::EnsureLayerTexture(Uint32 surfaceFormat) {
  const SDL_Point size = target_->PixelSize();
  if (layer_ && layerFormat_ == surfaceFormat && layerSize_.x == size.x && layerSize_.y == size.y) return true;
  if (layer_) SDL_DestroyTexture(layer_);
  // The old picture is gone whether or not the new texture can be made. On failure layer_ is null
  // and the next call tries again.
  layerValid_ = false;
  layer_ = surfaceFormat ? SDL_CreateTexture(Sdl(), surfaceFormat, SDL_TEXTUREACCESS_STREAMING, size.x, size.y)
                         : SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
  if (!layer_) return false;
  // The kept picture replaces the target's pixels instead of being blended over them.
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  layerFormat_ = surfaceFormat;
  layerSize_ = size;
  return true;
}

// True means the kept picture has been painted and the layer's draws can be skipped. False means
// they have to be drawn, whether or not a capture has started; EndCachedLayer then does nothing if
// none has.
bool SdlRenderer::BeginCachedLayer(std::uint64_t key, int heldFrames) {
  if (capture_ != Capture::None) return false;
  batch_.Flush();
  const std::uint64_t k = LayerKey(key);
  const SDL_Point size = target_->PixelSize();
  // The copy covers the whole target, bars included, and hides whatever was drawn earlier in the
  // frame, so cached layers belong at its start. The clip is lifted for the copy and then put
  // back.
  if (layerValid_ && layerKey_ == k && layerSize_.x == size.x && layerSize_.y == size.y) {
    const SDL_Rect whole{0, 0, size.x, size.y};
    SDL_RenderSetClipRect(Sdl(), nullptr);
    SDL_RenderCopy(Sdl(), layer_, &whole, &whole);
    ApplyClip();
    return true;
  }
  // Counts calls in a row with the same key: keys A, A, B, B count 1, 2, 1, 2. Content that
  // changes on each call stays at 1 and is not captured on this count alone, which spares it the
  // cost of the capture. A caller that knows its layer has been still for longer can say so
  // through heldFrames.
  seenFrames_ = seenKey_ == k ? seenFrames_ + 1 : 1;
  seenKey_ = k;
  if (std::max(seenFrames_, heldFrames) < kLayerSettleFrames) return false;
  // Keep these layers. Offscreen the surface is read back after they are drawn, so the kept picture is
  // what direct drawing gives; elsewhere they are drawn into the texture, cleared like the target.
  SDL_Surface* surface = target_->DrawSurface();
  // The pixels are read directly later on, so a surface that needs locking takes the texture path
  // instead.
  if (surface && !SDL_MUSTLOCK(surface) && EnsureLayerTexture(surface->format->format)) {
    capture_ = Capture::FromSurface;
  } else if (EnsureLayerTexture(0) && SDL_SetRenderTarget(Sdl(), layer_) == 0) {
    capture_ = Capture::IntoTexture;
    // This also empties the clip stack, so clips pushed before the layer do not carry on into it.
    ClearTarget();
  } else {
    return false;
  }
  // The texture does not hold the finished layers until EndCachedLayer has run, so it must not be
  // matched before then.
  layerValid_ = false;
  layerKey_ = k;
  return false;
}

void SdlRenderer::EndCachedLayer() {
  if (capture_ == Capture::None) return;
  // What is still queued belongs to the layer and has to land before the pixels are read or the
  // render target changes.
  batch_.Flush();
  const Capture how = capture_;
  capture_ = Capture::None;
  const SDL_Rect whole{0, 0, layerSize_.x, layerSize_.y};
  if (how == Capture::FromSurface) {
    // SDL may still hold commands of its own; without this the surface would be read before they
    // reach it.
    SDL_RenderFlush(Sdl());
    SDL_Surface* surface = target_->DrawSurface();
    // A failed upload leaves the layer invalid, so the next BeginCachedLayer asks for the draws
    // again. This frame is unaffected, since its pixels are already on the surface.
    layerValid_ = SDL_UpdateTexture(layer_, nullptr, surface->pixels, surface->pitch) == 0;
  } else {
    SDL_SetRenderTarget(Sdl(), nullptr);
    SDL_RenderSetClipRect(Sdl(), nullptr);
    // The layers went into the texture alone, so this copy is what puts them on the target in the
    // frame that captured them.
    layerValid_ = SDL_RenderCopy(Sdl(), layer_, &whole, &whole) == 0;
    clipStack_.clear();
    clip_ = mapping_.ScreenInTargetPixels();
    ApplyClip();
  }
  if (layerValid_) ++layerCaptures_;
}

// ---------------------------------------------------------------------------------------------- clipping

void SdlRenderer::ApplyClip() {
  // SDL and the batch keep their former clip in this case, so a draw that does not ask Visible or
  // check clip_ itself would still show.
  if (clip_.Empty()) return;  // nothing is drawn at all (Visible() says no)
  const SDL_Rect r{static_cast<int>(clip_.x), static_cast<int>(clip_.y), static_cast<int>(clip_.w),
                   static_cast<int>(clip_.h)};
  SDL_RenderSetClipRect(Sdl(), &r);
  batch_.SetClip(r);
}

// Draws queued so far belong under the old clip, hence the flush first. The new clip is cut to the
// current one and can only shrink: pushing 80 to 150 inside 0 to 100 leaves 80 to 100. A rectangle
// that is not finite becomes empty and hides drawing until it is popped.
void SdlRenderer::PushClipRect(const RectF& r) {
  batch_.Flush();
  clipStack_.push_back(clip_);
  const RectF t = Finite(r) ? RoundedRect(mapping_.RectToTarget(r)) : RectF{};
  clip_ = RectF::Intersect(clip_, t);
  ApplyClip();
}

void SdlRenderer::PopClipRect() {
  if (clipStack_.empty()) {
    log::Debug("PopClipRect without PushClipRect ignored");
    return;
  }
  batch_.Flush();
  clip_ = clipStack_.back();
  clipStack_.pop_back();
  ApplyClip();
}

// Takes target pixels and tests the bounding box, not the shape: a slanted quad may pass although
// it misses the clip, and the clip then cuts it. Touching does not count, so a box that starts at
// 100 is hidden by a clip that ends there.
bool SdlRenderer::Visible(const Vec2* pts, int n) const {
  if (clip_.Empty() || n <= 0) return false;
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
    y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
  }
  if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return false;
  return x1 > clip_.x && x0 < clip_.Right() && y1 > clip_.y && y0 < clip_.Bottom();
}

bool SdlRenderer::FrameVisible(const Frame& f) const {
  const Vec2 c[4] = {f.o, f.o + f.ax, f.o + f.ax + f.ay, f.o + f.ay};
  return Visible(c, 4);
}

// ---------------------------------------------------------------------------------------------- shapes

void SdlRenderer::EmitRect(float x0, float y0, float x1, float y1, SDL_Color c) {
  // Other shapes may already be in the batch, so the triangle indices are counted from the first
  // vertex number that Begin returns.
  const int b = batch_.Begin(nullptr, 4);
  batch_.Vertex(x0, y0, c);
  batch_.Vertex(x1, y0, c);
  batch_.Vertex(x1, y1, c);
  batch_.Vertex(x0, y1, c);
  batch_.Triangle(b, b + 1, b + 2);
  batch_.Triangle(b, b + 2, b + 3);
}

void SdlRenderer::FillRect(const RectF& r, Color color) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0 || !Drawable(r)) return;
  const RectF t = mapping_.RectToTarget(r);
  // Two opposite corners are enough, since the box of an upright rectangle is the rectangle
  // itself.
  const Vec2 corners[2] = {{t.x, t.y}, {t.Right(), t.Bottom()}};
  if (!Visible(corners, 2)) return;
  EmitRect(t.x, t.y, t.Right(), t.Bottom(), c);
}

// The border lies inside the rectangle. The strips do not overlap, so a translucent colour is not
// blended twice at the corners: for 100 by 50 and thickness 10, the top and bottom are 100 by 10
// and the sides 10 by 30.
void SdlRenderer::DrawRectOutline(const RectF& r, float thickness, Color color) {
  if (!Drawable(r) || !(thickness > 0)) return;
  const float t = thickness;
  // The strips would meet or cross, so the whole rectangle is the border.
  if (2 * t >= r.w || 2 * t >= r.h) {
    FillRect(r, color);
    return;
  }
  FillRect({r.x, r.y, r.w, t}, color);
  FillRect({r.x, r.Bottom() - t, r.w, t}, color);
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
  FillRect({r.Right() - t, r.y + t, t, r.h - 2 * t}, color);
}

// The quad is split along corners 0 and 2, so the corners have to follow the outline in either
// direction, not a zigzag.
void SdlRenderer::FillQuad(const Vec2 corners[4], Color color) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  Vec2 t[4];
  for (int i = 0; i < 4; ++i) t[i] = mapping_.ToTarget(corners[i]);
  if (!Visible(t, 4)) return;
  const int b = batch_.Begin(nullptr, 4);
  for (const Vec2& p : t) batch_.Vertex(p.x, p.y, c);
  batch_.Triangle(b, b + 1, b + 2);
  batch_.Triangle(b, b + 2, b + 3);
}

void SdlRenderer::DrawLine(Vec2 a, Vec2 b, float thickness, Color color) {
  const Vec2 pts[2] = {a, b};
  DrawPolyline(pts, thickness, color, false);
}

// Builds one strip with two vertices per point, one on each side. Neighbouring segments share the
// pair at their joint, so bends have no gaps. Points are checked and converted before anything is
// queued, and a single point that is not finite drops the whole line.
void SdlRenderer::DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0 || !(thickness > 0) || points.size() < 2) return;
  // Work in target pixels; at least one pixel wide so thin lines never vanish when scaled down.
  scratch_.clear();
  for (const Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const Vec2 t = mapping_.ToTarget(p);
    // Points within 0.001 pixel of the last kept one are dropped, because a segment without length
    // has no direction to take a normal from.
    if (scratch_.empty() || (t - scratch_.back()).LengthSquared() > 1e-6f) scratch_.push_back(t);
  }
  // A closed outline may repeat its first point at the end. Joining the two would make the same
  // kind of empty segment.
  if (closed && scratch_.size() > 2 && (scratch_.front() - scratch_.back()).LengthSquared() <= 1e-6f)
    scratch_.pop_back();
  const int n = static_cast<int>(scratch_.size());
  if (n < 2) return;
  // With two points the closing segment would run back over the first one.
  if (n == 2) closed = false;
  if (!Visible(scratch_.data(), n)) return;  // a thick line may poke out a little; the clip handles that
  const float half = std::max(thickness * mapping_.Scale(), 1.0f) * 0.5f;
  const float miterLimit = 4.0f * half;

  const int b = batch_.Begin(nullptr, 2 * n);
  for (int i = 0; i < n; ++i) {
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    const Vec2 p = scratch_[i];
    // Adding n before the modulo keeps the index from going negative at i 0. The wrapped neighbour
    // of an open line's end is not used, as hasPrev or hasNext is false there.
    const Vec2 prev = scratch_[(i + n - 1) % n], next = scratch_[(i + 1) % n];
    const Vec2 nIn = hasPrev ? Perp((p - prev).Normalized()) : Vec2{};
    const Vec2 nOut = hasNext ? Perp((next - p).Normalized()) : Vec2{};
    Vec2 offset;
    if (hasPrev && hasNext) {
      Vec2 m = nIn + nOut;
      const float len = m.Length();
      if (len < 1e-4f) {
        offset = nIn * half;  // the line doubles back on itself
      } else {
        m = m / len;
        const float d = Vec2::Dot(m, nOut);
        // d is the cosine between the joint's direction and the segment's normal, so half / d
        // keeps both edges at the full half width. A right angle has d about 0.707 and reaches
        // 1.41 times half. Below d 0.25 the limit of 4 times half cuts in, so sharp bends do not
        // grow long spikes.
        const float along = d > 1e-4f ? std::min(half / d, miterLimit) : miterLimit;
        offset = m * along;
      }
    } else {
      offset = (hasPrev ? nIn : nOut) * half;
    }
    batch_.Vertex(p.x + offset.x, p.y + offset.y, c);
    batch_.Vertex(p.x - offset.x, p.y - offset.y, c);
  }
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int a0 = b + 2 * i, a1 = a0 + 1;
    // The modulo takes a closed line's last segment back to the first pair of vertices.
    const int b0 = b + 2 * ((i + 1) % n), b1 = b0 + 1;
    batch_.Triangle(a0, b0, b1);
    batch_.Triangle(a0, b1, a1);
  }
}

// A fan of triangles around the centre. One scale serves both axes, so the circle stays round.
void SdlRenderer::FillCircle(Vec2 centre, float radius, Color color) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0 || !(radius > 0) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  const Vec2 ct = mapping_.ToTarget(centre);
  const float r = radius * mapping_.Scale();
  const Vec2 box[2] = {{ct.x - r, ct.y - r}, {ct.x + r, ct.y + r}};
  if (!Visible(box, 2)) return;
  // About one segment per 3 target pixels of circumference keeps the edge smooth at any size.
  const int segments = std::clamp(static_cast<int>(std::ceil(2 * kPi * r / 3.0f)), 12, 720);
  const int b = batch_.Begin(nullptr, segments + 1);
  batch_.Vertex(ct.x, ct.y, c);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    batch_.Vertex(ct.x + r * std::cos(a), ct.y + r * std::sin(a), c);
  }
  for (int i = 0; i < segments; ++i) batch_.Triangle(b, b + 1 + i, b + 1 + (i + 1) % segments);
}

// ---------------------------------------------------------------------------------------------- pictures

Vec2 SdlRenderer::NativeSize(ImageRef image) const {
  return image && image->owner == &textures_ && image->ok ? image->nativeSize : Vec2{};
}

// Describes the drawn picture as an origin and two edge vectors in target pixels, onto which the
// unit square is laid. Rotation turns the edges and the way from the pivot to the corner. With dst
// 100 by 50 at (0, 0), a centred pivot, scale 1 and no offset, a quarter turn clockwise gives
// origin (75, -25), x edge (0, 100) and y edge (-50, 0).
SdlRenderer::Frame SdlRenderer::MakeFrame(const RectF& dst, const ImageStyle& style) const {
  Vec2 toCorner{-style.pivot.x * dst.w, -style.pivot.y * dst.h};
  Vec2 ax{dst.w, 0}, ay{0, dst.h};
  if (style.rotation != 0 && std::isfinite(style.rotation)) {
    // Vec2::Rotated turns counter-clockwise in y-up terms, which is clockwise on a y-down screen.
    toCorner = toCorner.Rotated(style.rotation);
    ax = ax.Rotated(style.rotation);
    ay = ay.Rotated(style.rotation);
  }
  const Vec2 pivot{dst.x + style.pivot.x * dst.w, dst.y + style.pivot.y * dst.h};
  const float s = mapping_.Scale();
  // The edges are directions, so they take the scale but not the mapping's offset.
  Frame f{mapping_.ToTarget(pivot + toCorner), ax * s, ay * s};
  // Mirroring flips the local square, so it also mirrors slices and fills.
  if (style.flipX) f.o += f.ax, f.ax = -f.ax;
  if (style.flipY) f.o += f.ay, f.ay = -f.ay;
  return f;
}

// Finds a raster fine enough for a drawn size of w by h target pixels and the texture coordinates
// of the source part. uv is set only when a texture is returned.
const TextureView* SdlRenderer::Resolve(ImageRef image, std::optional<RectF> source, float w, float h, UvRect& uv) {
  if (!image || image->owner != &textures_ || !image->ok) return nullptr;
  const Vec2 n = image->nativeSize;
  RectF src{0, 0, n.x, n.y};
  // A source that is not finite is ignored and the whole picture used. One that reaches outside is
  // cut to the picture, and what remains is stretched over the full destination.
  if (source && Finite(*source)) src = RectF::Intersect(src, *source);
  if (src.Empty()) return nullptr;
  // The whole picture must be rasterised larger when only part of it fills the destination.
  const TextureView* tex = textures_.Get(image, w * n.x / src.w, h * n.y / src.h);
  if (!tex) return nullptr;
  const Vec2 k = UvPerNative(*tex);
  uv = {src.x * k.x, src.y * k.y, src.Right() * k.x, src.Bottom() * k.y};
  return tex;
}

// Texture coordinates per native pixel: at 2 texels per native pixel in a texture 200 wide, each
// native pixel spans 0.01, so native x 50 is at 0.5.
Vec2 SdlRenderer::UvPerNative(const TextureView& tex) {
  return {tex.texelsPerNative / static_cast<float>(tex.width), tex.texelsPerNative / static_cast<float>(tex.height)};
}

// Each point of the unit square gives both the place in the frame and, by the same fractions, the
// texture coordinate. A partial mesh therefore shows its own part of the picture in place instead
// of squeezing the whole into it.
void SdlRenderer::EmitUnitMesh(SDL_Texture* tex, const Vec2* pts, int n, const int* idx, int ni, const Frame& f,
                               const UvRect& uv, SDL_Color c) {
  const int b = batch_.Begin(tex, n);
  for (int i = 0; i < n; ++i) {
    const Vec2 p = f.At(pts[i]);
    batch_.Vertex(p.x, p.y, c, uv.u0 + pts[i].x * (uv.u1 - uv.u0), uv.v0 + pts[i].y * (uv.v1 - uv.v0));
  }
  for (int i = 0; i + 2 < ni; i += 3) batch_.Triangle(b + idx[i], b + idx[i + 1], b + idx[i + 2]);
}

// Draws one upright rectangle of a texture. Direct blending is tried first and SDL's copy is the
// fallback. A faded direct copy is held: if the next copy is faded too and covers the same pixels
// with nothing queued between, as in a cross-fade, both are blended in one pass. Anything else
// flushes, which lands the held one first.
void SdlRenderer::Copy(const TextureView& tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c) {
  SDL_Texture* t = tex.texture;
  const bool modulated = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
  // An opaque picture at full alpha replaces what is under it; blending would give the same pixels.
  const bool replace = tex.opaque && c.a == 255;
  DirectBlend direct;
  if (!replace && PlanDirectBlend(t, src, dst, c, direct)) {
    // The direct path applies but the clip leaves nothing to show. Nothing is painted, so the held
    // copy can keep waiting.
    if (direct.shown.w <= 0) return;
    const SDL_Rect& h = held_.shown;
    // An empty batch shows that no triangles were queued since the held copy, so joining the two
    // does not change the painting order.
    if (modulated && held_.texture && batch_.Empty() && h.x == direct.shown.x && h.y == direct.shown.y &&
        h.w == direct.shown.w && h.h == direct.shown.h) {
      const DirectBlend first = held_;
      // Emptied before the blend so that no later flush can draw the same copy again.
      held_ = {};
      RunDirectBlend(first, &direct);
      return;
    }
    batch_.Flush();  // what was queued before goes first, the held copy too
    if (modulated) {
      held_ = direct;  // a second faded copy over the same pixels may join it
    } else {
      RunDirectBlend(direct, nullptr);
    }
    return;
  }
  batch_.Flush();  // what was queued before goes first
  if (modulated) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
  }
  if (replace) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  if (SDL_RenderCopyF(Sdl(), t, &src, &dst) != 0) log::Debug("SDL_RenderCopyF failed: {}", SDL_GetError());
  // The texture's state goes back to what its triangles expect.
  if (modulated) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  if (replace) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

// False sends the copy down SDL's path. True with an empty out means there is nothing to show. The
// direct blend writes to the target's surface, so it is refused while a texture is the render
// target.
bool SdlRenderer::PlanDirectBlend(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c,
                                  DirectBlend& out) {
  if (!batch_.Software() || capture_ == Capture::IntoTexture || clip_.Empty() || SDL_GetRenderTarget(Sdl()))
    return false;
  SDL_Surface* surface = target_->DrawSurface();
  if (!surface || SDL_MUSTLOCK(surface) || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  // Whole pixels, unscaled, as the software path of CopyUpright hands them over.
  const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  // The casts drop fractions, so comparing with the floats rejects them: 10.5 becomes 10 and
  // differs. The last two tests reject scaling.
  if (d.x != dst.x || d.y != dst.y || d.w != dst.w || d.h != dst.h || d.w != src.w || d.h != src.h) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  // RunDirectBlend reads the texels by locking, which SDL allows for streaming textures only, and
  // steps 4 bytes per pixel. The source has to lie within the texture, because the blend reads
  // memory without further checks.
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
      SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th)
    return false;
  // The clip as ApplyClip gives it to SDL, within the surface.
  const SDL_Rect clip{static_cast<int>(clip_.x), static_cast<int>(clip_.y), static_cast<int>(clip_.w),
                      static_cast<int>(clip_.h)};
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect inside, shown;
  out = {};
  if (!SDL_IntersectRect(&clip, &whole, &inside) || !SDL_IntersectRect(&d, &inside, &shown)) return true;
  // The source start moves by as much as the clip cuts off: a copy placed at x -20 and shown from
  // 0 starts 20 texels into its source.
  out = {texture, {src.x + shown.x - d.x, src.y + shown.y - d.y}, shown, c};
  return true;
}

// held_ has a bare texture pointer, so it has to land before a cache may free that texture; the
// flush at the start of BeginFrame sees to that.
void SdlRenderer::FlushHeldBlend() {
  if (!held_.texture) return;
  const DirectBlend first = held_;
  held_ = {};
  RunDirectBlend(first, nullptr);
}

// Both copies are written to the rectangle of the first, so a second one must cover exactly the
// same pixels, as Copy checks. If a texture cannot be locked, its copy is left out and the other
// is still drawn.
void SdlRenderer::RunDirectBlend(const DirectBlend& first, const DirectBlend* second) {
  SDL_Surface* surface = target_->DrawSurface();
  SDL_RenderFlush(Sdl());  // whatever SDL still holds lands first
  // The software renderer's streaming textures hand out their own pixels, which stay put after unlocking.
  auto texels = [](const DirectBlend& b, int& pitch) -> const Uint8* {
    void* p = nullptr;
    if (SDL_LockTexture(b.texture, nullptr, &p, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(b.texture);
    return static_cast<const Uint8*>(p) + static_cast<std::ptrdiff_t>(b.from.y) * pitch +
           static_cast<std::ptrdiff_t>(b.from.x) * 4;
  };
  const SDL_Rect& shown = first.shown;
  auto* to = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(shown.y) * surface->pitch +
             static_cast<std::ptrdiff_t>(shown.x) * 4;
  int pitch1 = 0, pitch2 = 0;
  const Uint8* from1 = texels(first, pitch1);
  const Uint8* from2 = second ? texels(*second, pitch2) : nullptr;
  if (from1 && from2) {
    BlendModulatedTwice(from1, pitch1, first.mod, from2, pitch2, second->mod, to, surface->pitch, shown.w, shown.h);
    return;
  }
  const auto plain = [](SDL_Color m) { return m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255; };
  if (from1 && plain(first.mod)) {
    // Pitches are in bytes, while this blend counts in 32-bit pixels, hence the division by 4.
    BlendPixelsOver(reinterpret_cast<const std::uint32_t*>(from1), pitch1 / 4, reinterpret_cast<std::uint32_t*>(to),
                    surface->pitch / 4, shown.w, shown.h);
    return;
  }
  if (from1) BlendModulated(from1, pitch1, to, surface->pitch, shown.w, shown.h, first.mod);
  if (from2) BlendModulated(from2, pitch2, to, surface->pitch, shown.w, shown.h, second->mod);
}

// True means the picture is dealt with, even if no pixel was covered. False leaves it to the
// caller's triangles, as for turned or mirrored frames.
bool SdlRenderer::CopyUpright(const TextureView& tex, const Frame& f, const UvRect& uv, SDL_Color c) {
  if (f.ax.y != 0 || f.ay.x != 0 || !(f.ax.x > 0) || !(f.ay.y > 0)) return false;
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  if (!batch_.Software()) {
    // Exact floats: an accelerated renderer samples between texels by itself.
    const float sx = uv.u0 * tw, sy = uv.v0 * th;
    const SDL_Rect src{static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)),
                       std::max(1, static_cast<int>(std::ceil(uv.u1 * tw - 1e-3f)) - static_cast<int>(std::floor(sx))),
                       std::max(1, static_cast<int>(std::ceil(uv.v1 * th - 1e-3f)) - static_cast<int>(std::floor(sy)))};
    if (src.x != sx || src.y != sy || src.w != uv.u1 * tw - sx || src.h != uv.v1 * th - sy) return false;
    Copy(tex, src, {f.o.x, f.o.y, f.ax.x, f.ay.y}, c);
    return true;
  }
  // The software renderer copies whole pixels: edges go to the nearest pixel boundary, as the triangles'
  // pixel-centre rule would have them, and a source one texel larger or smaller than the destination
  // (rasters are made at the drawn size rounded up) is taken as the same size, so the copy is unscaled.
  SDL_Rect dst{static_cast<int>(std::lround(f.o.x)), static_cast<int>(std::lround(f.o.y)), 0, 0};
  // The size comes from the rounded edges, so pictures that touch stay touching: origin 10.4 and
  // width 20.3 give edges 10 and 31, a width of 21.
  dst.w = static_cast<int>(std::lround(f.o.x + f.ax.x)) - dst.x;
  dst.h = static_cast<int>(std::lround(f.o.y + f.ay.y)) - dst.y;
  if (dst.w <= 0 || dst.h <= 0) return true;  // covers no pixel centre
  SDL_Rect src{static_cast<int>(std::lround(uv.u0 * tw)), static_cast<int>(std::lround(uv.v0 * th)), 0, 0};
  src.w = static_cast<int>(std::lround(uv.u1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(uv.v1 * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return false;
  // With 101 texels for 100 pixels the source is cut to 100. With 99 texels in a texture 99 wide
  // there is no 100th to take, so the destination shrinks to 99. A larger difference is a real
  // scaling and stays as it is.
  auto match = [](int& s, int& sLen, int& dLen, int limit) {
    if (std::abs(sLen - dLen) > 1) return;
    if (s + dLen <= limit) {
      sLen = dLen;
    } else {
      dLen = sLen;
    }
  };
  match(src.x, src.w, dst.w, tex.width);
  match(src.y, src.h, dst.h, tex.height);
  Copy(tex, src,
       {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)}, c);
  return true;
}

// The tests that need no texture come first, since Resolve may have to rasterise the picture. A
// plain copy is preferred, and triangles take what it refuses.
void SdlRenderer::DrawImage(ImageRef image, const RectF& dst, const ImageStyle& style) {
  const SDL_Color c = ToSdl(style.tint);
  if (c.a == 0 || !Drawable(dst)) return;
  const Frame f = MakeFrame(dst, style);
  if (!FrameVisible(f)) return;
  UvRect uv;
  const TextureView* tex = Resolve(image, style.source, f.ax.Length(), f.ay.Length(), uv);
  if (!tex) return;
  if (CopyUpright(*tex, f, uv, c)) return;
  EmitUnitMesh(tex->texture, kUnitQuad, 4, kQuadIndices, 6, f, uv, c);
}

void SdlRenderer::DrawImageFilled(ImageRef image, const RectF& dst, const FillStyle& fill, const ImageStyle& style) {
  const SDL_Color c = ToSdl(style.tint);
  if (c.a == 0 || !Drawable(dst)) return;
  const UnitMesh mesh = BuildFillMesh(fill);
  if (mesh.Empty()) return;
  const Frame f = MakeFrame(dst, style);
  if (!FrameVisible(f)) return;
  UvRect uv;
  // The raster is requested for the whole destination, not for the filled part, so it does not
  // change size while the fill grows.
  const TextureView* tex = Resolve(image, style.source, f.ax.Length(), f.ay.Length(), uv);
  if (!tex) return;
  EmitUnitMesh(tex->texture, mesh.points.data(), static_cast<int>(mesh.points.size()), mesh.indices.data(),
               static_cast<int>(mesh.indices.size()), f, uv, c);
}

// Cuts the picture into three by three bands by a grid of 16 points. Corners keep their
// proportions, while the edges and the centre stretch to fill the rest.
void SdlRenderer::DrawImageSliced(ImageRef image, const RectF& dst, const SliceBorders& borders,
                                  const ImageStyle& style) {
  const SDL_Color c = ToSdl(style.tint);
  if (c.a == 0 || !Drawable(dst) || !image || image->owner != &textures_ || !image->ok) return;
  const Frame f = MakeFrame(dst, style);
  if (!FrameVisible(f)) return;

  // Borders in native pixels, kept inside the source rectangle.
  const Vec2 n = image->nativeSize;
  RectF src{0, 0, n.x, n.y};
  if (style.source && Finite(*style.source)) src = RectF::Intersect(src, *style.source);
  if (src.Empty()) return;
  auto nonNeg = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
  float L = nonNeg(borders.left), R = nonNeg(borders.right), T = nonNeg(borders.top), B = nonNeg(borders.bottom);
  if (L + R > src.w) {
    // Borders that overlap in the source shrink in proportion: 8 and 12 in a width of 10 become 4
    // and 6, leaving no middle.
    const float k = src.w / (L + R);
    L *= k;
    R *= k;
  }
  if (T + B > src.h) {
    const float k = src.h / (T + B);
    T *= k;
    B *= k;
  }

  // Border bands in logical pixels, shrunk together when the destination is too small for them.
  const float bs = std::isfinite(borders.scale) && borders.scale > 0 ? borders.scale : 1.0f;
  float dl = L * bs, dr = R * bs, dt = T * bs, db = B * bs;
  // One factor serves both axes so that corners are not distorted. Borders of 20 and 20 in a width
  // of 30 give 0.75, and the top and bottom shrink by it too.
  float shrink = 1;
  if (dl + dr > dst.w) shrink = std::min(shrink, dst.w / (dl + dr));
  if (dt + db > dst.h) shrink = std::min(shrink, dst.h / (dt + db));
  dl *= shrink, dr *= shrink, dt *= shrink, db *= shrink;

  // Rasterise at a whole number of texels per native pixel, at least as fine as the corners are
  // shown, so slice lines fall between texels and no band picks up its neighbour's colour.
  const float k = bs * shrink * mapping_.Scale();
  // The small subtraction keeps a scale such as 2.004 at 2 texels per native pixel instead of
  // going up to 3. DrawPanelKept is given the same number, so its key names the raster really
  // used.
  const TextureView* tex = textures_.GetAtScale(image, static_cast<int>(std::ceil(k - 0.01f)));
  if (!tex) return;
  const Vec2 perNative = UvPerNative(*tex);

  // Slice lines as fractions of the destination: width 100 with bands of 10 and 20 gives 0, 0.1,
  // 0.8, 1. The arrays u and v hold the matching lines in the texture.
  const float s[4] = {0, dl / dst.w, 1 - dr / dst.w, 1};
  const float t[4] = {0, dt / dst.h, 1 - db / dst.h, 1};
  const float u[4] = {src.x * perNative.x, (src.x + L) * perNative.x, (src.Right() - R) * perNative.x,
                      src.Right() * perNative.x};
  const float v[4] = {src.y * perNative.y, (src.y + T) * perNative.y, (src.Bottom() - B) * perNative.y,
                      src.Bottom() * perNative.y};
  // An upright panel's slice lines go on whole target pixels: bands that meet at a fraction of a pixel
  // leave a gap of unpainted pixels between them in the software rasteriser.
  const bool upright = f.ax.y == 0 && f.ay.x == 0;
  Panel panel;
  panel.texture = tex->texture;
  panel.fillCenter = borders.fillCenter;
  for (int row = 0; row < 4; ++row) {
    panel.s[row] = s[row];
    panel.t[row] = t[row];
    panel.u[row] = u[row];
    panel.v[row] = v[row];
    for (int col = 0; col < 4; ++col) {
      Vec2 p = f.At({s[col], t[row]});
      if (upright) p = {std::round(p.x), std::round(p.y)};
      panel.at[row * 4 + col] = p;
    }
  }
  // A kept picture is copied upright, so turned and mirrored panels go straight to triangles, as
  // do those DrawPanelKept declines.
  if (upright && f.ax.x > 0 && f.ay.y > 0 && batch_.Software() &&
      DrawPanelKept(image, static_cast<int>(std::ceil(k - 0.01f)), panel, c))
    return;
  EmitPanel(panel, {0, 0}, c);
}

// shift is taken off each point, which lets ComposePanel draw the panel from (0, 0) in its own
// texture. Points lie in rows of four, so the one below i0 is i0 + 4 and the one diagonally
// opposite is i0 + 5.
void SdlRenderer::EmitPanel(const Panel& panel, Vec2 shift, SDL_Color c) {
  const int b = batch_.Begin(panel.texture, 16);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const Vec2 p = panel.at[row * 4 + col] - shift;
      batch_.Vertex(p.x, p.y, c, panel.u[col], panel.v[row]);
    }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !panel.fillCenter) continue;
      if (panel.s[col + 1] <= panel.s[col] || panel.t[row + 1] <= panel.t[row]) continue;  // band squeezed to nothing
      const int i0 = b + row * 4 + col;
      batch_.Triangle(i0, i0 + 1, i0 + 5);
      batch_.Triangle(i0, i0 + 5, i0 + 4);
    }
  }
}

// Draws the panel as one picture made earlier from its bands. False means nothing was drawn and
// the caller has to emit the bands itself.
bool SdlRenderer::DrawPanelKept(ImageRef image, int rasterScale, const Panel& panel, SDL_Color c) {
  if (capture_ == Capture::IntoTexture || SDL_GetRenderTarget(Sdl())) return false;
  const Vec2 o = panel.at[0], end = panel.at[15];
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) return false;
  const float fw = end.x - o.x, fh = end.y - o.y;
  // Bounds the size of the texture ComposePanel would create; larger panels are drawn as bands.
  if (!(fw >= 1 && fh >= 1 && fw <= 4096 && fh <= 4096)) return false;
  const int w = static_cast<int>(fw), h = static_cast<int>(fh);
  // The look: picture and raster, size, bands (places within the panel and texture coordinates).
  panelKey_.clear();
  // Keys are compared as raw bytes, so a value added here must have no padding and must not keep
  // its content behind a pointer of its own.
  auto add = [this](const auto& value) { panelKey_.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
  add(image);
  add(rasterScale);
  add(w);
  add(h);
  add(panel.fillCenter);
  // Places are taken relative to the first corner, so a panel that only moves finds the same
  // picture again. The colour is left out too, because Copy applies it.
  for (const Vec2& p : panel.at) add(p - o);
  add(panel.u);
  add(panel.v);
  bool compose = false;
  SDL_Texture* picture = panels_.Find(panelKey_, compose);
  if (!picture && compose) {
    picture = ComposePanel(panel, w, h);
    if (!picture) return false;
    panels_.Keep(panelKey_, picture);
  }
  if (!picture) return false;
  Copy(TextureView{picture, w, h}, {0, 0, w, h}, {o.x, o.y, fw, fh}, c);
  return true;
}

SDL_Texture* SdlRenderer::ComposePanel(const Panel& panel, int w, int h) {
  // Queued triangles belong to the current target and must not land in the new texture.
  batch_.Flush();
  SDL_Texture* target = SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target || SDL_SetRenderTarget(Sdl(), target) != 0) {
    if (target) SDL_DestroyTexture(target);
    return nullptr;
  }
  // The bands replace the clear picture: each texel keeps its own alpha, so blending the whole later is
  // blending each band.
  SDL_Renderer* r = Sdl();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(panel.texture, SDL_BLENDMODE_NONE);
  batch_.SetTargetSize(static_cast<float>(w), static_cast<float>(h));
  EmitPanel(panel, panel.at[0], SDL_Color{255, 255, 255, 255});
  // The batch draws at this point, so the texture's blend mode may be restored only after it, and
  // the pixels read only after it.
  batch_.Flush();
  SDL_SetTextureBlendMode(panel.texture, SDL_BLENDMODE_BLEND);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  // SDL reads from the current render target, so this has to come before the switch back.
  const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(target);
  // The batch's target size and the clip were changed for the panel's texture, so both return to
  // the frame's values, even when reading failed.
  const Vec2 size = mapping_.TargetSize();
  batch_.SetTargetSize(size.x, size.y);
  ApplyClip();
  if (!read) return nullptr;
  // The surface borrows the vector's memory, so pixels has to outlive it; the surface is freed
  // before the function returns.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* picture = surface ? CreateBlendedTexture(r, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  return picture;
}

void SdlRenderer::DrawImageQuad(ImageRef image, const Vec2 corners[4], Color tint, const std::optional<RectF>& source) {
  const SDL_Color c = ToSdl(tint);
  if (c.a == 0) return;
  Vec2 t[4];
  for (int i = 0; i < 4; ++i) t[i] = mapping_.ToTarget(corners[i]);
  if (!Visible(t, 4)) return;
  // The longer of each pair of opposite edges sets the raster size, so the larger end of a tapered
  // quad is not short of texels.
  const float w = std::max((t[1] - t[0]).Length(), (t[2] - t[3]).Length());
  const float h = std::max((t[3] - t[0]).Length(), (t[2] - t[1]).Length());
  UvRect uv;
  const TextureView* tex = Resolve(image, source, w, h, uv);
  if (!tex) return;
  const int b = batch_.Begin(tex->texture, 4);
  batch_.Vertex(t[0].x, t[0].y, c, uv.u0, uv.v0);
  batch_.Vertex(t[1].x, t[1].y, c, uv.u1, uv.v0);
  batch_.Vertex(t[2].x, t[2].y, c, uv.u1, uv.v1);
  batch_.Vertex(t[3].x, t[3].y, c, uv.u0, uv.v1);
  // Texture coordinates run linearly within each triangle, so a tapered quad bends along this
  // diagonal and gets no perspective.
  batch_.Triangle(b, b + 1, b + 2);
  batch_.Triangle(b, b + 2, b + 3);
}

// ---------------------------------------------------------------------------------------------- text

TextMetrics SdlRenderer::MeasureText(std::string_view utf8, float size, bool bold) {
  const int px = FontPixelSize(size);
  TTF_Font* font = px > 0 ? fonts_.Get(px, bold) : nullptr;
  if (!font) return {};
  const float inv = 1.0f / mapping_.Scale();
  TextMetrics m;
  m.height = static_cast<float>(TTF_FontHeight(font)) * inv;
  m.ascent = static_cast<float>(TTF_FontAscent(font)) * inv;
  if (!utf8.empty()) {
    // TTF needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) m.width = static_cast<float>(w) * inv;
  }
  return m;
}

// x and y are the top left corner of the text's picture. The cache is asked without a colour, so a
// colour change needs no new glyphs; Copy applies it.
void SdlRenderer::DrawText(std::string_view utf8, float size, bool bold, Color color, float x, float y) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0 || utf8.empty() || !std::isfinite(x) || !std::isfinite(y) || clip_.Empty()) return;
  const int px = FontPixelSize(size);
  if (px <= 0) return;
  const TextureView* tex = texts_.Get(utf8, px, bold);
  if (!tex) return;
  // Whole target pixels and no scaling: glyphs were rasterised for exactly this size.
  const Vec2 p = mapping_.ToTarget({x, y});
  const float x0 = std::round(p.x), y0 = std::round(p.y);
  const float x1 = x0 + static_cast<float>(tex->width), y1 = y0 + static_cast<float>(tex->height);
  const Vec2 box[2] = {{x0, y0}, {x1, y1}};
  if (!Visible(box, 2)) return;
  Copy(*tex, {0, 0, tex->width, tex->height}, {x0, y0, x1 - x0, y1 - y0}, c);
}

namespace {
// The farthest, in target pixels, that an outline copy may lie from the text on either axis while
// both are still kept as one picture.
constexpr int kMostOutlinePixels = 128;
}  // namespace

void SdlRenderer::DrawTextOutlined(std::string_view utf8, float size, bool bold, Color color,
                                   const TextOutline& outline, float x, float y) {
  const SDL_Color c = ToSdl(color), oc = ToSdl(outline.color);
  if (c.a != 255) {
    // A translucent line shows its outline through it: the copies one by one, as they are asked for.
    Renderer::DrawTextOutlined(utf8, size, bold, color, outline, x, y);
    return;
  }
  if (utf8.empty() || !std::isfinite(x) || !std::isfinite(y) || clip_.Empty()) return;
  const int px = FontPixelSize(size);
  if (px <= 0) return;
  // Each copy lands where DrawText would put it on its own: its own position rounded to whole pixels.
  const Vec2 p = mapping_.ToTarget({x, y});
  const float x0 = std::round(p.x), y0 = std::round(p.y);
  const OutlinePlaces places = OutlineOffsets(outline);
  // Has room for 16 places, so OutlineOffsets must not return more.
  SDL_Point ring[16];
  const int n = oc.a > 0 ? places.count : 0;
  for (int i = 0; i < n; ++i) {
    const Vec2& o = places.at[static_cast<std::size_t>(i)];
    const Vec2 q = mapping_.ToTarget({x + o.x, y + o.y});
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
    // Each copy's offset depends on where the text falls between pixels. At scale 1, an offset of
    // 0.3 gives 1 for text at 10.4, as 10.7 rounds to 11, but 0 for text at 10.0. The ring is
    // therefore part of the cache request.
    ring[i] = {static_cast<int>(std::round(q.x) - x0), static_cast<int>(std::round(q.y) - y0)};
    if (std::abs(ring[i].x) > kMostOutlinePixels || std::abs(ring[i].y) > kMostOutlinePixels) {
      Renderer::DrawTextOutlined(utf8, size, bold, color, outline, x, y);  // too wide to keep as one picture
      return;
    }
  }
  const OutlinedTextCache::Picture* pic =
      outlined_.Get(utf8, px, bold, c, oc, std::span<const SDL_Point>(ring, static_cast<std::size_t>(n)));
  if (!pic) return;
  // origin is where the text's own corner lies within the picture, since outline copies may reach
  // further left and up.
  const float left = x0 - static_cast<float>(pic->origin.x), top = y0 - static_cast<float>(pic->origin.y);
  const float w = static_cast<float>(pic->view.width), h = static_cast<float>(pic->view.height);
  const Vec2 box[2] = {{left, top}, {left + w, top + h}};
  if (!Visible(box, 2)) return;
  // Text and outline colours are already in the picture, so it is copied without tinting.
  Copy(pic->view, {0, 0, pic->view.width, pic->view.height}, {left, top, w, h}, SDL_Color{255, 255, 255, 255});
}

// ---------------------------------------------------------------------------------------------- read back

PixelImage SdlRenderer::ReadPixels() {
  EndFrame();
  const SDL_Point size = target_->PixelSize();
  PixelImage img;
  if (size.x <= 0 || size.y <= 0) return img;
  img.width = size.x;
  img.height = size.y;
  img.pixels.resize(static_cast<std::size_t>(size.x) * size.y);
  static_assert(sizeof(Rgba8) == 4);
  // RGBA32 names the byte order in memory on any machine, which is what Rgba8 pixels are filled
  // with here.
  if (SDL_RenderReadPixels(Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), size.x * 4) != 0) {
    log::Warn("cannot read back the frame: {}", SDL_GetError());
    return {};
  }
  return img;
}

bool SdlRenderer::SaveScreenshotPNG(const std::filesystem::path& path) {
  PixelImage img = ReadPixels();
  // A target without size and a failed read both give an empty image, and no output is written for
  // either.
  if (img.Empty()) return false;
  std::string png;
  if (!EncodePng(img, kScreenshotPngLevel, kScreenshotPngFilterRows, png)) {
    log::Warn("cannot save screenshot {}: PNG encoding failed", path.string());
    return false;
  }
  return Files::WriteOutput(path, png);
}

}  // namespace engine
