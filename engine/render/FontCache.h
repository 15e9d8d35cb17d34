#pragma once
// Open SDL2_ttf fonts, one per (pixel size, bold). Font files are read into memory once and every size
// is opened from that copy. Sizes here are TARGET pixels: the renderer converts logical font sizes so
// glyphs are rasterised at the resolution they are shown.
#include "engine/render/FontLocator.h"
#include "engine/render/SdlLibraries.h"

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class FontCache {
 public:
  explicit FontCache(const FontSettings& settings = {});
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// Null when that face has no usable file (logged once). Valid until Trim().
  TTF_Font* Get(int pixelSize, bool bold);
  const std::optional<FontFace>& Face(bool bold) const { return bold ? fonts_.bold : fonts_.regular; }
  /// True if the face has a glyph for `codepoint` (checks the real font, not fontconfig's idea of it).
  bool HasGlyph(char32_t codepoint, bool bold);
  /// Frame boundary: closes the least recently used sizes beyond a small number.
  void Trim();
  int OpenCount() const { return static_cast<int>(open_.size()); }

 private:
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
  };
  struct Data {
    std::string bytes;
    bool loaded = false, failed = false;
  };

  const Data* Load(bool bold);

  SdlLibraries libs_;  // SDL2_ttf stays up while fonts are open
  ResolvedFonts fonts_;
  Data data_[2];
  std::map<std::pair<int, bool>, Open> open_;
  std::uint64_t tick_ = 0;
};

}  // namespace engine
