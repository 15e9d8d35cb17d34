#include "engine/render/GeometryBatch.h"

#include "engine/platform/Logging.h"

namespace engine {

void GeometryBatch::Flush() {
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
