#pragma once
// What the game may ask of the desktop window, and what it can read back. The host that owns the window
// publishes its state every frame and carries out the requests; without a window (headless, tests) the
// state says so and requests are only kept until someone takes them. Main thread only.
#include <optional>

namespace engine::WindowControl {

struct State {
  bool available = false;  // a window exists
  bool fullscreen = false;
  int width = 0, height = 0;  // window size in screen units (the last windowed size while fullscreen)
  int x = 0, y = 0;           // top-left corner on the desktop
};

struct SizeRequest {
  int width = 0, height = 0;
};

/// The window as the host last published it.
const State& Current();
void Publish(const State& state);

/// Asks for fullscreen on or off; a later request replaces an earlier one not yet taken.
void RequestFullscreen(bool on);
/// Asks for a windowed size (the window leaves fullscreen for it).
void RequestSize(int width, int height);

/// The host takes the requests made since it last looked.
std::optional<bool> TakeFullscreenRequest();
std::optional<SizeRequest> TakeSizeRequest();

/// No window, no requests.
void Reset();

}  // namespace engine::WindowControl
