#pragma once
// Blended copies of ARGB8888 pixels onto an ARGB8888 surface, straight alpha, the way SDL's software
// renderer blends a texture without tint: a source pixel of alpha 0 leaves the target alone, one of
// alpha 255 replaces it, and between the two every channel is
// (source · a) / 256 + (target · (255 − a)) / 256, alpha with a factor of 255 for the source. The results
// are the same bytes SDL gives; this is only several times faster (four pixels at a time, and runs of
// clear pixels skipped), which is what the text and the interface, mostly clear around their shapes, need.
#include <cstdint>

namespace engine {

/// `w`×`h` pixels from `src` over `dst`; pitches in pixels.
void BlendPixelsOver(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h);

}  // namespace engine
