/*
 * Hands out SDL2_ttf fonts by pixel size and weight, opening each on first request. Get looks
 * among the open fonts, then has Load bring the face's file into memory and opens the font from
 * those bytes. Each hit or opening stamps the entry with a rising tick, by which Trim picks what
 * to close.
 */
#include "engine/render/FontCache.h"

#include "engine/platform/Logging.h"
#include "engine/render/ReadFile.h"


namespace engine {
namespace {
constexpr std::size_t kMaxOpenSizes = 24;  // a few label sizes at a few window sizes, plus tweens
constexpr int kMaxPixelSize = 1024;
}  // namespace

FontCache::FontCache(const FontSettings& settings) : fonts_(ResolveFonts(settings)) {
  if (fonts_.regular && !fonts_.regular->hasHangul)
    log::Warn("font {} may lack Hangul glyphs; install fonts-nanum or set QUELLBRAND_FONT", fonts_.regular->file);
}

FontCache::~FontCache() {
  // This runs before the members are destroyed, so the font bytes and SDL2_ttf are still there.
  for (auto& [key, o] : open_) TTF_CloseFont(o.font);
}

const FontCache::Data* FontCache::Load(bool bold) {
  Data& d = data_[bold ? 1 : 0];
  if (d.loaded) return &d;
  if (d.failed) return nullptr;
  const auto& face = Face(bold);
  if (!face) {
    d.failed = true;
    return nullptr;
  }
  if (!render_detail::ReadWholeFile(face->file, d.bytes) || d.bytes.empty()) {
    log::Warn("cannot read font file {}; {} text will not be drawn", face->file, bold ? "bold" : "regular");
    d.failed = true;
    return nullptr;
  }
  d.loaded = true;
  return &d;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
  if (pixelSize <= 0) return nullptr;
  // Clamped before the key is built, so 1500 and 2000 share the 1024 entry.
  if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = open_.find(key); it != open_.end()) {
    it->second.lastUsed = ++tick_;
    return it->second.font;
  }
  const Data* d = Load(bold);
  if (!d) return nullptr;
  // The RWops reads from our copy of the file, which outlives every font opened from it.
  SDL_RWops* rw = SDL_RWFromConstMem(d->bytes.data(), static_cast<int>(d->bytes.size()));
  // The 1 makes SDL2_ttf close rw, with the font or when opening fails.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    log::Warn("cannot open font {} at {} px: {}", Face(bold)->file, pixelSize, TTF_GetError());
    data_[bold ? 1 : 0].failed = true;
    // Load tests loaded first, so it must be cleared for the failure to stick; sizes already open
    // are still served.
    data_[bold ? 1 : 0].loaded = false;
    return nullptr;
  }
  if (Face(bold)->embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = Open{font, ++tick_};
  return font;
}

bool FontCache::HasGlyph(char32_t codepoint, bool bold) {
  TTF_Font* f = Get(16, bold);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) != 0;
}

void FontCache::Trim() {
  // No two entries share a tick, so with 26 open the two lowest go.
  while (open_.size() > kMaxOpenSizes) {
    auto oldest = open_.begin();
    for (auto it = open_.begin(); it != open_.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    TTF_CloseFont(oldest->second.font);
    open_.erase(oldest);
  }
}

}  // namespace engine
