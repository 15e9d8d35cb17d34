#include "app/WindowPlacement.h"

#include <SDL2/SDL.h>

#include "core/DesktopSettings.h"
#include "engine/platform/Logging.h"
#include "engine/platform/WindowControl.h"

namespace app {

namespace {

/// Whether a window at (x, y) that wide shows enough of itself on some display to be taken hold of.
bool OnSomeDisplay(int x, int y, int width) {
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    const SDL_Rect title{x, y, width, 64};  // the top strip, where the title bar is
    SDL_Rect overlap;
    if (SDL_IntersectRect(&title, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 16) return true;
  }
  return false;
}

}  // namespace

engine::WindowOptions StartWindowOptions(const Options& o) {
  const auto stored = qb::DesktopSettings::StoredWindow();
  engine::WindowOptions w;
  w.width = o.windowWidth;
  w.height = o.windowHeight;
  if (!o.windowSizeGiven && stored.width && stored.height) {
    w.width = *stored.width;
    w.height = *stored.height;
  }
  w.fullscreen = o.fullscreen || stored.fullscreen;
  return w;
}

WindowKeeper::WindowKeeper(engine::WindowBackend& window, const engine::WindowOptions& opened) : window_(window) {
  const auto stored = qb::DesktopSettings::StoredWindow();
  SDL_Window* w = window_.Window();
  // A window that opens fullscreen reports the screen's size: its own is the one it was opened with.
  width_ = opened.width;
  height_ = opened.height;
  SDL_GetWindowPosition(w, &x_, &y_);
  if (stored.x && stored.y) {
    if (OnSomeDisplay(*stored.x, *stored.y, width_)) {
      x_ = *stored.x;
      y_ = *stored.y;
      if (!window_.IsFullscreen()) SDL_SetWindowPosition(w, x_, y_);
    } else {
      engine::log::Info("The window's stored place ({}, {}) is off every display; it opens where the desktop puts it",
                        *stored.x, *stored.y);
    }
  }
  placed_ = true;
  wasFullscreen_ = window_.IsFullscreen();
  Frame();
}

void WindowKeeper::Remember() {
  if (window_.IsFullscreen()) return;
  SDL_Window* w = window_.Window();
  SDL_GetWindowSize(w, &width_, &height_);
  SDL_GetWindowPosition(w, &x_, &y_);
}

void WindowKeeper::Frame() {
  SDL_Window* w = window_.Window();
  bool asked = false;
  if (auto full = engine::WindowControl::TakeFullscreenRequest()) {
    window_.SetFullscreen(*full);
    asked = true;
  }
  if (auto size = engine::WindowControl::TakeSizeRequest()) {
    if (window_.IsFullscreen()) window_.SetFullscreen(false);
    width_ = size->width;
    height_ = size->height;
    SDL_SetWindowSize(w, width_, height_);
    asked = true;
  }
  const bool full = window_.IsFullscreen();
  if (wasFullscreen_ && !full) {
    // Just out of fullscreen (a request or F11): the window gets its own size and place back, which not
    // every desktop restores by itself.
    SDL_SetWindowSize(w, width_, height_);
    SDL_SetWindowPosition(w, x_, y_);
  } else {
    Remember();
  }
  wasFullscreen_ = full;
  if (asked) Save();
  engine::WindowControl::State state;
  state.available = true;
  state.fullscreen = full;
  state.width = width_;
  state.height = height_;
  state.x = x_;
  state.y = y_;
  engine::WindowControl::Publish(state);
}

void WindowKeeper::Save() {
  if (!placed_) return;
  // The windowed size and place as the last frame saw them (a window just out of fullscreen may still
  // report the screen's size for a moment).
  qb::DesktopSettings::StoreFullscreen(window_.IsFullscreen());
  qb::DesktopSettings::StoreWindowSize(width_, height_);
  qb::DesktopSettings::StoreWindowPosition(x_, y_);
}

}  // namespace app
