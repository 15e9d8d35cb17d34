/*
 * Reads the logical screen size from UiSystem and passes accepted changes to both UiSystem and
 * Input.
 */
#include "engine/ui/Screen.h"

#include <spdlog/spdlog.h>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int Screen::width() { return static_cast<int>(UiSystem::Get().screenSize().x); }
int Screen::height() { return static_cast<int>(UiSystem::Get().screenSize().y); }
Vec2 Screen::size() { return UiSystem::Get().screenSize(); }

void Screen::SetSize(Vec2 size) {
  // The negated test also rejects NaN, and returning here leaves both holders on the old size.
  if (!(size.x > 0 && size.y > 0)) {
    spdlog::error("Screen size {}x{} ignored: both sides must be positive", size.x, size.y);
    return;
  }
  UiSystem::Get().SetScreenSize(size);
  Input::Global().SetScreenSize(size);
}

}  // namespace engine
