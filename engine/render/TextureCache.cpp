/*
 * Resolves picture paths to files and turns the files into SDL textures. Load opens a path the
 * first time and hands out the address of the Image inside its Record; Get and GetAtScale map that
 * handle back through Find. A PNG gets one texture at load time, while an SVG keeps its text and
 * RasterFor makes a texture per long side when one is asked for. Each use stamps a raster with the
 * current frame number, and BeginFrame evicts by those stamps, so it has to run once per frame.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "engine/platform/Logging.h"
#include "engine/render/ReadFile.h"
#include "engine/render/SvgSize.h"

namespace engine {
namespace {

// The suffix must be given in lower case, since only the characters of `s` are folded: "ICON.SVG"
// matches ".svg", but nothing matches ".SVG".
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const char a = s[s.size() - suffix.size() + i];
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the cast.
    if (std::tolower(static_cast<unsigned char>(a)) != suffix[i]) return false;
  }
  return true;
}

// The error_code overload does not throw, so a missing or unreadable path simply counts as no
// file.
bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Four bytes per ARGB8888 texel. The same figure is added in RasterFor and subtracted in
// BeginFrame, so a view's size must not change in between.
std::size_t Bytes(const TextureView& v) { return static_cast<std::size_t>(v.width) * v.height * 4; }

// Expects 32-bit ARGB8888 pixels. A surface that cannot be locked counts as not opaque, which
// costs blending but still draws correctly.
bool AllOpaque(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    // Rows are stepped by pitch, in bytes, because a row may be padded beyond its w * 4 bytes of
    // pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) {  // ARGB8888
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

SDL_Texture* CreateBlendedTexture(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height, bool* opaque) {
  const int w = width > 0 ? std::min(width, surface->w) : surface->w;
  const int h = height > 0 ? std::min(height, surface->h) : surface->h;
  // `converted` stays the caller's own surface when format and size already fit, which is why the
  // cleanup below compares the two before freeing.
  SDL_Surface* converted = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || w != surface->w || h != surface->h) {
    converted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!converted) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &mode);
    // With blending left on, half-transparent pixels would be mixed into the empty target and
    // their colours darkened. The caller's mode is put back right after the copy, before the
    // result is checked.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // copy, alpha included
    SDL_Rect part{0, 0, w, h};
    const int rc = SDL_BlitSurface(surface, &part, converted, nullptr);
    SDL_SetSurfaceBlendMode(surface, mode);
    if (rc != 0) {
      SDL_FreeSurface(converted);
      return nullptr;
    }
  }
  SDL_Texture* tex = nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    // Lockable, so the software renderer's blended copies can read it (PixelBlend, ModulatedBlit); there a streaming
    // texture is the same plain surface a static one is.
    tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (tex && SDL_UpdateTexture(tex, nullptr, converted->pixels, converted->pitch) != 0) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
  } else {
    tex = SDL_CreateTextureFromSurface(renderer, converted);
  }
  // Looks at the converted pixels, so it must come before they are freed, and a cropped border
  // does not count.
  if (opaque) *opaque = tex && AllOpaque(converted);
  if (converted != surface) SDL_FreeSurface(converted);
  if (!tex) return nullptr;
  // A texture made from a surface takes over that surface's blend mode, so the mode is set here
  // whatever the surface carried.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path dataRoot, std::size_t budget)
    : renderer_(renderer), root_(std::move(dataRoot)), budget_(budget) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // The software renderer reports 0 (no limit).
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    if (limit > 0) maxTexture_ = std::min(maxTexture_, limit);
  }
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees the renderer's textures too,
// and destroying them again here would touch freed memory.
TextureCache::~TextureCache() {
  for (auto& rec : records_) {
    Destroy(rec->bitmap);
    for (auto& r : rec->rasters) Destroy(r.view);
  }
}

// Resetting the view clears the pointer, so a second call on it does nothing.
void TextureCache::Destroy(TextureView& view) {
  if (view.texture) SDL_DestroyTexture(view.texture);
  view = {};
}

// 100 lies between 64 and 128, so the step is 8 and the result 104; 130 has step 16 and gives 144.
// The 1e-3 taken off before rounding up keeps float noise such as 64.0005 from reaching the next
// step.
int TextureCache::Bucket(float pixels) {
  if (!(pixels > 8)) return 8;  // also NaN
  // Returning here also keeps infinity and huge values away from the cast to int, where they would
  // be undefined.
  if (pixels >= 4096) return 4096;
  const int n = static_cast<int>(std::ceil(pixels - 1e-3f));
  int step = 8;
  if (n > 64) {
    int p = 64;
    while (p * 2 <= n) p *= 2;
    step = p / 8;
  }
  return std::min(4096, (n + step - 1) / step * step);
}

ImageRef TextureCache::Load(std::string_view resourcePath) {
  const std::string key(resourcePath);
  // Failed pictures have a record as well, so a bad path is not searched for again. The key is the
  // text as given: "Icon" and "Icon.svg" get separate records even if both lead to one file.
  if (auto it = byPath_.find(key); it != byPath_.end()) return &records_[it->second]->image;
  auto rec = std::make_unique<Record>();
  rec->image.resourcePath = key;
  rec->image.owner = this;
  rec->image.slot = static_cast<std::uint32_t>(records_.size());
  Open(*rec);
  byPath_.emplace(key, records_.size());
  // The records sit behind unique_ptr, so the Image addresses already handed out stay good when
  // the vector grows.
  records_.push_back(std::move(rec));
  return &records_.back()->image;
}

// Leaves image.ok false on every failing path, which makes Get and GetAtScale return null. For an
// SVG, ok means that the text was read and a size found; whether it can be rasterised shows at the
// first draw.
void TextureCache::Open(Record& rec) {
  const std::string& path = rec.image.resourcePath;
  std::filesystem::path file;
  bool svg = false;
  if (EndsWithNoCase(path, ".svg") || EndsWithNoCase(path, ".png")) {
    file = root_ / path;
    svg = EndsWithNoCase(path, ".svg");
    if (!IsFile(file)) file.clear();
  } else if (IsFile(root_ / (path + ".svg"))) {
    file = root_ / (path + ".svg");
    svg = true;
  } else if (IsFile(root_ / (path + ".png"))) {
    file = root_ / (path + ".png");
  }
  if (file.empty()) {
    log::Warn("picture \"{}\" not found under {} (tried .svg and .png); it will not be drawn", path, root_.string());
    rec.failureLogged = true;
    return;
  }

  if (svg) {
    ++stats_.fileReads;
    if (!render_detail::ReadWholeFile(file, rec.svgText)) {
      log::Warn("cannot read picture {}; it will not be drawn", file.string());
      rec.failureLogged = true;
      return;
    }
    // Our own reading of the size, not SDL2_image's: asking it about a document without one leaks.
    const std::optional<Vec2> size = ParseSvgNativeSize(rec.svgText);
    if (!size) {
      log::Warn("picture {} is not a usable SVG (no size); it will not be drawn", file.string());
      rec.svgText.clear();
      rec.failureLogged = true;
      return;
    }
    rec.image.vector = true;
    rec.image.nativeSize = *size;
    rec.image.ok = true;
    return;
  }

  ++stats_.fileReads;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  if (!s) {
    log::Warn("cannot load picture {}: {}; it will not be drawn", file.string(), IMG_GetError());
    rec.failureLogged = true;
    return;
  }
  bool opaque = false;
  SDL_Texture* tex = CreateBlendedTexture(renderer_, s, 0, 0, &opaque);
  rec.image.nativeSize = {static_cast<float>(s->w), static_cast<float>(s->h)};
  rec.bitmap = {tex, s->w, s->h, 1.0f, opaque};
  SDL_FreeSurface(s);
  if (!tex) {
    log::Warn("cannot make a texture of {}: {}; it will not be drawn", file.string(), SDL_GetError());
    rec.failureLogged = true;
    return;
  }
  rec.image.ok = true;
}

// The address comparison at the end turns away a copy of an Image, whose owner and slot would both
// match.
TextureCache::Record* TextureCache::Find(ImageRef image) {
  if (!image || image->owner != this || image->slot >= records_.size()) return nullptr;
  Record* rec = records_[image->slot].get();
  return &rec->image == image ? rec : nullptr;
}

const TextureView* TextureCache::Get(ImageRef image, float pixelWidth, float pixelHeight) {
  Record* rec = Find(image);
  if (!rec || !rec->image.ok) return nullptr;
  if (!rec->image.vector) return &rec->bitmap;
  const Vec2 n = rec->image.nativeSize;
  // The larger ratio makes the raster cover both wanted sides: a 100×50 picture asked for at
  // 200×150 gets scale 3 and becomes 300×150.
  const float s = std::max(pixelWidth / n.x, pixelHeight / n.y);
  // Written as a negation so that NaN is rejected along with zero and negative scales.
  if (!(s > 0) || !std::isfinite(s)) return nullptr;
  const float longSide = std::max(n.x, n.y) * s;
  const int exact = std::clamp(static_cast<int>(std::ceil(longSide - 1e-3f)), 1, maxTexture_);
  // An exact raster is preferred even while the size is changing; buckets matter only for a size
  // not made yet.
  if (Raster* r = FindRaster(*rec, exact)) {
    r->lastUsed = frame_;
    return r->view.texture ? &r->view : nullptr;
  }
  // Another new size soon after the last one: the size is changing, so go by buckets until it settles.
  const bool moving = rec->lastNewRaster != 0 && frame_ - rec->lastNewRaster < kSettleFrames;
  // For a long side of 300 this makes 320 while moving and 300 otherwise. Reusing a bucket does
  // not update lastNewRaster, so after kSettleFrames without a new raster the exact size is made.
  return RasterFor(*rec, moving ? Bucket(longSide) : exact);
}

const TextureView* TextureCache::GetAtScale(ImageRef image, int scale) {
  Record* rec = Find(image);
  if (!rec || !rec->image.ok) return nullptr;
  if (!rec->image.vector) return &rec->bitmap;
  const Vec2 n = rec->image.nativeSize;
  const float longSide = std::max(n.x, n.y);
  // Keeps whole scales within the texture limit: with a long side of 300 and a limit of 4096,
  // scale 20 becomes 13. A picture longer than the limit gets scale 1 here and is then capped by
  // RasterFor.
  scale = std::clamp(scale, 1, std::max(1, static_cast<int>(static_cast<float>(maxTexture_) / longSide)));
  return RasterFor(*rec, std::max(1, static_cast<int>(std::lround(longSide * static_cast<float>(scale)))));
}

TextureCache::Raster* TextureCache::FindRaster(Record& rec, int longSide) {
  for (auto& r : rec.rasters)
    if (r.longSide == longSide) return &r;
  return nullptr;
}

const TextureView* TextureCache::RasterFor(Record& rec, int longSide) {
  longSide = std::min(longSide, maxTexture_);
  if (Raster* r = FindRaster(rec, longSide)) {
    r->lastUsed = frame_;
    return r->view.texture ? &r->view : nullptr;
  }
  // Set for failed attempts and for GetAtScale as well, so those also switch Get to buckets for a
  // while.
  rec.lastNewRaster = frame_;
  // The longer side gets the size; SDL2_image keeps the aspect ratio for the other.
  const bool wide = rec.image.nativeSize.x >= rec.image.nativeSize.y;
  SDL_RWops* rw = SDL_RWFromConstMem(rec.svgText.data(), static_cast<int>(rec.svgText.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide) : nullptr;
  // The SVG loader leaves the stream open, so it is closed here. The stream reads svgText in place
  // and does not own it.
  if (rw) SDL_RWclose(rw);
  Raster raster;
  raster.longSide = longSide;
  raster.lastUsed = frame_;
  if (s) {
    // SDL2_image sizes the surface as ceil(native × scale) in float, which can add a blank row or
    // column; keep only the part the picture covers so the texture is exactly the size asked for.
    const Vec2 n = rec.image.nativeSize;
    const float scale = static_cast<float>(longSide) / std::max(n.x, n.y);
    const int w = wide ? longSide : static_cast<int>(std::ceil(n.x * scale - 1e-3f));
    const int h = wide ? static_cast<int>(std::ceil(n.y * scale - 1e-3f)) : longSide;
    bool opaque = false;
    SDL_Texture* tex = CreateBlendedTexture(renderer_, s, w, h, &opaque);
    // The same clamping as in CreateBlendedTexture, so the view's size agrees with the texture
    // even if the surface came out smaller than computed.
    raster.view = {tex, std::min(w, s->w), std::min(h, s->h), scale, opaque};
    SDL_FreeSurface(s);
  }
  if (!raster.view.texture) {
    if (!rec.failureLogged) {
      log::Warn("cannot rasterise picture \"{}\" at {} px: {}", rec.image.resourcePath, longSide, SDL_GetError());
      rec.failureLogged = true;
    }
    raster.view = {};
  } else {
    ++stats_.rasterisations;
    ++stats_.liveRasters;
    stats_.rasterBytes += Bytes(raster.view);
  }
  rec.rasters.push_back(raster);  // a failed size is remembered too, so it is not retried every frame
  // The address is taken after push_back, which may move the vector's elements; pointers to this
  // record's other rasters can go stale here.
  return raster.view.texture ? &rec.rasters.back().view : nullptr;
}

void TextureCache::BeginFrame() {
  ++frame_;
  while (stats_.rasterBytes > budget_) {
    Record* oldestRec = nullptr;
    std::size_t oldestIdx = 0;
    // Starting from the new frame number makes every raster stamped in an earlier frame a
    // candidate, including those drawn in the frame just finished.
    std::uint64_t oldest = frame_;
    for (auto& rec : records_) {
      for (std::size_t i = 0; i < rec->rasters.size(); ++i) {
        const Raster& r = rec->rasters[i];
        // Failed sizes have no texture and count no bytes, so they are skipped and stay
        // remembered.
        if (r.view.texture && r.lastUsed < oldest) {
          oldest = r.lastUsed;
          oldestRec = rec.get();
          oldestIdx = i;
        }
      }
    }
    // Without a candidate the byte count cannot fall, and the loop would not end.
    if (!oldestRec) break;
    Raster& r = oldestRec->rasters[oldestIdx];
    stats_.rasterBytes -= Bytes(r.view);
    --stats_.liveRasters;
    Destroy(r.view);
    oldestRec->rasters.erase(oldestRec->rasters.begin() + static_cast<std::ptrdiff_t>(oldestIdx));
  }
}

}  // namespace engine
