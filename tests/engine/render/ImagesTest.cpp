// Pictures: placement with rotation, pivot, source rectangle and mirroring; 9-slice; filled pictures.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/PixelBlend.h"

#include "RenderTestSupport.h"

namespace engine {
namespace {
using namespace engine::test;
using Pred = bool (*)(Rgba8);

struct PlaceCase {
  const char* name;
  ImageStyle style;
  Pred topLeft, topRight, bottomLeft, bottomRight;  // colours at the four quarter centres of the dst
};

bool Dark(Rgba8 p) { return IsBlack(p); }

TEST(ImagesTest, RotationPivotSourceAndMirroringPlaceTheRightPart) {
  // Quadrants.svg: red top-left, green top-right, blue bottom-left, white bottom-right.
  ImageStyle rot90;
  rot90.rotation = 90;
  ImageStyle rot180;
  rot180.rotation = 180;
  ImageStyle flipX;
  flipX.flipX = true;
  ImageStyle flipY;
  flipY.flipY = true;
  ImageStyle greenOnly;
  greenOnly.source = RectF{50, 0, 50, 50};
  ImageStyle bottomHalf;
  bottomHalf.source = RectF{0, 50, 100, 50};
  ImageStyle outOfRange;  // clamped to the picture: the part outside is not smeared
  outOfRange.source = RectF{50, 50, 500, 500};
  const PlaceCase cases[] = {
      {"plain", {}, IsRed, IsGreen, IsBlue, IsWhite},
      {"rotated 90 degrees is clockwise on screen", rot90, IsBlue, IsRed, IsWhite, IsGreen},
      {"rotated 180", rot180, IsWhite, IsBlue, IsGreen, IsRed},
      {"mirrored left-right", flipX, IsGreen, IsRed, IsWhite, IsBlue},
      {"mirrored top-bottom", flipY, IsBlue, IsWhite, IsRed, IsGreen},
      {"source rect: one quadrant", greenOnly, IsGreen, IsGreen, IsGreen, IsGreen},
      {"source rect: bottom half stretched", bottomHalf, IsBlue, IsWhite, IsBlue, IsWhite},
      {"source rect clamped", outOfRange, IsWhite, IsWhite, IsWhite, IsWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = MakeOffscreen({400, 400}, 200, 200);
    r->BeginFrame();
    r->DrawImage(r->LoadImage("Textures/Quadrants"), {100, 100, 200, 200}, c.style);  // target 50..150
    const PixelImage img = r->ReadPixels();
    EXPECT_TRUE(c.topLeft(img.At(75, 75)));
    EXPECT_TRUE(c.topRight(img.At(125, 75)));
    EXPECT_TRUE(c.bottomLeft(img.At(75, 125)));
    EXPECT_TRUE(c.bottomRight(img.At(125, 125)));
    EXPECT_TRUE(IsBlack(img.At(45, 100)));
    EXPECT_TRUE(IsBlack(img.At(155, 100)));
  }
}

TEST(ImagesTest, RotationTurnsAboutThePivot) {
  auto r = MakeOffscreen({200, 200}, 200, 200);
  r->BeginFrame();
  ImageStyle s;
  s.rotation = 90;
  s.pivot = {0, 0};  // about the top-left corner (50,50): the picture swings to x -50..50
  r->DrawImage(r->LoadImage("Textures/Quadrants"), {50, 50, 100, 100}, s);
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsRed(img.At(25, 75)));
  EXPECT_TRUE(IsGreen(img.At(25, 125)));
  EXPECT_TRUE(Dark(img.At(75, 75)));
  EXPECT_TRUE(Dark(img.At(125, 125)));
}

TEST(ImagesTest, TintMultipliesColourAndAlpha) {
  auto r = MakeOffscreen({100, 100}, 100, 100);
  r->BeginFrame();
  ImageRef white = r->LoadImage("Textures/WhiteSquare");
  ImageStyle red;
  red.tint = {1, 0, 0, 1};
  ImageStyle faint;
  faint.tint = {1, 1, 1, 0.5f};
  r->DrawImage(white, {0, 0, 50, 100}, red);
  r->DrawImage(white, {50, 0, 50, 100}, faint);
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsRed(img.At(25, 50)));
  EXPECT_NEAR(img.At(75, 50).g, 128, 3);
}

TEST(ImagesTest, SlicedPictureKeepsBordersAndStretchesTheCentre) {
  // Panel.svg: 30×30, red with a blue 10×10 centre; borders 10 on every side.
  struct Case {
    const char* name;
    RectF dst;
    SliceBorders borders;
    std::vector<std::pair<Vec2, Pred>> probes;
  };
  const Case cases[] = {
      {"borders stay 10 px on a wide panel", {50, 50, 300, 120}, {10, 10, 10, 10},
       {{{55, 110}, IsRed}, {{65, 110}, IsBlue}, {{80, 110}, IsBlue}, {{200, 110}, IsBlue},
        {{335, 110}, IsBlue}, {{345, 110}, IsRed}, {{200, 55}, IsRed}, {{200, 64}, IsBlue},
        {{200, 165}, IsRed}, {{200, 155}, IsBlue}}},
      {"border scale 2 doubles the bands", {50, 50, 300, 120}, {10, 10, 10, 10, 2},
       {{{65, 110}, IsRed}, {{75, 110}, IsBlue}, {{335, 110}, IsRed}}},
      {"centre left out", {50, 50, 300, 120}, {10, 10, 10, 10, 1, false},
       {{{55, 110}, IsRed}, {{200, 110}, IsBlack}, {{200, 55}, IsRed}}},
      {"too small for its borders: borders shrink, no centre left", {50, 50, 16, 16}, {10, 10, 10, 10},
       {{{53, 58}, IsRed}, {{62, 58}, IsRed}, {{58, 53}, IsRed}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = MakeOffscreen({400, 400}, 400, 400);
    r->BeginFrame();
    r->DrawImageSliced(r->LoadImage("Textures/Panel"), c.dst, c.borders);
    const PixelImage img = r->ReadPixels();
    for (const auto& [p, pred] : c.probes) {
      const Rgba8 px = img.At(static_cast<int>(p.x), static_cast<int>(p.y));
      EXPECT_TRUE(pred(px)) << "at " << p.x << "," << p.y << " got " << int(px.r) << "," << int(px.g) << ","
                            << int(px.b);
    }
  }
}

TEST(ImagesTest, SlicedPictureScalesWithTheTarget) {
  // At half size the 10 px borders become 5 target pixels, not 10.
  auto r = MakeOffscreen({400, 400}, 200, 200);
  r->BeginFrame();
  r->DrawImageSliced(r->LoadImage("Textures/Panel"), {100, 100, 200, 200}, {10, 10, 10, 10});
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsRed(img.At(52, 100)));
  EXPECT_TRUE(IsBlue(img.At(57, 100)));
  EXPECT_TRUE(IsRed(img.At(147, 100)));
  EXPECT_TRUE(IsBlue(img.At(142, 100)));
}

struct FillCase {
  const char* name;
  FillStyle fill;
  float x0, y0, x1, y1;  // covered part of the destination, as fractions
};

TEST(ImagesTest, FilledPictureCoversExactlyTheFilledRegion) {
  using M = FillMethod;
  using O = FillOrigin;
  const FillCase cases[] = {
      {"horizontal from left 0.25", {M::Horizontal, O::Left, 0.25f}, 0, 0, 0.25f, 1},
      {"horizontal from left 0.5", {M::Horizontal, O::Left, 0.5f}, 0, 0, 0.5f, 1},
      {"horizontal from right 0.25", {M::Horizontal, O::Right, 0.25f}, 0.75f, 0, 1, 1},
      {"vertical from bottom 0.25", {M::Vertical, O::Bottom, 0.25f}, 0, 0.75f, 1, 1},
      {"vertical from bottom 0.5", {M::Vertical, O::Bottom, 0.5f}, 0, 0.5f, 1, 1},
      {"vertical from top 0.25", {M::Vertical, O::Top, 0.25f}, 0, 0, 1, 0.25f},
      {"radial from top clockwise 0.25", {M::Radial360, O::Top, 0.25f, true}, 0.5f, 0, 1, 0.5f},
      {"radial from top clockwise 0.5", {M::Radial360, O::Top, 0.5f, true}, 0.5f, 0, 1, 1},
      {"radial from top counter-clockwise 0.25", {M::Radial360, O::Top, 0.25f, false}, 0, 0, 0.5f, 0.5f},
      {"radial from top counter-clockwise 0.5", {M::Radial360, O::Top, 0.5f, false}, 0, 0, 0.5f, 1},
      {"full", {M::Radial360, O::Top, 1.0f, true}, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = MakeOffscreen({400, 400}, 200, 200);
    r->BeginFrame();
    r->DrawImageFilled(r->LoadImage("Textures/WhiteSquare"), {0, 0, 400, 400}, c.fill);  // whole target
    const PixelImage img = r->ReadPixels();
    const int x0 = static_cast<int>(c.x0 * 200), y0 = static_cast<int>(c.y0 * 200);
    const int x1 = static_cast<int>(c.x1 * 200), y1 = static_cast<int>(c.y1 * 200);
    EXPECT_EQ(Coverage(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, IsWhite), 1.0);
    long litOutside = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if ((x < x0 - 1 || x > x1 || y < y0 - 1 || y > y1) && IsLit(img.At(x, y))) ++litOutside;
    EXPECT_EQ(litOutside, 0);
  }
}

TEST(ImagesTest, RadialFillCutsThePictureInsteadOfSqueezingIt) {
  // A clockwise quarter from the top shows the picture's own top-right quadrant (green), in place.
  auto r = MakeOffscreen({200, 200}, 200, 200);
  r->BeginFrame();
  r->DrawImageFilled(r->LoadImage("Textures/Quadrants"), {0, 0, 200, 200},
                     {FillMethod::Radial360, FillOrigin::Top, 0.25f, true});
  r->DrawImageFilled(r->LoadImage("Textures/Quadrants"), {0, 0, 200, 200},
                     {FillMethod::Horizontal, FillOrigin::Left, 0.25f});
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsGreen(img.At(150, 50)));
  EXPECT_TRUE(IsGreen(img.At(110, 90)));
  EXPECT_TRUE(IsRed(img.At(25, 50)));
  EXPECT_TRUE(IsBlue(img.At(25, 150)));
  EXPECT_TRUE(IsBlack(img.At(75, 50)));
  EXPECT_TRUE(IsBlack(img.At(150, 150)));
}

TEST(ImagesTest, PictureOnAnArbitraryQuad) {
  auto r = MakeOffscreen({200, 200}, 200, 200);
  r->BeginFrame();
  // Corners given top-left, top-right, bottom-right, bottom-left of the picture, here turned a
  // quarter clockwise.
  const Vec2 corners[4] = {{150, 50}, {150, 150}, {50, 150}, {50, 50}};
  r->DrawImageQuad(r->LoadImage("Textures/Quadrants"), corners, Color::White());
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsRed(img.At(125, 75)));
  EXPECT_TRUE(IsGreen(img.At(125, 125)));
  EXPECT_TRUE(IsWhite(img.At(75, 125)));
  EXPECT_TRUE(IsBlue(img.At(75, 75)));
}


// The software renderer (screenshots, virtual displays) used to crash on big turned pictures, on ones
// crossing the target's edge, and on coordinates at the picture's last texel; each case is drawn and the
// middle of the picture must show.
TEST(ImagesTest, TurnedPicturesOfAnySizeAndPlaceDrawWithTheSoftwareRenderer) {
  struct Case {
    float size, degrees;
    Vec2 centre;
  };
  const Case cases[] = {{820, 9, {540, 960}},  {820, 45, {0, 960}},   {820, 90, {540, 960}},
                        {1200, 0, {0, 960}},   {3000, 27, {60, 60}},  {400, 135, {1080, 1920}}};
  auto r = MakeOffscreen({1080, 1920}, 1080, 1920);
  const ImageRef img = r->LoadImage("Textures/Quadrants");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " px at " << c.degrees << " deg");
    r->BeginFrame();
    const float a = c.degrees * 3.14159265f / 180, h = c.size * 0.5f;
    const Vec2 k[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    Vec2 q[4];
    for (int i = 0; i < 4; ++i)
      q[i] = {c.centre.x + k[i].x * std::cos(a) - k[i].y * std::sin(a),
              c.centre.y + k[i].x * std::sin(a) + k[i].y * std::cos(a)};
    r->DrawImageQuad(img, q, Color::White());
    const PixelImage px = r->ReadPixels();
    const int x = std::clamp(static_cast<int>(c.centre.x), 20, 1060), y = std::clamp(static_cast<int>(c.centre.y), 20, 1900);
    EXPECT_GT(Coverage(px, x - 10, y - 10, x + 10, y + 10), 0.9);
    r->EndFrame();
  }
}

