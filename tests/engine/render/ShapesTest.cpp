// Where primitives land in target pixels, through the logical→target mapping and the letterbox.
#include <SDL2/SDL.h>

#include <cstring>
#include <limits>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/ModulatedBlit.h"
#include "engine/render/SolidRaster.h"

namespace engine {
namespace {
using namespace engine::test;

struct PlacementCase {
  const char* name;
  Vec2 target;
  RectF logical;
  int x0, y0, x1, y1;  // expected target pixels, end exclusive
};

TEST(ShapesTest, FilledRectLandsOnTheMappedPixels) {
  const PlacementCase cases[] = {
      {"window 540x960 (scale 0.5)", {540, 960}, {100, 200, 300, 400}, 50, 100, 200, 300},
      {"same size", {1080, 1920}, {100, 200, 300, 400}, 100, 200, 400, 600},
      // 1000/1920 scale, bars 218 px wide on the left.
      {"letterboxed 1000x1000", {1000, 1000}, {0, 0, 540, 960}, 218, 0, 499, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = MakeOffscreen({1080, 1920}, static_cast<int>(c.target.x), static_cast<int>(c.target.y));
    r->BeginFrame();
    r->FillRect(c.logical, Color::White());
    const PixelImage img = r->ReadPixels();
    ASSERT_EQ(img.width, static_cast<int>(c.target.x));
    EXPECT_EQ(Coverage(img, c.x0 + 1, c.y0 + 1, c.x1 - 1, c.y1 - 1, IsWhite), 1.0);
    // Nothing outside, one pixel of slack for the rounding of fractional edges.
    long outside = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if ((x < c.x0 - 1 || x > c.x1 || y < c.y0 - 1 || y > c.y1) && IsLit(img.At(x, y))) ++outside;
    EXPECT_EQ(outside, 0);
  }
}

TEST(ShapesTest, LetterboxBarsStayBlackWhateverIsDrawn) {
  auto r = MakeOffscreen({1080, 1920}, 1000, 1000);
  r->BeginFrame(Color::Hex(0x336699));
  // Far larger than the screen: must still stop at its edges.
  r->FillRect({-2000, -2000, 6000, 6000}, Color::White());
  r->FillCircle({-100, 960}, 400, Color::White());
  r->DrawText("Overhang", 200, true, Color::White(), -300, 900);
  const PixelImage img = r->ReadPixels();
  EXPECT_EQ(Coverage(img, 0, 0, 218, 1000, IsBlack), 1.0);    // left bar
  EXPECT_EQ(Coverage(img, 782, 0, 1000, 1000, IsBlack), 1.0); // right bar
  EXPECT_EQ(Coverage(img, 219, 0, 780, 1000, IsWhite), 1.0);
}

TEST(ShapesTest, BeginFrameClearsScreenToColourAndBarsToBlack) {
  auto r = MakeOffscreen({1080, 1920}, 1000, 1000);
  r->BeginFrame(Color::White());
  r->FillRect({0, 0, 100, 100}, Color::Hex(0xff0000));
  r->BeginFrame(Color::Hex(0x0000ff));
  const PixelImage img = r->ReadPixels();
  EXPECT_EQ(Coverage(img, 0, 0, 218, 1000, IsBlack), 1.0);
  EXPECT_EQ(Coverage(img, 219, 0, 780, 1000, IsBlue), 1.0);
}

TEST(ShapesTest, TranslucentColoursBlendOverWhatIsBelow) {
  auto r = MakeOffscreen({100, 100}, 100, 100);
  r->BeginFrame(Color::Black());
  r->FillRect({0, 0, 50, 100}, Color{1, 1, 1, 0.5f});
  r->FillRect({50, 0, 50, 100}, Color{1, 0, 0, 1});
  r->FillRect({50, 0, 50, 100}, Color{0, 0, 1, 0.25f});
  r->FillRect({0, 0, 100, 100}, Color{1, 1, 1, 0});  // fully transparent: no effect at all
  const PixelImage img = r->ReadPixels();
  EXPECT_NEAR(img.At(25, 50).r, 128, 2);
  EXPECT_NEAR(img.At(25, 50).g, 128, 2);
  EXPECT_NEAR(img.At(75, 50).r, 191, 2);
  EXPECT_NEAR(img.At(75, 50).b, 64, 2);
}

TEST(ShapesTest, LinesHaveThicknessAndPolylinesMitreTheirCorners) {
  auto r = MakeOffscreen({400, 400}, 200, 200);  // scale 0.5: thickness is in logical pixels
  r->BeginFrame();
  r->DrawLine({40, 40}, {360, 40}, 20, Color::White());  // target y 15..25
  const Vec2 ell[] = {{40, 200}, {200, 200}, {200, 360}};
  r->DrawPolyline(ell, 20, Color::White());
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsWhite(img.At(100, 20)));
  EXPECT_TRUE(IsWhite(img.At(100, 16)));
  EXPECT_TRUE(IsWhite(img.At(100, 23)));
  EXPECT_FALSE(IsLit(img.At(100, 12)));
  EXPECT_FALSE(IsLit(img.At(100, 28)));
  // The outer corner of the joint at target (100,100) is filled by the mitre: (104,96).
  EXPECT_TRUE(IsWhite(img.At(103, 96)));
  EXPECT_TRUE(IsWhite(img.At(100, 140)));
  EXPECT_FALSE(IsLit(img.At(110, 90)));
  // Past the open ends nothing is drawn.
  EXPECT_FALSE(IsLit(img.At(100, 185)));
  EXPECT_FALSE(IsLit(img.At(15, 100)));
}

TEST(ShapesTest, ClosedPolylineAndRectOutlineAreHollow) {
  auto r = MakeOffscreen({200, 200}, 200, 200);
  r->BeginFrame();
  r->DrawRectOutline({10, 10, 80, 80}, 4, Color::White());
  const Vec2 square[] = {{110, 10}, {190, 10}, {190, 90}, {110, 90}};
  r->DrawPolyline(square, 4, Color::White(), true);
  const PixelImage img = r->ReadPixels();
  // Outline inside the rect: x 10..13 and 86..89.
  EXPECT_TRUE(IsWhite(img.At(11, 50)));
  EXPECT_TRUE(IsWhite(img.At(88, 50)));
  EXPECT_TRUE(IsWhite(img.At(50, 11)));
  EXPECT_FALSE(IsLit(img.At(9, 50)));
  EXPECT_FALSE(IsLit(img.At(90, 50)));
  EXPECT_EQ(Coverage(img, 16, 16, 84, 84), 0.0);
  // The closed polyline has all four sides including the closing one, centred on the points.
  EXPECT_TRUE(IsWhite(img.At(110, 50)));
  EXPECT_TRUE(IsWhite(img.At(190, 50)));
  EXPECT_TRUE(IsWhite(img.At(150, 10)));
  EXPECT_TRUE(IsWhite(img.At(150, 90)));
  EXPECT_TRUE(IsWhite(img.At(111, 11)));  // mitred corner of the closing joint
  EXPECT_EQ(Coverage(img, 115, 15, 185, 85), 0.0);
}

TEST(ShapesTest, FilledCircleIsRound) {
  auto r = MakeOffscreen({200, 200}, 200, 200);
  r->BeginFrame();
  r->FillCircle({100, 100}, 50, Color::White());
  const PixelImage img = r->ReadPixels();
  long lit = 0, holes = 0, spill = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const float d = std::hypot(x + 0.5f - 100, y + 0.5f - 100);
      const bool on = IsLit(img.At(x, y));
      lit += on;
      holes += d < 48 && !on;
      spill += d > 52 && on;
    }
  EXPECT_EQ(holes, 0);
  EXPECT_EQ(spill, 0);
  EXPECT_NEAR(static_cast<double>(lit), kPi * 50 * 50, kPi * 50 * 50 * 0.02);
}

TEST(ShapesTest, ClipRectsNestAndPopInLogicalPixels) {
  auto r = MakeOffscreen({400, 400}, 200, 200);  // clip rects are logical too: scale 0.5
  r->BeginFrame();
  r->PushClipRect({100, 100, 200, 200});        // target 50..150
  r->FillRect({0, 0, 400, 400}, Color::White());
  r->PushClipRect({200, 0, 400, 400});          // intersected: target x 100..150
  r->FillRect({0, 0, 400, 400}, Color{1, 0, 0, 1});
  r->PushClipRect({0, 0, 50, 50});              // disjoint from the current clip: nothing
  r->FillRect({0, 0, 400, 400}, Color{0, 1, 0, 1});
  r->PopClipRect();
  r->PopClipRect();
  r->PopClipRect();
  r->PopClipRect();                             // one too many: ignored
  r->FillRect({0, 0, 20, 20}, Color{0, 0, 1, 1});  // unclipped again
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsBlue(img.At(5, 5)));
  EXPECT_TRUE(IsBlack(img.At(25, 100)));
  EXPECT_TRUE(IsWhite(img.At(75, 100)));
  EXPECT_TRUE(IsRed(img.At(125, 100)));
  EXPECT_TRUE(IsBlack(img.At(175, 100)));
  EXPECT_TRUE(IsBlack(img.At(125, 25)));
  EXPECT_EQ(Coverage(img, 0, 0, 200, 200, IsGreen), 0.0);
  EXPECT_EQ(Coverage(img, 51, 51, 99, 149, IsWhite), 1.0);
  EXPECT_EQ(Coverage(img, 101, 51, 149, 149, IsRed), 1.0);
}

