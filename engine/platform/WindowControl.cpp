/*
 * Holds the last published window state and at most one waiting request of each kind, passing them
 * between game and host without calling either.
 */
#include "engine/platform/WindowControl.h"

#include <utility>

namespace engine::WindowControl {

namespace {
struct Shared {
  State state;
  std::optional<bool> fullscreen;
  std::optional<SizeRequest> size;
};
Shared& Get() {
  static Shared shared;
  return shared;
}
}  // namespace

const State& Current() { return Get().state; }
void Publish(const State& state) { Get().state = state; }

void RequestFullscreen(bool on) { Get().fullscreen = on; }
void RequestSize(int width, int height) { Get().size = SizeRequest{width, height}; }

// The exchange empties the slot, so a request is handed out once; nullopt means none is waiting.
std::optional<bool> TakeFullscreenRequest() { return std::exchange(Get().fullscreen, std::nullopt); }
std::optional<SizeRequest> TakeSizeRequest() { return std::exchange(Get().size, std::nullopt); }

void Reset() { Get() = Shared{}; }

}  // namespace engine::WindowControl