TEST(ImagesTest, SlicedPictureLeavesNoGapBetweenItsBands) {
  // Bands that meet at a fraction of a target pixel (shrunk borders, a scaled target) once left a line of
  // unpainted pixels between them; every pixel inside the panel must be painted.
  int gaps = 0;
  for (const float scale : {1.0f, 0.5f, 0.37f}) {
    for (float w = 20; w < 200; w += 21.3f) {
      for (float h = 12; h < 60; h += 7.7f) {
        const int side = static_cast<int>(400 * scale);
        auto r = MakeOffscreen({400, 400}, side, side);
        r->BeginFrame();
        const RectF dst{50.4f, 60.7f, w, h};
        r->DrawImageSliced(r->LoadImage("Textures/Panel"), dst, {10, 10, 10, 10, 2.3f});
        const PixelImage img = r->ReadPixels();
        for (int y = static_cast<int>(dst.y * scale) + 2; y < static_cast<int>((dst.y + h) * scale) - 1; ++y)
          for (int x = static_cast<int>(dst.x * scale) + 2; x < static_cast<int>((dst.x + w) * scale) - 1; ++x)
            if (IsBlack(img.At(x, y)) && gaps++ < 5)
              ADD_FAILURE() << "gap at " << x << "," << y << " (scale " << scale << ", " << w << "x" << h << ")";
      }
    }
  }
  EXPECT_EQ(gaps, 0);
}

