#pragma once
// Pictures by resource path, bound to one SDL_Renderer.
//
// "Textures/Icons/Icon_Item_001" is looked up under the data root as .svg, then .png (a path that
// already ends in one of those is used as it is). SVGs are kept as text and rasterised at the size
// they are drawn: exactly that size while it holds still (one texel per pixel, the sharpest result),
// and in size buckets while it keeps changing (a scale tween), so a tween re-rasterises only now and
// then and settles on an exact raster once it stops. PNGs are loaded once. A picture that is missing
// or unreadable is logged once and then draws nothing.
//
// Rasters are evicted least-recently-used beyond a byte budget, but only in BeginFrame(): a texture
// handed out stays alive until the next frame starts, so queued geometry never points at a freed one.
#include "engine/render/RenderTypes.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;    // pixels
  float texelsPerNative = 1;    // texture pixels per native picture pixel (1 for bitmaps)
  bool opaque = false;          // every texel has full alpha: it can be copied without blending
};

class TextureCache {
 public:
  struct Stats {
    int fileReads = 0;       // picture files read from disk
    int rasterisations = 0;  // SVG rasters made
    int liveRasters = 0;
    std::size_t rasterBytes = 0;
  };

  TextureCache(SDL_Renderer* renderer, std::filesystem::path dataRoot, std::size_t rasterBudgetBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Never null; the same handle for the same path. Reads the file the first time.
  ImageRef Load(std::string_view resourcePath);
  /// Texture to cover about `pixelWidth`×`pixelHeight` target pixels with `image`; for an SVG the
  /// raster is at least that large (exactly, or up to one bucket step more while the picture's drawn
  /// size keeps changing), aspect ratio kept. Null for a missing picture, a foreign or null handle, or
  /// a failed raster. The pointer is valid until the next call.
  const TextureView* Get(ImageRef image, float pixelWidth, float pixelHeight);
  /// Like Get, but an SVG is rasterised at exactly `scale` texels per native pixel (no bucket), so
  /// native pixel borders fall on texel borders — for 9-slice pictures. Bitmaps ignore the scale.
  const TextureView* GetAtScale(ImageRef image, int scale);

  /// Raster size for a wanted length in pixels: exact multiples of 8 up to 64, then 8 steps per
  /// doubling (at most 12.5% larger than asked), capped at 4096.
  static int Bucket(float pixels);
  /// A picture that needed a new raster size within this many frames counts as changing size.
  static constexpr std::uint64_t kSettleFrames = 30;

  /// Frame boundary: evicts old rasters while over budget.
  void BeginFrame();
  const Stats& GetStats() const { return stats_; }
  const std::filesystem::path& DataRoot() const { return root_; }

 private:
  struct Raster {
    int longSide = 0;  // pixels; the key
    TextureView view;
    std::uint64_t lastUsed = 0;
  };
  struct Record {
    Image image;
    std::string svgText;       // SVG source, kept for later rasters
    TextureView bitmap;        // PNG
    std::vector<Raster> rasters;
    std::uint64_t lastNewRaster = 0;  // frame the last raster was made in (0: none yet)
    bool failureLogged = false;
  };

  Record* Find(ImageRef image);
  void Open(Record& rec);
  Raster* FindRaster(Record& rec, int longSide);
  const TextureView* RasterFor(Record& rec, int longSide);
  SDL_Texture* Upload(SDL_Surface* surface);
  void Destroy(TextureView& view);

  SDL_Renderer* renderer_;
  std::filesystem::path root_;
  std::size_t budget_;
  int maxTexture_ = 4096;
  std::uint64_t frame_ = 1;
  std::unordered_map<std::string, std::size_t> byPath_;
  std::vector<std::unique_ptr<Record>> records_;
  Stats stats_;
};

/// SDL_Texture from a surface, converted to ARGB8888 first (the software renderer's own format), with
/// alpha blending and linear filtering. With `width`/`height` set (not larger than the surface) only
/// that top-left part is used. Null (and SDL's error set) on failure. Does not free `surface`. With
/// `opaque` set, it tells whether every texel used has full alpha. On the software renderer the texture is
/// a streaming one, so its texels can be read back in place (SdlRenderer blends tinted copies itself).
SDL_Texture* CreateBlendedTexture(SDL_Renderer* renderer, SDL_Surface* surface, int width = 0, int height = 0,
                                  bool* opaque = nullptr);

}  // namespace engine
