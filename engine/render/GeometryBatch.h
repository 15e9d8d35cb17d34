#pragma once
// Collects triangles in target pixels and sends consecutive ones that share a texture to SDL in one
// SDL_RenderGeometry call. Anything that changes render state (clip, read-back, present) must Flush()
// first; a texture change flushes by itself.
#include <SDL2/SDL.h>

#include <vector>

namespace engine {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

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
  /// SDL_RenderGeometry calls made so far (for benchmarks).
  long DrawCalls() const { return drawCalls_; }

 private:
  static constexpr std::size_t kMaxVertices = 1 << 15;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  long drawCalls_ = 0;
  bool failureLogged_ = false;
};

}  // namespace engine
