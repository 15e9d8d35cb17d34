#include "engine/render/SolidRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Edge function of a→b at p: positive inside a triangle wound as BlendSolidTriangle orders it.
struct Edge {
  double dx, dy, c;  // value = dy·x − dx·y + c
  double crossing;   // −1/dy: where the edge crosses a row is about −value(0)·crossing (a first guess only)
  double top, bottom;  // the rows it spans
  bool ownsTies;       // a pixel centre exactly on this edge belongs to this triangle (top and left edges)
  Edge(const SDL_FPoint& a, const SDL_FPoint& b) : dx(double(b.x) - a.x), dy(double(b.y) - a.y) {
    c = dx * a.y - dy * a.x;
    crossing = dy != 0 ? -1 / dy : 0;
    top = std::min<double>(a.y, b.y);
    bottom = std::max<double>(a.y, b.y);
    ownsTies = dy < 0 || (dy == 0 && dx > 0);
  }
  double At(double x, double y) const { return dy * x - dx * y + c; }
  bool Inside(double v) const { return v > 0 || (v == 0 && ownsTies); }
};

// Every channel of a blended pixel is (k + d·(255 − a)) / 255, with k = s·a for colours and 255·a for alpha
// (which gives a + d·(255 − a)/255 exactly). The division is exact as (x + 1 + (x >> 8)) >> 8 for every x up
// to 255·255, so the vector path gives the same bytes as the plain one.
struct Source {
  std::uint32_t k[4];  // by byte of the pixel: blue, green, red, alpha
  std::uint32_t ia;
  Source(SDL_Color c) : k{c.b * std::uint32_t{c.a}, c.g * std::uint32_t{c.a}, c.r * std::uint32_t{c.a}, 255u * c.a},
                        ia(255u - c.a) {}
};

inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline std::uint32_t Blend(std::uint32_t d, const Source& s) {
  std::uint32_t out = 0;
  for (int ch = 0; ch < 4; ++ch) out |= Div255(s.k[ch] + ((d >> (8 * ch)) & 0xff) * s.ia) << (8 * ch);
  return out;
}

// Blends the run p[0..n) of a row whose pixels lie at rowStart[0..rowLength).
void BlendRun(std::uint32_t* p, int n, const Source& s, const std::uint32_t* rowStart, int rowLength) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i k = _mm_setr_epi16(static_cast<short>(s.k[0]), static_cast<short>(s.k[1]),
                                   static_cast<short>(s.k[2]), static_cast<short>(s.k[3]),
                                   static_cast<short>(s.k[0]), static_cast<short>(s.k[1]),
                                   static_cast<short>(s.k[2]), static_cast<short>(s.k[3]));
  const __m128i ia = _mm_set1_epi16(static_cast<short>(s.ia));
  const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
  auto half = [&](__m128i d) {  // two pixels as eight 16-bit channels
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, ia), k);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  auto four = [&](const std::uint32_t* q) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
  };
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four(p + i));
  const int rest = n - i;
  if (rest > 0 && rowLength >= 4) {
    // The last one to three pixels: four are read from within the row (reading is harmless), only the
    // run's own are written back.
    const std::uint32_t* q = p + i;
    __m128i v;
    if (q + 4 <= rowStart + rowLength) {
      v = four(q);
    } else {
      v = four(p + n - 4);  // the run's pixels are the last `rest` of these
      v = rest == 1 ? _mm_srli_si128(v, 12) : (rest == 2 ? _mm_srli_si128(v, 8) : _mm_srli_si128(v, 4));
    }
    std::uint32_t* out = p + i;
    if (rest == 1) {
      *out = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
    } else {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), v);
      if (rest == 3) out[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
    }
    return;
  }
#else
  (void)rowStart;
  (void)rowLength;
#endif
  for (; i < n; ++i) p[i] = Blend(p[i], s);
}

