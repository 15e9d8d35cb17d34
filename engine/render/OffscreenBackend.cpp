/*
 * Creates a surface and a software renderer that draws into its pixels, and owns both until
 * destruction.
 */
#include "engine/render/OffscreenBackend.h"

#include <stdexcept>
#include <string>

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    throw std::invalid_argument("offscreen target size out of range: " + std::to_string(width) + "x" +
                                std::to_string(height));
  // ARGB8888 is the software renderer's own format: blits need no conversion.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot create offscreen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The destructor does not run when a constructor throws, so the surface has to be freed here.
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot create software renderer: ") + SDL_GetError());
  }
}

OffscreenBackend::~OffscreenBackend() {
  // The renderer goes first because it draws into the surface.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace engine
