#pragma once
// Finds font files through fontconfig. The default faces are the best matches for
// "sans-serif:lang=ko" and "sans-serif:lang=ko:weight=bold" (NanumGothic / NanumGothicBold with
// fonts-nanum installed), so Hangul and Latin both have glyphs.
//
// Either face can be overridden by a setting or by the environment (QUELLBRAND_FONT,
// QUELLBRAND_FONT_BOLD); a value naming an existing file is used as that file, anything else as a
// fontconfig pattern ("Noto Sans CJK KR", "DejaVu Sans:weight=bold"). A regular override without a
// bold one also decides the bold face: the same file drawn emboldened, or the pattern with
// ":weight=bold".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FontSettings {
  std::string regular;  // file or pattern; empty = environment, then the default
  std::string bold;
};

struct FontFace {
  std::string file;
  bool embolden = false;  // the file has no bold weight of its own: let SDL2_ttf thicken it
  bool hasHangul = false; // fontconfig says it covers Korean
};

struct ResolvedFonts {
  std::optional<FontFace> regular, bold;
};

/// Settings win over the environment, the environment over the defaults; an override that names no
/// usable font is logged and the default used instead. A face that still cannot be found is empty
/// (and the caller draws no text).
ResolvedFonts ResolveFonts(const FontSettings& settings);

/// One face: `spec` as a file if it exists, otherwise as a fontconfig pattern (best match). A spec
/// that looks like a path but names no file is empty. Answers are remembered for the process.
std::optional<FontFace> LocateFont(std::string_view spec, bool wantBold);

}  // namespace engine