TEST(ShapesTest, BadNumbersDrawNothingAndDoNotCrash) {
  auto r = MakeOffscreen({100, 100}, 100, 100);
  r->BeginFrame();
  const float nan = std::nanf(""), inf = INFINITY;
  r->FillRect({nan, 0, 10, 10}, Color::White());
  r->FillRect({0, 0, -10, 10}, Color::White());
  r->FillRect({0, 0, inf, 10}, Color::White());
  r->FillCircle({50, 50}, nan, Color::White());
  r->DrawLine({0, 0}, {nan, 5}, 3, Color::White());
  r->DrawLine({10, 10}, {10, 10}, 3, Color::White());  // zero length
  r->DrawText("x", nan, false, Color::White(), 0, 0);
  r->DrawText("x", -5, false, Color::White(), 0, 0);
  const PixelImage img = r->ReadPixels();
  EXPECT_EQ(Coverage(img, 0, 0, 100, 100), 0.0);
}

TEST(ShapesTest, OffscreenNeedsNoVideoSubsystem) {
  // Headless runs have no display; the offscreen renderer must not start (or need) SDL video.
  auto r = MakeOffscreen({100, 100}, 100, 100);
  r->BeginFrame();
  r->FillRect({0, 0, 10, 10}, Color::White());
  r->DrawText("ok", 20, false, Color::White(), 20, 20);
  r->EndFrame();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(r->Window(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Flat triangles are blended straight into the offscreen surface: a translucent quad made of two
// triangles must paint each pixel inside it exactly once (no darker seam along the shared diagonal) and
// nothing outside, and triangles far off the target or with bad numbers must be harmless.
TEST(ShapesTest, TranslucentQuadsPaintEachPixelOnceAndStayInside) {
  struct Case {
    Vec2 corners[4];
  };
  const Case cases[] = {
      {{{20.3f, 30.7f}, {170.2f, 41.9f}, {160.8f, 171.4f}, {31.1f, 150.2f}}},  // skewed
      {{{20, 20}, {180, 20}, {180, 180}, {20, 180}}},                          // upright, on pixel edges
      {{{100, 10}, {190, 100}, {100, 190}, {10, 100}}},                        // a diamond
  };
  for (const Case& c : cases) {
    auto r = test::MakeOffscreen({200, 200}, 200, 200);
    r->BeginFrame(Color::Black());
    r->FillQuad(c.corners, {1, 1, 1, 0.5f});
    const Vec2 far[4] = {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 3e9f}, {-1e9f, 1e9f}};
    r->FillQuad(far, {0, 0, 0, 0.01f});  // covers everything, changes nothing visible
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec2 bad[4] = {{nan, 0}, {10, nan}, {nan, nan}, {0, 0}};
    r->FillQuad(bad, Color::White());
    const PixelImage img = r->ReadPixels();
    int twice = 0, outside = 0, inside = 0;
    for (const Rgba8& p : img.pixels) {
      if (p.r > 140)
        ++twice;  // 0.5 over black is ~128; painted twice would be ~191
      else if (p.r > 100)
        ++inside;
      else if (p.r > 8)
        ++outside;  // a partial pixel of its own: none, coverage is all or nothing
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 10000);
  }
}

// Every byte a flat triangle blends is src·a + dst·(1 − a) rounded down, alpha a + dst·(1 − a), whatever the
// run's length (runs are blended several pixels at a time, the last few one by one).
TEST(ShapesTest, SolidBlendGivesTheExactChannelValues) {
  const SDL_Color colours[] = {{255, 255, 255, 255}, {0, 0, 0, 1}, {200, 17, 90, 128}, {3, 250, 128, 254}};
  for (const SDL_Color& c : colours) {
    SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto pixel = [&](int x, int y) -> Uint32& {
      return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    };
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) pixel(x, y) = static_cast<Uint32>((x * 7 + y * 37) * 0x01030507u);
    std::vector<Uint32> old(static_cast<std::size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) old[static_cast<std::size_t>(y * s->w + x)] = pixel(x, y);
    const SDL_Rect clip{0, 0, s->w, s->h};
    // The whole surface, as two triangles.
    BlendSolidTriangle(s, clip, {0, 0}, {37, 0}, {37, 9}, c);
    BlendSolidTriangle(s, clip, {0, 0}, {37, 9}, {0, 9}, c);
    const unsigned src[4] = {c.b, c.g, c.r, 255}, a = c.a;
    int wrong = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const Uint32 d = old[static_cast<std::size_t>(y * s->w + x)];
        Uint32 want = 0;
        for (int ch = 0; ch < 4; ++ch)
          want |= ((src[ch] * a + ((d >> (8 * ch)) & 0xff) * (255 - a)) / 255) << (8 * ch);
        wrong += pixel(x, y) != want;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(s);
  }
}

// Short runs at the start, middle and right end of a row blend exactly their own pixels (the last few of a
// run go through the vector path too) and leave their neighbours alone.
TEST(ShapesTest, SolidRunsTouchOnlyTheirOwnPixels) {
  const SDL_Color c{200, 17, 90, 128};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  auto pixel = [&](int x, int y) -> Uint32& {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  auto fresh = [](int x, int y) { return static_cast<Uint32>((x * 7 + y * 37 + 1) * 0x01030507u); };
  const unsigned src[4] = {c.b, c.g, c.r, 255}, a = c.a;
  auto blended = [&](Uint32 d) {
    Uint32 want = 0;
    for (int ch = 0; ch < 4; ++ch) want |= ((src[ch] * a + ((d >> (8 * ch)) & 0xff) * (255 - a)) / 255) << (8 * ch);
    return want;
  };
  const SDL_Rect clip{0, 0, s->w, s->h};
  for (int w = 1; w <= 9; ++w)
    for (const int x0 : {0, 2, 11, s->w - w}) {
      SCOPED_TRACE(testing::Message() << "run of " << w << " at " << x0);
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) pixel(x, y) = fresh(x, y);
      const float l = static_cast<float>(x0), r = static_cast<float>(x0 + w);
      ASSERT_TRUE(BlendSolidQuad(s, clip, {l, 1}, {r, 1}, {r, 2}, {l, 2}, c));
      int wrong = 0;
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
          const bool inside = y == 1 && x >= x0 && x < x0 + w;
          wrong += pixel(x, y) != (inside ? blended(fresh(x, y)) : fresh(x, y));
        }
      EXPECT_EQ(wrong, 0);
    }
  SDL_FreeSurface(s);
}

