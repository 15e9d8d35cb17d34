#pragma once
// Rendered lines of text as textures, kept least-recently-used by (text, pixel size, bold). Text is
// rendered white; colour and alpha come from the vertices at draw time, so one texture serves every
// colour and a static label costs one hash lookup per frame. Eviction happens only in BeginFrame(),
// so a texture drawn this frame stays alive until the frame is flushed.
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class TextCache {
 public:
  struct Stats {
    int renders = 0;  // lines rasterised
    int hits = 0;
    int live = 0;
    std::size_t bytes = 0;
  };

  TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t maxEntries = 2048,
            std::size_t budgetBytes = 64u << 20);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// Null for empty text, no font, or a rendering failure (logged once per text). The pointer is
  /// valid until the next Get or BeginFrame.
  const TextureView* Get(std::string_view utf8, int pixelSize, bool bold);
  void BeginFrame();
  const Stats& GetStats() const { return stats_; }

 private:
  struct Entry {
    std::string key;
    TextureView view;
  };

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::size_t maxEntries_, budget_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;  // views into Entry::key
  std::string scratch_;
  Stats stats_;
};

}  // namespace engine
