/*
 * Gives the window its identity in two steps: environment variables and an SDL hint before it
 * opens, then an icon rasterised from SVG once it exists. Failing to get an icon is never fatal;
 * the function returns and the window stays as it was.
 */
#include "app/WindowIcon.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/platform/Logging.h"
#include "engine/render/PngImage.h"

namespace app {

namespace {
constexpr int kIconSize = 128;
}

void PrepareWindowIdentity() {
  // SDL reads these when it opens a window: X11's WM_CLASS and Wayland's app id. A value the user set wins.
  setenv("SDL_VIDEO_X11_WMCLASS", kDesktopAppId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopAppId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Quellbrand");
}

void SetWindowIcon(SDL_Window* window) {
  if (!window) return;
  const auto file = engine::Resources::FullPath("Textures/App/Icon", {".svg"});
  const auto svg = file ? engine::Files::ReadAll(*file) : std::nullopt;
  if (!svg) {
    engine::log::Warn("The window has no icon: Textures/App/Icon.svg is missing");
    return;
  }
  engine::PixelImage icon = engine::RasteriseSvg(*svg, kIconSize);
  if (icon.Empty()) return;
  // The surface borrows icon.pixels without copying, so icon must outlive it. The pitch is four
  // bytes per pixel: a 128-pixel row takes 512.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    engine::log::Warn("The window has no icon: {}", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace app
