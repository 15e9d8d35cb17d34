#pragma once
// The natural size of an SVG document, read from the root element's width/height (plain numbers or
// px/pt/mm/cm/in, as SDL2_image's SVG reader converts them at 96 dpi) or, failing those, its viewBox.
// Used for "set native size" layout without rasterising the picture.
#include "engine/math/Vec.h"

#include <optional>
#include <string_view>

namespace engine {

/// Empty when there is no <svg> element or no usable size on it.
std::optional<Vec2> ParseSvgNativeSize(std::string_view document);

}  // namespace engine
