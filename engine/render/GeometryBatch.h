#pragma once
// Collects triangles in target pixels and sends consecutive ones that share a texture to SDL in one
// SDL_RenderGeometry call. Anything that changes render state (clip, read-back, present) must Flush()
// first; a texture change flushes by itself.
// SDL's software rasteriser (offscreen screenshots, virtual displays) writes or reads out of bounds for
// big triangles, triangles reaching past the target and coordinates on the texture's last texel; with
// that renderer the batch clips triangles to the target, splits big ones and keeps texture coordinates
// half a texel inside before they go. Accelerated renderers get the triangles as drawn.
#include <SDL2/SDL.h>

#include <vector>

namespace engine {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  /// Makes room for `vertices` more vertices of `texture` (null = plain colour); returns the index of
  /// the first one, for Index().
  int Begin(SDL_Texture* texture, int vertices) {
    if (texture != texture_ || vertices_.size() + vertices > kMaxVertices) {
      Flush();
      texture_ = texture;
    }
    return static_cast<int>(vertices_.size());
  }
  /// Texture coordinates are clamped to 0..1: SDL rejects the whole call for a coordinate a rounding
  /// error past the edge.
  void Vertex(float x, float y, SDL_Color c, float u = 0, float v = 0) {
    u = u > 0 ? (u < 1 ? u : 1) : 0;
    v = v > 0 ? (v < 1 ? v : 1) : 0;
    vertices_.push_back(SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}});
  }
  void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  void Flush();
  /// True when no triangle waits.
  bool Empty() const { return indices_.empty(); }
  /// Called at the start of every Flush(): a drawing held back elsewhere lands before the batch's.
  void SetBeforeDraw(void (*fn)(void*), void* self) {
    beforeDraw_ = fn;
    beforeDrawSelf_ = self;
  }
  /// The target's size in pixels; triangles are clipped to it. Set before drawing (0: no clipping).
  void SetTargetSize(float width, float height) {
    targetW_ = width;
    targetH_ = height;
  }
  /// SDL_RenderGeometry calls made so far (for benchmarks).
  long DrawCalls() const { return drawCalls_; }
  /// True on SDL's software renderer.
  bool Software() const { return software_; }
  /// The surface the software renderer draws into when it is reachable (offscreen), else null. Flat
  /// coloured triangles are then blended into it directly while no texture is the render target.
  void SetDirectSurface(SDL_Surface* surface) { direct_ = surface; }
  /// The clip rectangle in target pixels, as set on the renderer.
  void SetClip(const SDL_Rect& clip) { clip_ = clip; }

 private:
  static constexpr std::size_t kMaxVertices = 1 << 15;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  void ClipToTarget();
  void InsetTextureCoordinates();
  void SplitLarge();
  bool DrawSolidDirect();
  float targetW_ = 0, targetH_ = 0;
  bool software_ = false;
  SDL_Surface* direct_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  std::vector<SDL_Vertex> clippedVertices_;
  std::vector<int> clippedIndices_;
  long drawCalls_ = 0;
  bool failureLogged_ = false;
  void (*beforeDraw_)(void*) = nullptr;
  void* beforeDrawSelf_ = nullptr;
};

}  // namespace engine
