/*
 * Lays one or two tinted pictures over destination pixels, row by row. Both public functions take
 * the AVX2 loop when it is built in and the processor has it, else an SSE2 loop of four pixels
 * where the build has one, and finish a row pixel by pixel. The AVX2, SSE2 and scalar blends do
 * the same rounded-down divisions by 255 in the same order, so a pixel's bytes do not depend on
 * which of them handled it.
 */
#include "engine/render/ModulatedBlit.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the compiler can build AVX2 code for one function, eight pixels go at a time on processors that have it.
#if defined(__GNUC__) && defined(__x86_64__)
#define QB_WIDE_BLEND 1
#define QB_AVX2 __attribute__((target("avx2")))
#include <immintrin.h>
#endif

namespace engine {
namespace {

// Divides by 255, rounding down, without a division: 254 gives (254 + 1 + 0) >> 8 = 0, 255 gives
// 1, and 65025 gives (65025 + 1 + 254) >> 8 = 255. That last sum, 65280, still fits 16 unsigned
// bits, which lets the vector versions run the same steps in 16-bit lanes.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }  // exact up to 255·255

// Channel 0 is the pixel's lowest byte (blue) and 3 its alpha, and `mod` has the same order.
// Half-transparent red 0x80FF0000 over opaque blue 0xFF0000FF with `mod` all 255 gives red
// 255·128/255 = 128, blue 127·255/255 = 127 and alpha 128 + 127 = 255, so 0xFF80007F.
inline std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d, const std::uint32_t mod[4]) {
  std::uint32_t ch[4];
  for (int i = 0; i < 4; ++i) ch[i] = (s >> (8 * i)) & 0xff;
  for (int i = 0; i < 4; ++i)
    if (mod[i] != 255) ch[i] = ch[i] * mod[i] / 255;
  // Read after modulation, so the colours are premultiplied by the faded alpha: 200 with a mod of
  // 128 becomes 100.
  const std::uint32_t a = ch[3];
  if (a < 255)
    for (int i = 0; i < 3; ++i) ch[i] = ch[i] * a / 255;
  std::uint32_t out = 0;
  // The sum cannot carry into the next channel: the premultiplied part is at most a and the
  // ground's part at most 255 − a.
  for (int i = 0; i < 4; ++i) out |= (ch[i] + Div255((255 - a) * ((d >> (8 * i)) & 0xff))) << (8 * i);
  return out;
}

#if defined(__SSE2__)
// Two pixels as eight 16-bit channels (blue, green, red, alpha, twice).
struct Lanes {
  __m128i mod, one, max, alphaOnly;
  explicit Lanes(const std::uint32_t m[4])
      : mod(_mm_setr_epi16(short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]), short(m[1]),
                           short(m[2]), short(m[3]))),
        one(_mm_set1_epi16(1)),
        max(_mm_set1_epi16(255)),
        alphaOnly(_mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1)) {}
  __m128i Div(__m128i x) const { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); }
  __m128i Blend(__m128i s, __m128i d) const {
    // mullo keeps only the low 16 bits, which is the whole product as long as both factors are at
    // most 255.
    s = Div(_mm_mullo_epi16(s, mod));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);  // each pixel's alpha in all four
    // Colours times alpha; alpha itself times 255 (unchanged).
    const __m128i premul = _mm_or_si128(_mm_andnot_si128(alphaOnly, a), _mm_and_si128(alphaOnly, max));
    s = Div(_mm_mullo_epi16(s, premul));
    return _mm_add_epi16(s, Div(_mm_mullo_epi16(_mm_sub_epi16(max, a), d)));
  }
};
#endif

// `y` is widened before the multiplication so that the byte offset of a far row is not computed in
// int. The pitch counts bytes, so the cast to pixels comes last.
template <class T, class Bytes>
T* Row(Bytes* base, int pitch, int y) {
  return reinterpret_cast<T*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
}

#if defined(QB_WIDE_BLEND)
// Must be true before BlendWide is called: its instructions would fault on a processor without
// AVX2. The static keeps the first answer for later calls.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Lanes above, eight pixels as two sets of sixteen 16-bit channels.
struct Wide {
  __m256i mod, one, max, alphaOnly;
};

// Marked QB_AVX2 like the other wide helpers, since GCC and Clang reject AVX2 intrinsics in a
// function not built for that target.
QB_AVX2 inline Wide MakeWide(const std::uint32_t m[4]) {
  Wide w;
  w.mod = _mm256_setr_epi16(short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]), short(m[1]), short(m[2]),
                            short(m[3]), short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]), short(m[1]),
                            short(m[2]), short(m[3]));
  w.one = _mm256_set1_epi16(1);
  w.max = _mm256_set1_epi16(255);
  w.alphaOnly = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
  return w;
}

QB_AVX2 inline __m256i WideDiv(const Wide& w, __m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, w.one), _mm256_srli_epi16(x, 8)), 8);
}

// Same steps as Lanes::Blend. The shuffles with 0xff copy lane 3 of each group of four, a pixel's
// alpha, over the whole group.
QB_AVX2 inline __m256i WideBlend(const Wide& w, __m256i s, __m256i d) {
  s = WideDiv(w, _mm256_mullo_epi16(s, w.mod));
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
  const __m256i premul = _mm256_or_si256(_mm256_andnot_si256(w.alphaOnly, a), _mm256_and_si256(w.alphaOnly, w.max));
  s = WideDiv(w, _mm256_mullo_epi16(s, premul));
  return _mm256_add_epi16(s, WideDiv(w, _mm256_mullo_epi16(_mm256_sub_epi16(w.max, a), d)));
}

