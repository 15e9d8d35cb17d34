#pragma once
// Where "a picture of the screen as it is now" comes from when the game asks for one (the share window).
// The host installs a source: the window's last frame, or a frame drawn offscreen in a headless run.
// Without one the UI's renderer is read. Main thread.
#include <functional>

#include "engine/render/RenderTypes.h"

namespace engine::ScreenCapture {

using Source = std::function<PixelImage()>;

/// Replaces the source (an empty one: back to the UI's renderer).
void SetSource(Source source);
/// The current screen; empty when there is nothing to read.
PixelImage Take();

}  // namespace engine::ScreenCapture
