#pragma once
// PNG encoding of a read-back frame, with a chosen zlib level.
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

/// Screenshots: zlib's fastest level with unfiltered rows. They are for tests and sharing; a 1080×1920
/// play screen encodes about 3.5 times faster than with libpng's defaults (level 6, every row filter
/// tried), for a file about a fifth larger (bench_play_step's BM_ScreenshotPng).
inline constexpr int kScreenshotPngLevel = 1;
inline constexpr bool kScreenshotPngFilterRows = false;

/// RGBA, 8 bits a channel, no interlace; `level` 0 (store) to 9 (smallest); `filterRows` lets libpng
/// choose a filter for each row (smaller, much slower). False (and `out` unusable) on failure.
bool EncodePng(const PixelImage& image, int level, bool filterRows, std::string& out);

}  // namespace engine
