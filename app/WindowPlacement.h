#pragma once
// The desktop window between starts: its size, place and fullscreen are remembered in the settings
// store (DesktopSettings.h) and given back at the next start, unless the command line asks for a size
// or for fullscreen. While the game runs the keeper carries out what the game asks of the window
// (engine::WindowControl) and tells it what the window is now.
#include "app/Options.h"
#include "engine/render/WindowBackend.h"

namespace app {

/// The window of this start: the command line's size and fullscreen, else the stored ones.
engine::WindowOptions StartWindowOptions(const Options& options);

class WindowKeeper {
 public:
  /// Puts the new window (opened with `opened`) where it was last time, when that place is still on a
  /// display.
  WindowKeeper(engine::WindowBackend& window, const engine::WindowOptions& opened);
  /// Once a frame: the game's requests (remembered at once), then the state the game reads.
  void Frame();
  /// Stores the window as the last frame saw it (at exit, and after the game's requests).
  void Save();

 private:
  void Remember();  // the windowed size and place while not fullscreen
  engine::WindowBackend& window_;
  int width_ = 0, height_ = 0, x_ = 0, y_ = 0;
  bool placed_ = false;
  bool wasFullscreen_ = false;
};

}  // namespace app
