#include "engine/render/SolidRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Edge function of a→b at p: positive inside a triangle wound as BlendSolidTriangle orders it.
struct Edge {
  double dx, dy, c;  // value = dy·x − dx·y + c
  bool ownsTies;     // a pixel centre exactly on this edge belongs to this triangle (top and left edges)
  Edge(const SDL_FPoint& a, const SDL_FPoint& b) : dx(double(b.x) - a.x), dy(double(b.y) - a.y) {
    c = dx * a.y - dy * a.x;
    ownsTies = dy < 0 || (dy == 0 && dx > 0);
  }
  double At(double x, double y) const { return dy * x - dx * y + c; }
  bool Inside(double v) const { return v > 0 || (v == 0 && ownsTies); }
};

inline std::uint32_t Blend(std::uint32_t d, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  const std::uint32_t da = d >> 24, dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
  const std::uint32_t r = (sr * a + dr * ia) / 255, g = (sg * a + dg * ia) / 255, b = (sb * a + db * ia) / 255;
  const std::uint32_t outA = a + (da * ia) / 255;
  return (outA << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

void BlendSolidTriangle(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FPoint& a, const SDL_FPoint& b,
                        const SDL_FPoint& c, SDL_Color color) {
  if (color.a == 0 || clip.w <= 0 || clip.h <= 0) return;
  const double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  if (!(std::abs(area) > 0)) return;  // also NaN
  // Wind the same way every time, so "inside" is one sign.
  const SDL_FPoint& p1 = area > 0 ? c : b;
  const SDL_FPoint& p2 = area > 0 ? b : c;
  const Edge e0(a, p1), e1(p1, p2), e2(p2, a);

  const double minX = std::min({double(a.x), double(b.x), double(c.x)});
  const double maxX = std::max({double(a.x), double(b.x), double(c.x)});
  const double minY = std::min({double(a.y), double(b.y), double(c.y)});
  const double maxY = std::max({double(a.y), double(b.y), double(c.y)});
  // Pixel (x, y) has its centre at (x + 0.5, y + 0.5).
  const int x0 = static_cast<int>(std::max<double>(clip.x, std::floor(minX - 0.5)));
  const int x1 = static_cast<int>(std::min<double>(clip.x + clip.w - 1, std::ceil(maxX - 0.5)));
  const int y0 = static_cast<int>(std::max<double>(clip.y, std::floor(minY - 0.5)));
  const int y1 = static_cast<int>(std::min<double>(clip.y + clip.h - 1, std::ceil(maxY - 0.5)));
  if (x0 > x1 || y0 > y1) return;

  const std::uint32_t sr = color.r, sg = color.g, sb = color.b, sa = color.a;
  const Edge* edges[3] = {&e0, &e1, &e2};
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = y0; y <= y1; ++y) {
    // Each edge bounds the row's run of inside pixels from one side; find the run, then fill it.
    const double cy = y + 0.5;
    int lo = x0, hi = x1;
    for (const Edge* e : edges) {
      const double v0 = e->At(0.5, cy);  // value at pixel x is v0 + dy·x
      auto inside = [&](int x) { return e->Inside(v0 + e->dy * x); };
      if (e->dy == 0) {
        if (!e->Inside(v0)) lo = hi + 1;
        continue;
      }
      const double t = std::clamp(-v0 / e->dy, double(x0) - 2, double(x1) + 2);
      if (e->dy > 0) {  // inside to the right of t
        int x = static_cast<int>(std::ceil(t));
        while (x > lo && inside(x - 1)) --x;
        while (x <= hi && !inside(x)) ++x;
        lo = std::max(lo, x);
      } else {  // inside to the left of t
        int x = static_cast<int>(std::floor(t));
        while (x < hi && inside(x + 1)) ++x;
        while (x >= lo && !inside(x)) --x;
        hi = std::min(hi, x);
      }
      if (lo > hi) break;
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = lo; x <= hi; ++x) row[x] = Blend(row[x], sr, sg, sb, sa);
  }
}

}  // namespace engine
