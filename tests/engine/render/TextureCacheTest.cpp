// Picture loading: SVG rasterised at the drawn size and cached per size bucket, PNG once, missing and
// damaged files handled quietly.
#include "RenderTestSupport.h"

#include "engine/platform/LogCapture.h"

#include <SDL2/SDL_image.h>

#include <fstream>

namespace engine {
namespace {
using namespace engine::test;

TEST(TextureCacheTest, BucketsRoundUpByAtMostOneStep) {
  const std::pair<float, int> cases[] = {{0, 8},      {1, 8},     {8, 8},       {8.2f, 16}, {60, 64},
                                         {64, 64},    {64.4f, 72}, {100, 104},  {128, 128}, {129, 144},
                                         {500, 512},  {512, 512}, {513, 576},   {3000, 3072}, {9000, 4096},
                                         {std::nanf(""), 8}};
  for (auto [px, bucket] : cases) EXPECT_EQ(TextureCache::Bucket(px), bucket) << px;
  for (float px = 1; px < 4096; px *= 1.07f) {
    const int b = TextureCache::Bucket(px);
    EXPECT_GE(b, px);
    EXPECT_LT(b - px, std::max(8.0f, px * 0.125f + 1));
  }
}

// Pixels along the middle row that are neither background nor fully lit: the anti-aliased rim.
int SoftPixelsAcrossMiddle(const PixelImage& img, int x0, int x1, int y) {
  int soft = 0;
  for (int x = x0; x < x1; ++x) {
    const int v = img.At(x, y).g;
    if (v > 24 && v < 232) ++soft;
  }
  return soft;
}

TEST(TextureCacheTest, SvgIsRasterisedAtTheDrawnSizeAndStaysSharp) {
  auto r = MakeOffscreen({600, 600}, 600, 600);
  ImageRef disc = r->LoadImage("Textures/Disc");
  ASSERT_TRUE(disc->ok);
  EXPECT_TRUE(disc->vector);
  EXPECT_EQ(r->NativeSize(disc), (Vec2{100, 100}));
  for (int size : {64, 512}) {
    SCOPED_TRACE(size);
    r->BeginFrame();
    r->DrawImage(disc, {10, 10, static_cast<float>(size), static_cast<float>(size)});
    const PixelImage img = r->ReadPixels();
    const TextureView* tex = r->Textures().Get(disc, static_cast<float>(size), static_cast<float>(size));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, size);
    EXPECT_EQ(tex->height, size);
    // The disc (radius 0.4 of the picture) is lit in the middle, and its rim is one or two pixels
    // soft on each side, as an edge drawn at this size is; an upscaled small raster would smear it.
    const int mid = 10 + size / 2;
    EXPECT_TRUE(IsWhite(img.At(mid, mid)));
    EXPECT_TRUE(IsBlack(img.At(10 + size / 20, mid)));
    EXPECT_LE(SoftPixelsAcrossMiddle(img, 10, 10 + size, mid), 4);
  }
}

TEST(TextureCacheTest, StaticSizeGetsOneExactRasterAndATweenOnlyAFewBuckets) {
  auto r = MakeOffscreen({600, 600}, 600, 600);
  ImageRef disc = r->LoadImage("Textures/Disc");
  EXPECT_EQ(r->LoadImage("Textures/Disc"), disc);
  const auto& stats = r->Textures().GetStats();

  // Drawn at one size frame after frame: one raster of exactly that size, reused.
  SDL_Texture* first = nullptr;
  for (int frame = 0; frame < 5; ++frame) {
    r->BeginFrame();
    r->DrawImage(disc, {0, 0, 60, 60});
    r->EndFrame();
    const TextureView* tex = r->Textures().Get(disc, 60, 60);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 60);
    if (!first) first = tex->texture;
    EXPECT_EQ(tex->texture, first);
  }
  EXPECT_EQ(stats.rasterisations, 1);

  // A scale tween, a new size every frame: buckets (64, 72, ... 128) instead of one raster per frame.
  for (float s = 61; s <= 128; s += 0.5f) {
    r->BeginFrame();
    r->DrawImage(disc, {0, 0, s, s});
    r->EndFrame();
  }
  EXPECT_EQ(stats.rasterisations, 1 + 1 + 8);  // 61 exact (the first change), then 64 ... 128
  EXPECT_EQ(stats.fileReads, 1);

  // Once it has held still for a while it gets an exact raster again.
  const int beforeSettling = stats.rasterisations;
  for (std::uint64_t frame = 0; frame <= TextureCache::kSettleFrames + 1; ++frame) {
    r->BeginFrame();
    r->DrawImage(disc, {0, 0, 100, 100});
    r->EndFrame();
  }
  EXPECT_EQ(r->Textures().Get(disc, 100, 100)->width, 100);
  EXPECT_EQ(stats.rasterisations, beforeSettling + 1);  // the tween's 104 meanwhile, then exactly 100
}

TEST(TextureCacheTest, NonSquareSvgFillsItsRectangleAndStretchesOnlyOneWay) {
  auto r = MakeOffscreen({400, 400}, 400, 400);
  ImageRef wide = r->LoadImage("Textures/Wide");  // viewBox 200×50, no width/height
  EXPECT_EQ(r->NativeSize(wide), (Vec2{200, 50}));
  r->BeginFrame();
  r->DrawImage(wide, {0, 0, 300, 75});
  r->DrawImage(wide, {0, 100, 100, 300});  // squeezed sideways, stretched downwards
  const PixelImage img = r->ReadPixels();
  EXPECT_EQ(Coverage(img, 0, 0, 300, 75, IsWhite), 1.0);
  EXPECT_EQ(Coverage(img, 0, 100, 100, 400, IsWhite), 1.0);
  EXPECT_EQ(Coverage(img, 0, 75, 400, 100), 0.0);
  EXPECT_EQ(Coverage(img, 300, 0, 400, 75), 0.0);
  // Rasterised large enough for the stretched direction.
  EXPECT_GE(r->Textures().Get(wide, 100, 300)->height, 300);
}