// A panel that keeps its look is composed once and then copied, and looks as its bands drawn one by one
// did; one that changes size every frame (a tween) keeps being drawn as bands.
TEST(ImagesTest, ASteadyPanelIsKeptAsOnePictureThatLooksAsItsBands) {
  for (const float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    const int side = static_cast<int>(400 * scale);
    auto r = MakeOffscreen({400, 400}, side, side);
    const ImageRef panel = r->LoadImage("Textures/Panel");
    const RectF dst{50.4f, 60.7f, 181.3f, 77.9f};
    const SliceBorders borders{10, 10, 10, 10, 2.3f};
    ImageStyle style;
    style.tint = scale == 1 ? Color::White() : Color{1, 1, 1, 0.8f};  // untinted copies go another way
    PixelImage first;
    for (int frame = 0; frame < PanelCache::kSteadyFrames + 2; ++frame) {
      r->BeginFrame(Color{0.2f, 0.5f, 0.3f, 1});
      r->DrawImageSliced(panel, dst, borders, style);
      if (frame == 0) first = r->ReadPixels();
      r->EndFrame();
    }
    EXPECT_EQ(r->Panels().GetStats().composed, 1);
    EXPECT_EQ(r->Panels().GetStats().hits, 2);
    const PixelImage kept = r->ReadPixels();
    ASSERT_EQ(first.pixels.size(), kept.pixels.size());
    int worst = 0;
    for (std::size_t i = 0; i < kept.pixels.size(); ++i)
      worst = std::max({worst, std::abs(first.pixels[i].r - kept.pixels[i].r),
                        std::abs(first.pixels[i].g - kept.pixels[i].g), std::abs(first.pixels[i].b - kept.pixels[i].b)});
    EXPECT_LE(worst, 2);  // rounding of the blends only

    for (int frame = 0; frame < 6; ++frame) {
      r->BeginFrame();
      r->DrawImageSliced(panel, {dst.x, dst.y, dst.w + 3.0f * static_cast<float>(frame), dst.h}, borders, style);
      r->EndFrame();
    }
    EXPECT_EQ(r->Panels().GetStats().composed, 1);
  }
}

