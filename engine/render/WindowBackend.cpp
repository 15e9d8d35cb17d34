/*
 * Owns one SDL window and the renderer that draws into it. The constructor starts video, then
 * creates the window, then the renderer, trying accelerated with vsync, accelerated without it and
 * software in turn. Each failing step undoes the earlier ones itself, because a destructor does
 * not run for an object whose constructor threw. The queries ask SDL afresh on each call, so they
 * describe the renderer finally chosen.
 */
#include "engine/render/WindowBackend.h"

#include <cstring>
#include <stdexcept>

#include "engine/platform/Logging.h"

namespace engine {
namespace {

// The OpenGL driver's own name, or empty when the renderer does not draw through OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters also accepts the OpenGL ES drivers, whose names begin with "opengl"
  // too.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so no OpenGL library has to be linked. glGetString needs a current
  // context, which is why this is called straight after the renderer is created.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's CPU drivers: SDL's own software renderer draws our frames with far less CPU than they do.
bool DrawsOnCpu(const std::string& glRenderer) {
  for (const char* n : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(n) != std::string::npos) return true;
  return false;
}

}  // namespace

WindowBackend::WindowBackend(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start SDL video (no display?): ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Zero or negative sizes fall back to the default, each side on its own.
  const int w = options.width > 0 ? options.width : 540, h = options.height > 0 ? options.height : 960;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    // Copied before the cleanup calls, which could replace SDL's error text.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create window: " + why);
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  // A driver may refuse vsync yet work without it, so this is tried before giving up acceleration.
  if (!renderer_ && vsync) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    log::Warn("no accelerated renderer ({}), drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else if (const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER); !wanted || !*wanted) {
    const std::string gl = GlRendererName(renderer_);
    if (DrawsOnCpu(gl)) {
      log::Info(
          "the OpenGL driver ({}) draws on the CPU; drawing with SDL's software renderer instead "
          "(SDL_RENDER_DRIVER=opengl keeps OpenGL)",
          gl);
      // SDL allows one renderer per window, so the old one has to go before the software one is
      // created. If that fails, renderer_ is null and the check below throws.
      SDL_DestroyRenderer(renderer_);
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create renderer: " + why);
  }
  log::Info("window renderer: {}", RendererName());
}

WindowBackend::~WindowBackend() {
  // The renderer draws into the window, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Video brings up helpers (D-Bus and the like) that only SDL_Quit releases; do that when nobody
  // else is using SDL any more.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Falls back to the window size in screen units if the renderer cannot tell; on a high-DPI display
// that is smaller than the pixel size.
SDL_Point WindowBackend::PixelSize() const {
  SDL_Point p{0, 0};
  if (SDL_GetRendererOutputSize(renderer_, &p.x, &p.y) != 0) SDL_GetWindowSize(window_, &p.x, &p.y);
  return p;
}

// The surface belongs to the window and becomes invalid when the window is resized, so fetch it
// again instead of keeping it, and do not free it.
SDL_Surface* WindowBackend::DrawSurface() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return nullptr;
  return SDL_GetWindowSurface(window_);
}

SDL_Point WindowBackend::WindowSize() const {
  SDL_Point p{0, 0};
  SDL_GetWindowSize(window_, &p.x, &p.y);
  return p;
}

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

void WindowBackend::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool WindowBackend::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
    return false;
  }
  return true;
}

bool WindowBackend::IsFullscreen() const {
  // The desktop flag contains the plain fullscreen bit, so a nonzero result covers both modes.
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::string WindowBackend::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

bool WindowBackend::Accelerated() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

}  // namespace engine
