#pragma once
// Outlined lines of text (a line over rings of copies of itself in another colour, see
// Renderer::DrawTextOutlined) composed once into one picture, kept least-recently-used by text, pixel
// size, weight, both colours and where the copies go. Drawing one picture in place of nine or seventeen
// tinted copies is what makes a board full of numbered bricks cheap; the picture holds the colours
// themselves, so it is copied untinted. Eviction happens only in BeginFrame(), as in TextCache.
//
// The composition is the one the copies would make on the screen, drawn one after the other: each copy
// is the glyphs' coverage times its colour's alpha, laid over what is below; the result is kept with
// straight (not premultiplied) alpha, so blending it once over the ground gives the same pixels up to
// rounding.
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class OutlinedTextCache {
 public:
  struct Stats {
    int composed = 0;  // pictures made
    int hits = 0;
    int live = 0;
    std::size_t bytes = 0;
  };
  /// A composed picture; the line's own top-left is `origin` pixels into it.
  struct Picture {
    TextureView view;
    SDL_Point origin{0, 0};
  };

  OutlinedTextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t maxEntries = 1024,
                    std::size_t budgetBytes = 32u << 20);
  ~OutlinedTextCache();
  OutlinedTextCache(const OutlinedTextCache&) = delete;
  OutlinedTextCache& operator=(const OutlinedTextCache&) = delete;

  /// `ring`: where the outline's copies go, in target pixels from the line, in drawing order. Null for
  /// empty text, no font or a failure (logged once per text). Valid until the next Get or BeginFrame.
  const Picture* Get(std::string_view utf8, int pixelSize, bool bold, SDL_Color fill, SDL_Color outline,
                     std::span<const SDL_Point> ring);
  void BeginFrame();
  const Stats& GetStats() const { return stats_; }

 private:
  struct Entry {
    std::string key;
    Picture picture;
  };
  Picture Compose(std::string_view utf8, int pixelSize, bool bold, SDL_Color fill, SDL_Color outline,
                  std::span<const SDL_Point> ring);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::size_t maxEntries_, budget_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;  // views into Entry::key
  std::string scratch_;
  Stats stats_;
};

}  // namespace engine