// A quad in one pass paints what its two triangles paint; a quad that is not strictly convex is refused.
TEST(ShapesTest, SolidQuadPaintsWhatItsTwoTrianglesPaint) {
  struct Case {
    SDL_FPoint a, b, c, d;
    bool convex;
  };
  const Case cases[] = {
      {{20.3f, 30.7f}, {170.2f, 41.9f}, {160.8f, 171.4f}, {31.1f, 150.2f}, true},  // skewed, clockwise
      {{31.1f, 150.2f}, {160.8f, 171.4f}, {170.2f, 41.9f}, {20.3f, 30.7f}, true},  // the same, the other way
      {{40.25f, 60.5f}, {90.75f, 64.5f}, {90.5f, 70.5f}, {40.5f, 66.5f}, true},     // a thin trail piece
      {{20, 20}, {180, 20}, {180, 180}, {20, 180}, true},                          // on pixel edges
      {{-50.5f, 10}, {250, -20.5f}, {230, 120.5f}, {-30, 150}, true},              // past the clip
      {{20, 20}, {180, 20}, {60, 60}, {20, 180}, false},                           // a dent
      {{20, 20}, {180, 20}, {180, 20}, {20, 180}, false},                          // a corner twice
  };
  const SDL_Color c{200, 120, 40, 100};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a.x << "," << k.a.y);
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(one && two);
    const SDL_Rect clip{5, 5, 190, 190};
    EXPECT_EQ(BlendSolidQuad(one, clip, k.a, k.b, k.c, k.d, c), k.convex);
    if (k.convex) {
      BlendSolidTriangle(two, clip, k.a, k.b, k.c, c);
      BlendSolidTriangle(two, clip, k.a, k.c, k.d, c);
    }
    EXPECT_EQ(std::memcmp(one->pixels, two->pixels, static_cast<std::size_t>(one->pitch) * 200), 0);
    SDL_FreeSurface(one);
    SDL_FreeSurface(two);
  }
}

