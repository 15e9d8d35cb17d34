#pragma once
// Blends a tinted or faded picture straight into a 32-bit surface, for the software renderer. SDL copies
// such pictures (colour or alpha modulation on top of per-pixel alpha) with its generic one-pixel-at-a-time
// blitter; this one gives the same bytes several pixels at a time:
//   s = s·mod / 255 (colour and alpha), then the colours premultiplied s·sa / 255, then
//   d = s + d·(255 − sa) / 255 for every channel, alpha included.
#include <SDL2/SDL.h>

namespace engine {

/// `src` and `dst` are ARGB8888 rows of `width` pixels, `height` rows, pitches in bytes.
void BlendModulated(const void* src, int srcPitch, void* dst, int dstPitch, int width, int height, SDL_Color mod);

/// Two such copies over the same pixels in one pass: `first` blended with `firstMod`, then `second` with
/// `secondMod` over the result, byte for byte as the two copies one after the other.
void BlendModulatedTwice(const void* first, int firstPitch, SDL_Color firstMod, const void* second, int secondPitch,
                         SDL_Color secondMod, void* dst, int dstPitch, int width, int height);

}  // namespace engine
