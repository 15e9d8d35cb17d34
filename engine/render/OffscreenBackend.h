#pragma once
// Headless target: SDL's software renderer drawing into a plain SDL_Surface. Needs no display, no
// video subsystem and no SDL_Init, so tests, benchmarks and `--screenshot` runs work anywhere.
#include "engine/render/RenderTarget.h"

namespace engine {

class OffscreenBackend final : public RenderTarget {
 public:
  /// Throws std::runtime_error (with SDL's reason) if the surface or renderer cannot be made.
  OffscreenBackend(int width, int height);
  ~OffscreenBackend() override;
  OffscreenBackend(const OffscreenBackend&) = delete;
  OffscreenBackend& operator=(const OffscreenBackend&) = delete;

  SDL_Renderer* Sdl() const override { return renderer_; }
  SDL_Point PixelSize() const override { return {surface_->w, surface_->h}; }
  void Present() override {}
  SDL_Surface* Surface() const { return surface_; }
  SDL_Surface* DrawSurface() const override { return surface_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
