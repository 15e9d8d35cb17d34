/*
 * Turns pictures in memory into PNG bytes and SVG text into square pixel images. Both encoders
 * wrap their pixels in an SDL surface without copying and pass it to SurfaceToPng, whose stream
 * callbacks append to a string. SvgToPng first goes through RasteriseSvg, so its picture has the
 * same centring and transparent margins.
 */
#include "engine/render/PngImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/platform/Logging.h"

namespace engine {

namespace {

std::optional<std::string> SurfaceToPng(SDL_Surface* surface) {
  std::string png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return std::nullopt;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
  };
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the stream is always at its end.
    if (offset != 0 || (whence != RW_SEEK_CUR && whence != RW_SEEK_END)) return -1;
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Frees only the stream; the string is a local of SurfaceToPng and outlives it.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  // The 1 lets SDL_image close the stream, so rw must not be used or freed afterwards.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    log::Warn("Cannot encode a PNG: {}", IMG_GetError());
    return std::nullopt;
  }
  return png;
}

}  // namespace

std::optional<std::string> EncodeRgbPng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Three bytes a pixel with no row padding: a 2x2 picture needs exactly 12. The factors are
  // widened first so that the product does not overflow int.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    log::Warn("Cannot encode a {}x{} picture from {} bytes", width, height, rgb.size());
    return std::nullopt;
  }
  // The surface borrows rgb's memory, so rgb must stay alive until SDL_FreeSurface; freeing the
  // surface leaves the bytes alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), width, height, 24,
                                                      width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    log::Warn("Cannot encode a PNG: {}", SDL_GetError());
    return std::nullopt;
  }
  auto png = SurfaceToPng(s);
  SDL_FreeSurface(s);
  return png;
}

PixelImage RasteriseSvg(std::string_view svg, int size) {
  PixelImage out;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  // The SVG loader does not close the stream, so it is closed here whether or not the drawing
  // succeeded.
  if (rw) SDL_RWclose(rw);
  if (!drawn) {
    log::Warn("Cannot draw an SVG at {} pixels: {}", size, IMG_GetError());
    return out;
  }
  // RGBA32 means the byte order r, g, b, a on any endianness, which the p[0] to p[3] reads below
  // rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return out;
  // Centred on a transparent square, whatever the drawing's own aspect.
  out.width = size;
  out.height = size;
  out.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), Rgba8{});
  // A 64x32 drawing at size 64 gets ox = 0 and oy = 16, so it fills rows 16 to 47.
  const int ox = (size - rgba->w) / 2, oy = (size - rgba->h) / 2;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && y + oy < size; ++y) {
    // Steps by pitch, because SDL may pad rows beyond w * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w && x + ox < size; ++x) {
      const std::uint8_t* p = row + x * 4;
      out.pixels[static_cast<std::size_t>(y + oy) * size + (x + ox)] = Rgba8{p[0], p[1], p[2], p[3]};
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

std::optional<std::string> SvgToPng(std::string_view svg, int size) {
  PixelImage img = RasteriseSvg(svg, size);
  if (img.Empty()) return std::nullopt;
  // s borrows img.pixels, so img has to outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return std::nullopt;
  auto png = SurfaceToPng(s);
  SDL_FreeSurface(s);
  return png;
}

}  // namespace engine
