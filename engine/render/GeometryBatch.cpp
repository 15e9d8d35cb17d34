/*
 * Sends collected triangles to the screen, either by blending them straight into a surface or
 * through SDL_RenderGeometry. Flush is the entry point: with the software renderer it first offers
 * the batch to DrawSolidDirect, and if that declines, prepares the triangles by clipping,
 * splitting and insetting texture coordinates. The clipping and splitting steps build their result
 * in the clipped buffers and swap it with the batch, so the next step reads its input from the
 * same members. Flush ends with an empty batch on either route.
 */
#include "engine/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Logging.h"
#include "engine/render/SolidRaster.h"

namespace engine {

namespace {

// The far edges count as inside, which matches the clamp to 0..w and 0..h after clipping.
bool Inside(const SDL_FPoint& p, float w, float h) { return p.x >= 0 && p.y >= 0 && p.x <= w && p.y <= h; }

// Blends position, colour and texture coordinate alike, so a vertex made on an edge looks as that
// edge did at that point. Colours are rounded, not cut off: halfway between 0 and 255 gives 128.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto byte = [&](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(std::lround(std::clamp(mix(x, y), 0.0f, 255.0f)));
  };
  return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                    {byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
                     byte(a.color.a, b.color.a)},
                    {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Keeps the part of the polygon where side(p) >= 0 (one edge of the target).
template <class Side>
void ClipPolygon(std::vector<SDL_Vertex>& poly, std::vector<SDL_Vertex>& scratch, Side side) {
  // Walks the edges in order, keeping inside corners and adding a point wherever an edge crosses
  // the border. With da = 30 and db = -10 the crossing lies at t = 30 / 40 = 0.75. The division is
  // never by zero, because one distance is negative and the other is not. A polygon wholly outside
  // comes out empty.
  scratch.clear();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex& a = poly[i];
    const SDL_Vertex& b = poly[(i + 1) % poly.size()];
    const float da = side(a.position), db = side(b.position);
    if (da >= 0) scratch.push_back(a);
    if ((da >= 0) != (db >= 0)) scratch.push_back(Lerp(a, b, da / (da - db)));
  }
  poly.swap(scratch);
}

// Twice the signed area of the triangle, with the sign given by its winding. Callers take the
// absolute value, so a limit of 1.0 means half a square unit. Widening to double before
// subtracting keeps precision for small triangles at large coordinates.
double Cross(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Big triangles overflow the software rasteriser's stepping: split them by their edge midpoints until
// every edge is short.
constexpr float kMaxEdge = 384.0f;
void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& vertices,
           std::vector<int>& indices, int depth) {
  auto len2 = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    const float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
    return dx * dx + dy * dy;
  };
  const float longest = std::max({len2(a, b), len2(b, c), len2(c, a)});
  // Lengths are compared squared, which saves the root. Each level halves the edges, so an
  // equilateral triangle with edges of 1000 goes to 500, then 250, and ends as 16 triangles. The
  // depth limit caps the output at 4^6 = 4096 triangles per input, whatever the coordinates.
  if (depth >= 6 || longest <= kMaxEdge * kMaxEdge) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    return;
  }
  // The three corner triangles and the middle one cover the original exactly and keep its winding.
  const SDL_Vertex ab = Lerp(a, b, 0.5f), bc = Lerp(b, c, 0.5f), ca = Lerp(c, a, 0.5f);
  Split(a, ab, ca, vertices, indices, depth + 1);
  Split(ab, b, bc, vertices, indices, depth + 1);
  Split(ca, bc, c, vertices, indices, depth + 1);
  Split(ab, bc, ca, vertices, indices, depth + 1);
}

}  // namespace

void GeometryBatch::SplitLarge() {
  bool needed = false;
  // The first triangle whose bounding box is wider or taller than kMaxEdge sends the whole batch
  // through Split; otherwise the batch stays untouched.
  for (std::size_t i = 0; i + 2 < indices_.size() && !needed; i += 3) {
    const SDL_Vertex& a = vertices_[static_cast<std::size_t>(indices_[i])];
    const SDL_Vertex& b = vertices_[static_cast<std::size_t>(indices_[i + 1])];
    const SDL_Vertex& c = vertices_[static_cast<std::size_t>(indices_[i + 2])];
    const float w = std::max({a.position.x, b.position.x, c.position.x}) - std::min({a.position.x, b.position.x, c.position.x});
    const float h = std::max({a.position.y, b.position.y, c.position.y}) - std::min({a.position.y, b.position.y, c.position.y});
    needed = w > kMaxEdge || h > kMaxEdge;
  }
  if (!needed) return;
  clippedVertices_.clear();
  clippedIndices_.clear();
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
    Split(vertices_[static_cast<std::size_t>(indices_[i])], vertices_[static_cast<std::size_t>(indices_[i + 1])],
          vertices_[static_cast<std::size_t>(indices_[i + 2])], clippedVertices_, clippedIndices_, 0);
  // Swapping keeps the memory of both buffers for later batches; the old contents are cleared at
  // the next use.
  vertices_.swap(clippedVertices_);
  indices_.swap(clippedIndices_);
}