// The direct blend gives the very bytes SDL's own blended blit gives: clear, opaque and translucent source
// pixels over targets of any alpha, in rows of every length around the four pixels done at a time.
TEST(ImagesTest, DirectBlendMatchesSdlsBlendedBlit) {
  std::mt19937 rng(3);
  for (int w : {1, 3, 4, 5, 8, 13}) {
    SCOPED_TRACE(w);
    const int h = 7;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    std::vector<std::uint32_t> ours(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t s = rng(), d = rng();
        if ((x + y) % 3 == 0) s &= 0x00ffffffu;  // clear
        if ((x + y) % 5 == 0) s |= 0xff000000u;  // opaque
        if (y % 2 == 0) d |= 0xff000000u;        // an opaque target, as the screen is
        static_cast<std::uint32_t*>(src->pixels)[y * src->pitch / 4 + x] = s;
        static_cast<std::uint32_t*>(dst->pixels)[y * dst->pitch / 4 + x] = d;
        ours[static_cast<std::size_t>(y * w + x)] = d;
      }
    BlendPixelsOver(static_cast<const std::uint32_t*>(src->pixels), src->pitch / 4, ours.data(), w, w, h);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(ours[static_cast<std::size_t>(y * w + x)], static_cast<std::uint32_t*>(dst->pixels)[y * dst->pitch / 4 + x])
            << x << "," << y;
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

// Two faded pictures over the same pixels (a cross-fade) look as when drawn one at a time, and a translucent
// fill drawn between them lands between them.
TEST(ImagesTest, FadedPicturesOverEachOtherLookAsDrawnOneAtATime) {
  for (const bool fillBetween : {false, true}) {
    SCOPED_TRACE(fillBetween ? "a fill between them" : "one over the other");
    PixelImage shots[2];
    for (int apart = 0; apart < 2; ++apart) {
      auto r = MakeOffscreen({100, 100}, 100, 100);
      r->BeginFrame();
      // A clip pushed and popped makes everything before it land first, so the pictures go one at a time.
      auto oneAtATime = [&] {
        if (!apart) return;
        r->PushClipRect({0, 0, 100, 100});
        r->PopClipRect();
      };
      ImageStyle first, second;
      first.tint = {1, 1, 1, 0.6f};
      second.tint = {1, 0.5f, 1, 0.45f};
      r->DrawImage(r->LoadImage("Textures/Quadrants"), {10, 10, 80, 80}, first);
      oneAtATime();
      if (fillBetween) {
        r->FillRect({0, 0, 100, 100}, {0, 1, 0, 0.5f});
        oneAtATime();
      }
      r->DrawImage(r->LoadImage("Textures/Panel"), {10, 10, 80, 80}, second);
      shots[apart] = r->ReadPixels();
    }
    ASSERT_EQ(shots[0].pixels.size(), shots[1].pixels.size());
    EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
    EXPECT_FALSE(IsBlack(shots[0].At(30, 30)));
  }
}


}  // namespace
}  // namespace engine