TEST(TextureCacheTest, MissingPictureDrawsNothingAndIsReportedOnce) {
  LogCapture log(Logging::Level::warn);
  auto r = MakeOffscreen({100, 100}, 100, 100);
  ImageRef missing = r->LoadImage("Textures/Icons/NoSuchPicture");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->ok);
  EXPECT_EQ(r->NativeSize(missing), (Vec2{0, 0}));
  EXPECT_EQ(r->LoadImage("Textures/Icons/NoSuchPicture"), missing);
  for (int frame = 0; frame < 3; ++frame) {
    r->BeginFrame();
    r->DrawImage(missing, {0, 0, 100, 100});
    r->DrawImageSliced(missing, {0, 0, 100, 100}, {5, 5, 5, 5});
    r->DrawImageFilled(missing, {0, 0, 100, 100}, {FillMethod::Radial360, FillOrigin::Top, 0.5f});
    const Vec2 q[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    r->DrawImageQuad(missing, q, Color::White());
    r->DrawImage(nullptr, {0, 0, 100, 100});
  }
  EXPECT_EQ(Coverage(r->ReadPixels(), 0, 0, 100, 100), 0.0);
  int mentions = 0;
  for (const auto& m : log.Messages()) mentions += m.find("NoSuchPicture") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST(TextureCacheTest, DamagedFilesAreReportedAndDrawNothing) {
  TempDir dir;
  std::ofstream(dir.Path() / "Garbage.svg") << "this is not <svg at all";
  std::ofstream(dir.Path() / "Sizeless.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>";
  std::ofstream(dir.Path() / "Broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n truncated";
  LogCapture log(Logging::Level::warn);
  auto r = MakeOffscreen({100, 100}, 100, 100, dir.Path());
  for (const char* name : {"Garbage", "Sizeless", "Broken"}) {
    SCOPED_TRACE(name);
    ImageRef img = r->LoadImage(name);
    EXPECT_FALSE(img->ok);
    r->BeginFrame();
    r->DrawImage(img, {0, 0, 100, 100});
    EXPECT_EQ(Coverage(r->ReadPixels(), 0, 0, 100, 100), 0.0);
    EXPECT_TRUE(log.Contains(name));
  }
}

// Writes a w×h PNG whose left half is red and right half green.
void WritePng(const std::filesystem::path& file, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect right{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
}

TEST(TextureCacheTest, PngIsLoadedOnceAndSvgIsPreferredWhenBothExist) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Textures");
  WritePng(dir.Path() / "Textures" / "Halves.png", 8, 4);
  WritePng(dir.Path() / "Textures" / "Both.png", 8, 4);
  std::filesystem::copy_file(RenderFixtures() / "Textures" / "WhiteSquare.svg", dir.Path() / "Textures" / "Both.svg");

  auto r = MakeOffscreen({200, 100}, 200, 100, dir.Path());
  ImageRef png = r->LoadImage("Textures/Halves");
  ASSERT_TRUE(png->ok);
  EXPECT_FALSE(png->vector);
  EXPECT_EQ(r->NativeSize(png), (Vec2{8, 4}));
  EXPECT_EQ(r->Textures().Get(png, 8, 4)->texture, r->Textures().Get(png, 800, 400)->texture);
  EXPECT_TRUE(r->LoadImage("Textures/Both")->vector);
  EXPECT_FALSE(r->LoadImage("Textures/Both.png")->vector);  // an explicit extension is taken as is

  r->BeginFrame();
  r->DrawImage(png, {0, 0, 200, 100});
  const PixelImage img = r->ReadPixels();
  EXPECT_TRUE(IsRed(img.At(40, 50)));
  EXPECT_TRUE(IsGreen(img.At(160, 50)));
  EXPECT_EQ(r->Textures().GetStats().fileReads, 3);  // Halves, Both.svg, Both.png
  EXPECT_EQ(r->Textures().GetStats().rasterisations, 0);
}

TEST(TextureCacheTest, OldRastersAreDroppedBeyondTheBudgetAndDrawingStillWorks) {
  RendererOptions o;
  o.logicalSize = {600, 600};
  o.dataRoot = RenderFixtures();
  o.rasterBudgetBytes = 300 * 300 * 4;
  auto r = SdlRenderer::CreateOffscreen(o);
  ImageRef disc = r->LoadImage("Textures/Disc");
  for (int size = 100; size <= 500; size += 40) {
    r->BeginFrame();
    r->DrawImage(disc, {0, 0, static_cast<float>(size), static_cast<float>(size)});
    const PixelImage img = r->ReadPixels();
    EXPECT_TRUE(IsWhite(img.At(size / 2, size / 2))) << size;
  }
  r->BeginFrame();
  EXPECT_LE(r->Textures().GetStats().rasterBytes, o.rasterBudgetBytes);
  EXPECT_GE(r->Textures().GetStats().rasterisations, 8);
}

TEST(TextureCacheTest, HandleFromAnotherRendererDrawsNothing) {
  auto a = MakeOffscreen({100, 100}, 100, 100);
  auto b = MakeOffscreen({100, 100}, 100, 100);
  ImageRef fromA = a->LoadImage("Textures/WhiteSquare");
  ASSERT_TRUE(fromA->ok);
  b->BeginFrame();
  b->DrawImage(fromA, {0, 0, 100, 100});
  EXPECT_EQ(Coverage(b->ReadPixels(), 0, 0, 100, 100), 0.0);
  EXPECT_EQ(b->NativeSize(fromA), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