void GeometryBatch::ClipToTarget() {
  const float w = targetW_, h = targetH_;
  bool needed = false;
  for (const SDL_Vertex& v : vertices_)
    if (!Inside(v.position, w, h)) {
      needed = true;
      break;
    }
  if (!needed) return;
  clippedVertices_.clear();
  clippedIndices_.clear();
  std::vector<SDL_Vertex> poly, scratch;
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    poly.assign({vertices_[static_cast<std::size_t>(indices_[i])], vertices_[static_cast<std::size_t>(indices_[i + 1])],
                 vertices_[static_cast<std::size_t>(indices_[i + 2])]});
    // A triangle already inside skips the cutting but is still copied, since the new buffers
    // replace the whole batch.
    if (!Inside(poly[0].position, w, h) || !Inside(poly[1].position, w, h) || !Inside(poly[2].position, w, h)) {
      // Each function gives the distance to one border, positive on the inner side: with w = 800,
      // x = 830 gives -30 and is cut away. The order is left, right, top, bottom, each working on
      // what the previous one left.
      ClipPolygon(poly, scratch, [](SDL_FPoint p) { return p.x; });
      ClipPolygon(poly, scratch, [w](SDL_FPoint p) { return w - p.x; });
      ClipPolygon(poly, scratch, [](SDL_FPoint p) { return p.y; });
      ClipPolygon(poly, scratch, [h](SDL_FPoint p) { return h - p.y; });
    }
    // A triangle wholly beyond one border has no corners left here.
    if (poly.size() < 3) continue;
    const int first = static_cast<int>(clippedVertices_.size());
    for (SDL_Vertex& v : poly) {
      v.position.x = std::clamp(v.position.x, 0.0f, w);  // rounding at the edge must not step out again
      v.position.y = std::clamp(v.position.y, 0.0f, h);
      clippedVertices_.push_back(v);
    }
    // A fan over the clipped polygon, without the slivers it may leave along an edge.
    for (std::size_t k = 1; k + 1 < poly.size(); ++k)
      if (std::abs(Cross(poly[0].position, poly[k].position, poly[k + 1].position)) >= 1.0)
        clippedIndices_.insert(clippedIndices_.end(),
                               {first, first + static_cast<int>(k), first + static_cast<int>(k) + 1});
  }
  vertices_.swap(clippedVertices_);
  indices_.swap(clippedIndices_);
}

void GeometryBatch::InsetTextureCoordinates() {
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
  // Half a texel: a texture 64 wide keeps u within 0.0078125 and 0.9921875, the centres of its
  // outer texels, so sampling does not reach past the edge. At a width of 1 both limits meet at
  // 0.5.
  const float du = 0.5f / static_cast<float>(w), dv = 0.5f / static_cast<float>(h);
  for (SDL_Vertex& v : vertices_) {
    v.tex_coord.x = std::clamp(v.tex_coord.x, du, 1 - du);
    v.tex_coord.y = std::clamp(v.tex_coord.y, dv, 1 - dv);
  }
}

bool GeometryBatch::DrawSolidDirect() {
  // Both keep red, green and blue in the same bits; the window's has no alpha to keep.
  if (!direct_ || texture_ || SDL_GetRenderTarget(renderer_) || SDL_MUSTLOCK(direct_) ||
      (direct_->format->format != SDL_PIXELFORMAT_ARGB8888 && direct_->format->format != SDL_PIXELFORMAT_RGB888))
    return false;
  auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
  // All triangles are checked before a pixel is written, because returning false makes Flush draw
  // the whole batch again through SDL.
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const SDL_Color c = vertices_[static_cast<std::size_t>(indices_[i])].color;
    if (!same(c, vertices_[static_cast<std::size_t>(indices_[i + 1])].color) ||
        !same(c, vertices_[static_cast<std::size_t>(indices_[i + 2])].color))
      return false;  // shaded: SDL interpolates the colours
  }
  const SDL_Rect surfaceRect{0, 0, direct_->w, direct_->h};
  SDL_Rect clip;
  // Nothing would be visible, yet the batch counts as handled, so Flush does not pass it on to
  // SDL.
  if (!SDL_IntersectRect(&clip_, &surfaceRect, &clip)) return true;
  SDL_RenderFlush(renderer_);  // whatever SDL still holds lands first
  auto at = [&](std::size_t i) -> const SDL_Vertex& { return vertices_[static_cast<std::size_t>(indices_[i])]; };
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const SDL_Vertex& a = at(i);
    // A quad as its two triangles (a, b, c), (a, c, d) in one colour goes in one pass.
    if (i + 5 < indices_.size() && indices_[i + 3] == indices_[i] && indices_[i + 4] == indices_[i + 2] &&
        same(a.color, at(i + 5).color) &&
        BlendSolidQuad(direct_, clip, a.position, at(i + 1).position, at(i + 2).position, at(i + 5).position, a.color)) {
      // Together with the loop's own step this skips both triangles. When BlendSolidQuad returns
      // false, the two are drawn one by one instead.
      i += 3;
      continue;
    }
    BlendSolidTriangle(direct_, clip, a.position, at(i + 1).position, at(i + 2).position, a.color);
  }
  return true;
}

void GeometryBatch::Flush() {
  // The hook runs ahead of everything else, even when the batch is empty.
  if (beforeDraw_) beforeDraw_(beforeDrawSelf_);
  if (software_ && !indices_.empty() && DrawSolidDirect()) {
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
    return;
  }
  if (software_ && !indices_.empty()) {
    // Clipping comes first so that only the part on the target is split. Insetting comes last, so
    // new vertices take their texture coordinates from the original, unclamped corners.
    if (targetW_ > 1 && targetH_ > 1) ClipToTarget();
    if (!indices_.empty()) SplitLarge();
    if (!indices_.empty() && texture_) InsetTextureCoordinates();
  }
  // Clipping may have removed every triangle, so the batch is tested again.
  if (!indices_.empty()) {
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0 &&
        !failureLogged_) {
      log::Warn("SDL_RenderGeometry failed: {}", SDL_GetError());
      failureLogged_ = true;
    }
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
