/*
 * Encodes an image as PNG into a string through libpng. Append receives the bytes as libpng
 * produces them, so the output grows in memory and no file is involved. The calls follow libpng's
 * order: settings, header, rows from the top, end.
 */
#include "engine/render/PngEncode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace engine {
namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void NoFlush(png_structp) {}

}  // namespace

bool EncodePng(const PixelImage& image, int level, bool filterRows, std::string& out) {
  out.clear();
  // The exact pixel count keeps every row pointer in the loop below inside the vector.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports errors by longjmp; nothing with a destructor is made between here and the end.
  if (setjmp(png_jmpbuf(png))) {
    // Reached by a jump from any failing libpng call below. png and info are not reassigned after
    // setjmp, so their values still hold here, and the partly written bytes are dropped.
    png_destroy_write_struct(&png, &info);
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_compression_level(png, std::clamp(level, 0, 9));
  // libpng's default tries every row filter on every row, which costs more than the compression itself.
  if (!filterRows) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows go to libpng as raw bytes, so a pixel must be exactly four bytes without padding.
  static_assert(sizeof(Rgba8) == 4);
  for (int y = 0; y < image.height; ++y) {
    auto* row = const_cast<png_bytep>(
        reinterpret_cast<const png_byte*>(image.pixels.data() + static_cast<std::size_t>(y) * image.width));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace engine
