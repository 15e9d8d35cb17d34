/*
 * Blends rows of straight-alpha pixels over a target in place. BlendPixelsOver hands each row to
 * BlendRow, which takes four pixels at a time where SSE2 is available and leaves the rest to
 * BlendOne. Both paths must keep the same arithmetic, or a pixel's result would depend on its
 * position in the row.
 */
#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  // Needed for exactness, not just speed: the formula would turn an opaque 255 into 255 * 255 >> 8
  // = 254.
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
    // With a = 128, a source channel of 200 over 100 gives 100 + 49 = 149. Each product is shifted
    // before the sum, so both halves round down.
    const std::uint32_t v = ((sc * (shift == 24 ? 255u : a)) >> 8) + ((dc * (255u - a)) >> 8);
    out |= (v > 255u ? 255u : v) << shift;
  }
  return out;
}

void BlendRow(const std::uint32_t* s, std::uint32_t* d, int w) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);  // the source's alpha counts in full
  const __m128i full = _mm_set1_epi16(255);
  const __m128i top = _mm_set1_epi32(255);
  for (; x + 4 <= w; x += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i a = _mm_srli_epi32(src, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    // Copies each alpha into both 16-bit halves of its pixel; the unpacking then gives every one
    // of the four channels its own copy.
    const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
    auto mix = [&](__m128i s16, __m128i d16, __m128i a4) {
      // For alpha up to 255, the OR forces the alpha lane's factor to 255 and the XOR computes 255
      // - a.
      const __m128i fs = _mm_or_si128(a4, alphaLanes), fd = _mm_xor_si128(a4, full);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, fs), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, fd), 8));
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), aLo);
    const __m128i hi = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), aHi);
    __m128i out = _mm_packus_epi16(lo, hi);
    const __m128i opaque = _mm_cmpeq_epi32(a, top);
    out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, src));
    // Clear pixels in a mixed group get their target back, since 200 * 255 >> 8 would fade 200 to
    // 199.
    out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
  }
#endif
  for (; x < w; ++x) d[x] = BlendOne(s[x], d[x]);
}

}  // namespace

void BlendPixelsOver(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h) {
  for (int y = 0; y < h; ++y) BlendRow(src + static_cast<long>(y) * srcPitch, dst + static_cast<long>(y) * dstPitch, w);
}

}  // namespace engine