// A tinted or faded picture blended by hand gives exactly what SDL's own blitter gives, for every length of
// row (several pixels at a time, then the rest one by one); so do two over the same pixels in one pass (a
// cross-fade) and SDL's two copies one after the other.
TEST(ShapesTest, ModulatedBlendMatchesSdlsBlitter) {
  const SDL_Color mods[] = {{255, 255, 255, 128}, {255, 255, 255, 1}, {200, 100, 50, 255}, {90, 255, 7, 200}};
  for (std::size_t m = 0; m < std::size(mods); ++m) {
    const SDL_Color mod = mods[m], secondMod = mods[(m + 1) % std::size(mods)];
    SCOPED_TRACE(testing::Message() << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << "," << int(mod.a));
    auto make = [] { return SDL_CreateRGBSurfaceWithFormat(0, 23, 11, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface *src = make(), *src2 = make(), *ours = make(), *sdls = make(), *twice = make(), *sdlsTwice = make();
    ASSERT_TRUE(src && src2 && ours && sdls && twice && sdlsTwice);
    Uint32 seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int y = 0; y < src->h; ++y)
      for (int x = 0; x < src->w; ++x) {
        const auto at = [&](SDL_Surface* s) -> Uint32& {
          return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
        };
        auto texel = [&](int k) {
          Uint32 t = next();
          if ((x + k) % 5 == 0) t |= 0xff000000u;  // some opaque texels, some fully clear
          if ((x + k) % 7 == 0) t &= 0x00ffffffu;
          return t;
        };
        at(src) = texel(0);
        at(src2) = texel(2);
        at(ours) = at(sdls) = at(twice) = at(sdlsTwice) = next();
      }
    auto blit = [](SDL_Surface* from, SDL_Color c, SDL_Surface* to) {
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceColorMod(from, c.r, c.g, c.b);
      SDL_SetSurfaceAlphaMod(from, c.a);
      return SDL_BlitSurface(from, nullptr, to, nullptr);
    };
    ASSERT_EQ(blit(src, mod, sdls), 0);
    BlendModulated(src->pixels, src->pitch, ours->pixels, ours->pitch, src->w, src->h, mod);
    ASSERT_EQ(blit(src, mod, sdlsTwice), 0);
    ASSERT_EQ(blit(src2, secondMod, sdlsTwice), 0);
    BlendModulatedTwice(src->pixels, src->pitch, mod, src2->pixels, src2->pitch, secondMod, twice->pixels, twice->pitch,
                        src->w, src->h);
    auto wrongRows = [&](SDL_Surface* a, SDL_Surface* b) {
      int wrong = 0;
      for (int y = 0; y < a->h; ++y)
        wrong += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                             static_cast<Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0;
      return wrong;
    };
    EXPECT_EQ(wrongRows(ours, sdls), 0);
    EXPECT_EQ(wrongRows(twice, sdlsTwice), 0);
    for (SDL_Surface* s : {src, src2, ours, sdls, twice, sdlsTwice}) SDL_FreeSurface(s);
  }
}

}  // namespace
}  // namespace engine
