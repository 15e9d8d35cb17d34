#pragma once
// Blends flat-coloured triangles straight into a 32-bit surface, for the software renderer. SDL's
// own rasteriser makes, maps and frees a scratch surface for every blended triangle, which makes many
// small ones (trails, lines) cost far more than their pixels; this one writes the pixels in place.
// Pixels whose centre lies inside a triangle are painted (edges shared by two triangles belong to one
// of them), with SDL's "blend" rule: colour = src·a + dst·(1−a), alpha = a + dst·(1−a). Everything
// outside `clip` is left alone, whatever the coordinates (they may be far off the surface).
#include <SDL2/SDL.h>

namespace engine {

/// `surface` must be ARGB8888 (or RGB888, whose unused byte gets the alpha) and not need locking; `clip`
/// must lie inside it.
void BlendSolidTriangle(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint& a, const SDL_FPoint& b,
                        const SDL_FPoint& c, SDL_Color color);
/// The quad a, b, c, d in one pass, painting what the triangles (a, b, c) and (a, c, d) would (a pixel centre
/// exactly on the diagonal once). False, painting nothing, when the quad is not strictly convex: draw the two
/// triangles then.
bool BlendSolidQuad(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint& a, const SDL_FPoint& b,
                    const SDL_FPoint& c, const SDL_FPoint& d, SDL_Color color);

}  // namespace engine
