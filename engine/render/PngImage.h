#pragma once
// PNG files from pictures in memory, and square pictures rasterised from SVG text (the application's
// icons). Nothing here touches a window or the disk.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

/// 24-bit RGB rows, top row first, as PNG bytes; nullopt (logged) on a size that does not match.
std::optional<std::string> EncodeRgbPng(int width, int height, const std::vector<std::uint8_t>& rgb);

/// The SVG drawn at `size` × `size` pixels (its aspect kept), RGBA; empty (logged) if it does not parse.
PixelImage RasteriseSvg(std::string_view svg, int size);
/// The same as PNG bytes.
std::optional<std::string> SvgToPng(std::string_view svg, int size);

}  // namespace engine
