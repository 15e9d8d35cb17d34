/*
 * Keeps rendered strings as textures in a list ordered by last use, with an index from key to list
 * node. Get moves a hit to the front or renders and inserts a miss, and only BeginFrame evicts,
 * from the back. A view returned by Get therefore holds until the next BeginFrame, and the limits
 * may be exceeded within a frame.
 */
#include "engine/render/TextCache.h"

#include "engine/platform/Logging.h"

#include <SDL2/SDL_ttf.h>

namespace engine {
namespace {
std::size_t TextBytes(const TextureView& v) { return static_cast<std::size_t>(v.width) * v.height * 4; }
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t maxEntries, std::size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), maxEntries_(maxEntries), budget_(budgetBytes) {}

// Must run while the renderer still exists, since destroying it frees its textures too.
TextCache::~TextCache() {
  for (auto& e : lru_)
    if (e.view.texture) SDL_DestroyTexture(e.view.texture);
}

const TextureView* TextCache::Get(std::string_view utf8, int pixelSize, bool bold) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  // Key: size and weight first, then the text (which may hold any byte).
  scratch_.clear();
  // Bold "Play" at 24 px becomes "24b|Play"; colour is no part of the key, as text is rendered
  // white.
  scratch_ += std::to_string(pixelSize);
  scratch_ += bold ? 'b' : 'r';
  scratch_ += '|';
  scratch_.append(utf8);
  if (auto it = index_.find(std::string_view(scratch_)); it != index_.end()) {
    // Splicing relinks the node without moving it, so the iterator in the index stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    ++stats_.hits;
    return it->second->view.texture ? &it->second->view : nullptr;
  }

  Entry entry;
  entry.key = scratch_;
  if (TTF_Font* font = fonts_.Get(pixelSize, bold)) {
    const std::string text(utf8);  // SDL2_ttf wants a terminated string
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      entry.view = {CreateBlendedTexture(renderer_, s), s->w, s->h};
      SDL_FreeSurface(s);
    }
    if (!entry.view.texture) {
      entry.view = {};
      log::Warn("cannot render text \"{}\" at {} px: {}", text, pixelSize, TTF_GetError());
    } else {
      ++stats_.renders;
      ++stats_.live;
      stats_.bytes += TextBytes(entry.view);
    }
  }
  // Failures are cached as empty entries so they are not retried (or logged) every frame.
  lru_.push_front(std::move(entry));
  // The key is viewed in the stored entry, because scratch_ is overwritten by the next call.
  index_.emplace(std::string_view(lru_.front().key), lru_.begin());
  return lru_.front().view.texture ? &lru_.front().view : nullptr;
}

void TextCache::BeginFrame() {
  // A single texture larger than the budget is dropped too, even if just used.
  while (!lru_.empty() && (lru_.size() > maxEntries_ || stats_.bytes > budget_)) {
    Entry& e = lru_.back();
    if (e.view.texture) {
      SDL_DestroyTexture(e.view.texture);
      stats_.bytes -= TextBytes(e.view);
      --stats_.live;
    }
    // Goes before pop_back, which destroys the key that e refers to.
    index_.erase(std::string_view(e.key));
    lru_.pop_back();
  }
}

}  // namespace engine
