#pragma once
// The desktop window: a resizable portrait SDL window with an accelerated renderer (vsync when the
// driver offers it), falling back to SDL's software renderer. An OpenGL driver that draws on the CPU
// (Mesa's llvmpipe, virtual displays) is left for SDL's software renderer too, unless SDL_RENDER_DRIVER
// asks for a driver. Starts SDL's video subsystem for its own
// lifetime (SDL counts the starts). Events are not read here; the input layer polls SDL and can use
// WindowId() to match window events.
#include "engine/render/RenderTarget.h"

#include <string>

namespace engine {

struct WindowOptions {
  int width = 540, height = 960;  // window size in screen units
  std::string title = "Quellbrand";
  bool fullscreen = false;        // desktop fullscreen
  bool vsync = true;
};

class WindowBackend final : public RenderTarget {
 public:
  /// Throws std::runtime_error (with SDL's reason) when no display or no renderer is available.
  explicit WindowBackend(const WindowOptions& options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  SDL_Renderer* Sdl() const override { return renderer_; }
  /// Drawable size in pixels (differs from WindowSize on high-DPI displays).
  SDL_Point PixelSize() const override;
  void Present() override;
  WindowBackend* AsWindow() override { return this; }
  /// The window's surface while SDL's software renderer draws into it, else null.
  SDL_Surface* DrawSurface() const override;

  SDL_Window* Window() const { return window_; }
  Uint32 WindowId() const { return SDL_GetWindowID(window_); }
  /// Window size in screen units, the units of mouse events.
  SDL_Point WindowSize() const;
  void SetTitle(const std::string& title);
  /// Switches desktop fullscreen on or off; returns false (and logs) if the system refused.
  bool SetFullscreen(bool on);
  bool IsFullscreen() const;
  bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }
  /// Name of the SDL render driver in use ("opengl", "software", ...).
  std::string RendererName() const;
  bool Accelerated() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