double Cross(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// A convex polygon of n <= 4 corners, wound so that its inside is where every edge is positive.
void FillConvex(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint* q, int n, SDL_Color color) {
  Edge edges[4] = {Edge(q[0], q[1 % n]), Edge(q[1], q[2 % n]), Edge(q[2], q[3 % n]), Edge(q[n - 1], q[0])};
  double minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (int i = 1; i < n; ++i) {
    minX = std::min<double>(minX, q[i].x);
    maxX = std::max<double>(maxX, q[i].x);
    minY = std::min<double>(minY, q[i].y);
    maxY = std::max<double>(maxY, q[i].y);
  }
  // Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
  const int x0 = static_cast<int>(std::max<double>(clip.x, std::floor(minX - 0.5)));
  const int x1 = static_cast<int>(std::min<double>(clip.x + clip.w - 1, std::ceil(maxX - 0.5)));
  const int y0 = static_cast<int>(std::max<double>(clip.y, std::floor(minY - 0.5)));
  const int y1 = static_cast<int>(std::min<double>(clip.y + clip.h - 1, std::ceil(maxY - 0.5)));
  if (x0 > x1 || y0 > y1) return;

  const Source source(color);
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = y0; y <= y1; ++y) {
    // Each edge bounds the row's run of inside pixels from one side; find the run, then fill it. The polygon
    // is convex, so the edges that reach this row decide it: the others hold the whole run inside.
    const double cy = y + 0.5;
    if (cy < minY || cy > maxY) continue;
    int lo = x0, hi = x1;
    for (int i = 0; i < n; ++i) {
      const Edge* e = &edges[i];
      if (cy < e->top || cy > e->bottom) continue;
      const double v0 = e->At(0.5, cy);  // value at pixel x is v0 + dy·x
      auto inside = [&](int x) { return e->Inside(v0 + e->dy * x); };
      if (e->dy == 0) {
        if (!e->Inside(v0)) lo = hi + 1;
        continue;
      }
      const double t = std::clamp(v0 * e->crossing, double(x0) - 2, double(x1) + 2);
      // A first guess near the crossing (t is small, so truncation is safe); the steps below make it exact.
      const int guess = static_cast<int>(t);
      if (e->dy > 0) {  // inside to the right of t
        int x = guess;
        while (x > lo && inside(x - 1)) --x;
        while (x <= hi && !inside(x)) ++x;
        lo = std::max(lo, x);
      } else {  // inside to the left of t
        int x = guess;
        while (x < hi && inside(x + 1)) ++x;
        while (x >= lo && !inside(x)) --x;
        hi = std::min(hi, x);
      }
      if (lo > hi) break;
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    if (y < y1) {  // the next row's run lies about here: start fetching it while this one blends
      const auto* next = reinterpret_cast<const char*>(row + lo) + surface->pitch;
      __builtin_prefetch(next);
      __builtin_prefetch(next + 4 * (hi - lo));
    }
    BlendRun(row + lo, hi - lo + 1, source, row, surface->pitch / 4);
  }
}

}  // namespace

void BlendSolidTriangle(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint& a, const SDL_FPoint& b,
                        const SDL_FPoint& c, SDL_Color color) {
  if (color.a == 0 || clip.w <= 0 || clip.h <= 0) return;
  const double area = Cross(a, b, c);
  if (!(std::abs(area) > 0)) return;  // also NaN
  // Wind the same way every time, so "inside" is one sign.
  const SDL_FPoint q[3] = {a, area > 0 ? c : b, area > 0 ? b : c};
  FillConvex(surface, clip, q, 3, color);
}

bool BlendSolidQuad(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint& a, const SDL_FPoint& b,
                    const SDL_FPoint& c, const SDL_FPoint& d, SDL_Color color) {
  const double turns[4] = {Cross(a, b, c), Cross(b, c, d), Cross(c, d, a), Cross(d, a, b)};
  const bool left = turns[0] > 0;
  for (double t : turns)
    if (!(std::abs(t) > 0) || (t > 0) != left) return false;  // not strictly convex (or NaN)
  if (color.a == 0 || clip.w <= 0 || clip.h <= 0) return true;
  // Wound as BlendSolidTriangle winds (a, b, c) and (a, c, d), so the outer edges are the very same.
  const SDL_FPoint q[4] = {a, left ? d : b, c, left ? b : d};
  FillConvex(surface, clip, q, 4, color);
  return true;
}

}  // namespace engine