QB_AVX2 inline __m256i Load8(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

// The whole picture, one copy (second null) or two one after the other; the last pixels of a row one by one.
QB_AVX2 void BlendWide(const std::uint8_t* first, int firstPitch, const std::uint32_t m1[4], const std::uint8_t* second,
                       int secondPitch, const std::uint32_t m2[4], std::uint8_t* dst, int dstPitch, int width,
                       int height) {
  const Wide w1 = MakeWide(m1), w2 = MakeWide(second ? m2 : m1);
  const __m256i zero = _mm256_setzero_si256();
  for (int y = 0; y < height; ++y) {
    const auto* s1 = Row<const std::uint32_t>(first, firstPitch, y);
    const auto* s2 = second ? Row<const std::uint32_t>(second, secondPitch, y) : nullptr;
    auto* d = Row<std::uint32_t>(dst, dstPitch, y);
    int x = 0;
    // A width of 11 takes one step of eight and leaves three pixels to BlendOne; a second step
    // would read and write past the row's end.
    for (; x + 8 <= width; x += 8) {
      const __m256i a = Load8(s1 + x), dv = Load8(d + x);
      // Unpacking works inside each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2, 3,
      // 6, 7. The packus below works by halves too and puts them back in order 0 to 7.
      __m256i lo = WideBlend(w1, _mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(dv, zero));
      __m256i hi = WideBlend(w1, _mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(dv, zero));
      if (s2) {
        const __m256i b = Load8(s2 + x);
        lo = WideBlend(w2, _mm256_unpacklo_epi8(b, zero), lo);
        hi = WideBlend(w2, _mm256_unpackhi_epi8(b, zero), hi);
      }
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(lo, hi));
    }
    for (; x < width; ++x) {
      d[x] = BlendOne(s1[x], d[x], m1);
      if (s2) d[x] = BlendOne(s2[x], d[x], m2);
    }
  }
}
#endif

}  // namespace

void BlendModulated(const void* src, int srcPitch, void* dst, int dstPitch, int width, int height, SDL_Color mod) {
  // Lowest byte first, the channel order in which the blends index both pixel and modulation.
  const std::uint32_t m[4] = {mod.b, mod.g, mod.r, mod.a};
#if defined(QB_WIDE_BLEND)
  if (HasAvx2()) {
    BlendWide(static_cast<const std::uint8_t*>(src), srcPitch, m, nullptr, 0, m, static_cast<std::uint8_t*>(dst),
              dstPitch, width, height);
    return;
  }
#endif
#if defined(__SSE2__)
  const Lanes lanes(m);
  const __m128i zero = _mm_setzero_si128();
  // Blends four pixels in place. The loads and stores are the unaligned kind, so rows may start at
  // an address that is no multiple of 16.
  auto four = [&](const std::uint32_t* s, std::uint32_t* d) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i lo = lanes.Blend(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = lanes.Blend(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
  };
#endif
  for (int y = 0; y < height; ++y) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src) +
                                                           static_cast<std::ptrdiff_t>(y) * srcPitch);
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst) + static_cast<std::ptrdiff_t>(y) * dstPitch);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) four(s + x, d + x);
#endif
    for (; x < width; ++x) d[x] = BlendOne(s[x], d[x], m);
  }
}

void BlendModulatedTwice(const void* first, int firstPitch, SDL_Color firstMod, const void* second, int secondPitch,
                         SDL_Color secondMod, void* dst, int dstPitch, int width, int height) {
  const std::uint32_t m1[4] = {firstMod.b, firstMod.g, firstMod.r, firstMod.a};
  const std::uint32_t m2[4] = {secondMod.b, secondMod.g, secondMod.r, secondMod.a};
#if defined(QB_WIDE_BLEND)
  if (HasAvx2()) {
    BlendWide(static_cast<const std::uint8_t*>(first), firstPitch, m1, static_cast<const std::uint8_t*>(second),
              secondPitch, m2, static_cast<std::uint8_t*>(dst), dstPitch, width, height);
    return;
  }
#endif
#if defined(__SSE2__)
  const Lanes l1(m1), l2(m2);
  const __m128i zero = _mm_setzero_si128();
  auto four = [&](const std::uint32_t* s1, const std::uint32_t* s2, std::uint32_t* d) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    // Every blended channel stays within 0..255, so the second blend takes the first's lanes as they are.
    const __m128i lo =
        l2.Blend(_mm_unpacklo_epi8(b, zero), l1.Blend(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(dv, zero)));
    const __m128i hi =
        l2.Blend(_mm_unpackhi_epi8(b, zero), l1.Blend(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(dv, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
  };
#endif
  for (int y = 0; y < height; ++y) {
    const auto* s1 = Row<const std::uint32_t>(static_cast<const std::uint8_t*>(first), firstPitch, y);
    const auto* s2 = Row<const std::uint32_t>(static_cast<const std::uint8_t*>(second), secondPitch, y);
    auto* d = Row<std::uint32_t>(static_cast<std::uint8_t*>(dst), dstPitch, y);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4) four(s1 + x, s2 + x, d + x);
#endif
    // The inner result is the ground for the outer blend, so `second` ends up on top; swapping
    // them would change the picture.
    for (; x < width; ++x) d[x] = BlendOne(s2[x], BlendOne(s1[x], d[x], m1), m2);
  }
}

}  // namespace engine
