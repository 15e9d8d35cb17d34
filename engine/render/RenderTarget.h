#pragma once
// Where a renderer's pixels go: a window or an offscreen surface. Owns the SDL_Renderer; the drawing
// code (SdlRenderer) is the same for both.
#include <SDL2/SDL.h>

namespace engine {

class WindowBackend;

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  virtual SDL_Renderer* Sdl() const = 0;
  /// Current output size in pixels (a window's can change from frame to frame).
  virtual SDL_Point PixelSize() const = 0;
  /// Shows the finished frame (window) or does nothing (offscreen).
  virtual void Present() = 0;
  virtual WindowBackend* AsWindow() { return nullptr; }
  /// The surface a software renderer draws into, when the target owns one (offscreen); else null.
  virtual SDL_Surface* DrawSurface() const { return nullptr; }
};

}  // namespace engine
