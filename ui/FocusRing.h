#pragma once
// The keyboard focus ring in the game's look: a gold rounded frame a little outside the focused button,
// over a dark edge so it reads on gold faces too, breathing slowly. Installed once at start-up as the
// focus navigator's painter.
#include "engine/render/RenderTypes.h"

namespace engine {
class Renderer;
}

namespace qb::ui {

/// Sets the painter of every focus navigator made from now on.
void InstallFocusRing();
/// Draws the ring around `rect` (renderer coordinates) at `seconds` of unscaled time.
void DrawFocusRing(engine::Renderer& renderer, const engine::RectF& rect, double seconds);

}  // namespace qb::ui
