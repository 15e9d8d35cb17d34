/*
 * Turns a line of text and its outline copies into one texture, kept under a key built from the
 * raw bytes of the request. Get moves a hit to the front of the list; on a miss Compose lays the
 * glyphs on a float canvas and uploads the result. The index holds views into strings owned by the
 * list entries, so an entry's key must not change or move while it is indexed.
 */
#include "engine/render/OutlinedTextCache.h"

#include "engine/platform/Logging.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

std::size_t PictureBytes(const TextureView& v) { return static_cast<std::size_t>(v.width) * v.height * 4; }

// Adds the value's raw bytes, so it suits only types without padding: stray padding bytes would
// give equal values different keys.
template <class T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// One pixel being composed, premultiplied, channels 0..1.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace

OutlinedTextCache::OutlinedTextCache(SDL_Renderer* renderer, FontCache& fonts, std::size_t maxEntries,
                                     std::size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), maxEntries_(maxEntries), budget_(budgetBytes) {}

// Has to run before the renderer is destroyed, since SDL_DestroyRenderer frees the renderer's
// textures as well.
OutlinedTextCache::~OutlinedTextCache() {
  for (auto& e : lru_)
    if (e.picture.view.texture) SDL_DestroyTexture(e.picture.view.texture);
}

const OutlinedTextCache::Picture* OutlinedTextCache::Get(std::string_view utf8, int pixelSize, bool bold,
                                                         SDL_Color fill, SDL_Color outline,
                                                         std::span<const SDL_Point> ring) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  // Key: everything fixed-size first, then the text (which may hold any byte).
  scratch_.clear();
  Append(scratch_, pixelSize);
  Append(scratch_, bold);
  Append(scratch_, fill);
  Append(scratch_, outline);
  // The count marks where the points end and the text begins; without it a point's bytes could
  // pass for the start of a longer text.
  Append(scratch_, ring.size());
  for (const SDL_Point& p : ring) Append(scratch_, p);
  scratch_.append(utf8);
  if (auto it = index_.find(std::string_view(scratch_)); it != index_.end()) {
    // splice relinks the node without moving the entry, so the iterator and the key view in the
    // index stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    ++stats_.hits;
    return it->second->picture.view.texture ? &it->second->picture : nullptr;
  }
  Entry entry;
  entry.key = scratch_;
  entry.picture = Compose(utf8, pixelSize, bold, fill, outline, ring);
  if (entry.picture.view.texture) {
    ++stats_.composed;
    ++stats_.live;
    stats_.bytes += PictureBytes(entry.picture.view);
  }
  // Failures are kept as empty entries so they are not retried (or logged) every frame.
  lru_.push_front(std::move(entry));
  // The view is taken from the entry in its final place: moving a short string can copy its
  // characters, which would leave a view of the local `entry.key` dangling.
  index_.emplace(std::string_view(lru_.front().key), lru_.begin());
  return lru_.front().picture.view.texture ? &lru_.front().picture : nullptr;
}

OutlinedTextCache::Picture OutlinedTextCache::Compose(std::string_view utf8, int pixelSize, bool bold, SDL_Color fill,
                                                      SDL_Color outline, std::span<const SDL_Point> ring) {
  TTF_Font* font = fonts_.Get(pixelSize, bold);
  if (!font) return {};
  const std::string text(utf8);  // SDL2_ttf wants a terminated string
  // Rendered in white because only the alpha, the glyphs' coverage, is used; the colours come in
  // through lay().
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  SDL_Surface* glyphs = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (!glyphs) {
    log::Warn("cannot render text \"{}\" at {} px: {}", text, pixelSize, TTF_GetError());
    return {};
  }
  // The largest offset in either direction pads all four sides, so no copy leaves the canvas.
  // Offsets (-2, 0) and (1, 3) give a margin of 3, and 40x12 glyphs a canvas of 46x18.
  int margin = 0;
  for (const SDL_Point& p : ring) margin = std::max({margin, std::abs(p.x), std::abs(p.y)});
  const int gw = glyphs->w, gh = glyphs->h;
  const int w = gw + 2 * margin, h = gh + 2 * margin;
  std::vector<Premultiplied> canvas(static_cast<std::size_t>(w) * h);

  // Lays the glyphs over the canvas at (x, y) in colour `c`, as a tinted, blended copy would.
  auto lay = [&](int x, int y, SDL_Color c) {
    const float ca = static_cast<float>(c.a) / 255.0f;
    const float cr = static_cast<float>(c.r) / 255.0f, cg = static_cast<float>(c.g) / 255.0f,
                cb = static_cast<float>(c.b) / 255.0f;
    for (int row = 0; row < gh; ++row) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(glyphs->pixels) +
                                                               static_cast<std::ptrdiff_t>(row) * glyphs->pitch);
      Premultiplied* dst = canvas.data() + static_cast<std::size_t>(y + row) * w + x;
      for (int col = 0; col < gw; ++col) {
        const float a = static_cast<float>(src[col] >> 24) / 255.0f * ca;
        if (a <= 0) continue;
        Premultiplied& d = dst[col];
        const float keep = 1 - a;
        // With premultiplied colours one formula serves all four channels: white at coverage 0.5
        // over opaque black gives colour 0.5 and alpha 0.5 + 1·0.5 = 1.
        d = {cr * a + d.r * keep, cg * a + d.g * keep, cb * a + d.b * keep, a + d.a * keep};
      }
    }
  };
  if (outline.a > 0)
    for (const SDL_Point& p : ring) lay(margin + p.x, margin + p.y, outline);
  lay(margin, margin, fill);
  SDL_FreeSurface(glyphs);

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return {};
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int row = 0; row < h; ++row) {
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                 static_cast<std::ptrdiff_t>(row) * out->pitch);
    const Premultiplied* src = canvas.data() + static_cast<std::size_t>(row) * w;
    for (int col = 0; col < w; ++col) {
      const Premultiplied& s = src[col];
      const std::uint32_t a = channel(s.a);
      // Also keeps the division below away from an alpha of zero.
      if (a == 0) {
        dst[col] = 0;
        continue;
      }
      // A premultiplied red of 0.25 at alpha 0.5 becomes 0.5 again, stored as 128.
      const float inv = 1.0f / s.a;  // back to straight alpha
      dst[col] = a << 24 | channel(s.r * inv) << 16 | channel(s.g * inv) << 8 | channel(s.b * inv);
    }
  }
  Picture picture;
  picture.view = {CreateBlendedTexture(renderer_, out), w, h};
  picture.origin = {margin, margin};
  SDL_FreeSurface(out);
  if (!picture.view.texture) {
    log::Warn("cannot make a texture of text \"{}\" at {} px: {}", text, pixelSize, SDL_GetError());
    return {};
  }
  return picture;
}

void OutlinedTextCache::BeginFrame() {
  // Drops the least recently used entries until both limits hold. Failed entries count towards the
  // number but not the bytes, and a picture larger than the whole budget goes at the next frame.
  while (!lru_.empty() && (lru_.size() > maxEntries_ || stats_.bytes > budget_)) {
    Entry& e = lru_.back();
    if (e.picture.view.texture) {
      SDL_DestroyTexture(e.picture.view.texture);
      stats_.bytes -= PictureBytes(e.picture.view);
      --stats_.live;
    }
    // Must come before pop_back(), which frees the string that the index key points into.
    index_.erase(std::string_view(e.key));
    lru_.pop_back();
  }
}

}  // namespace engine
