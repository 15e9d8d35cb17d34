// Renderers own their caches and share the libraries: several may live at once, in any order.
#include "RenderTestSupport.h"

#include <SDL2/SDL_image.h>

namespace engine {
namespace {
using namespace engine::test;

// Both renderers exist before the first is destroyed, and the second draws nothing until then. Its
// text and picture therefore have to load and draw after the first one's teardown.
TEST(LifecycleTest, ALaterRendererStillWorksAfterAnEarlierOneIsGone) {
  auto first = MakeOffscreen({100, 100}, 100, 100);
  auto second = MakeOffscreen({100, 100}, 100, 100);
  first->BeginFrame();
  first->DrawText("가", 40, false, Color::White(), 0, 0);
  first->DrawImage(first->LoadImage("Textures/Disc"), {0, 0, 50, 50});
  first->EndFrame();
  first.reset();

  second->BeginFrame();
  second->DrawText("나 ok", 40, false, Color::White(), 0, 0);
  second->DrawImage(second->LoadImage("Textures/WhiteSquare"), {0, 60, 40, 40});
  const PixelImage img = second->ReadPixels();
  // The picture starts at y 60, so the lit pixels in this strip can only come from the text; 0.03
  // asks for more than 150 of its 5000.
  EXPECT_GT(Coverage(img, 0, 0, 100, 50), 0.03);
  EXPECT_EQ(Coverage(img, 1, 61, 39, 99, IsWhite), 1.0);
}

TEST(LifecycleTest, LogicalSizeCanChangeBetweenFrames) {
  auto r = MakeOffscreen({1080, 1920}, 540, 960);
  r->SetLogicalSize({540, 960});
  // The scale starts at 540 / 1080 = 0.5 and becomes 540 / 540 = 1. With the old scale, the fill
  // below would reach only 135×240 pixels.
  EXPECT_EQ(r->Mapping().Scale(), 1.0f);
  r->BeginFrame();
  r->FillRect({0, 0, 270, 480}, Color::White());
  const PixelImage img = r->ReadPixels();
  EXPECT_EQ(Coverage(img, 0, 0, 270, 480, IsWhite), 1.0);
  EXPECT_EQ(Coverage(img, 271, 0, 540, 960), 0.0);
}

TEST(LifecycleTest, ScreenshotIsWrittenAsPngAndAFailedOneLeavesNothingBehind) {
  TempDir dir;
  auto r = MakeOffscreen({200, 100}, 200, 100);
  r->BeginFrame();
  r->FillRect({0, 0, 100, 100}, Color{1, 0, 0, 1});
  r->FillRect({100, 0, 100, 100}, Color{0, 1, 0, 1});
  const auto file = dir.Path() / "shot.png";
  ASSERT_TRUE(r->SaveScreenshotPNG(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 200);
  EXPECT_EQ(loaded->h, 100);
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so the offsets 0 and 1
  // below pick red and green. Rows are stepped by pitch, which counts bytes and may include
  // padding.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  EXPECT_EQ(px[(50 * rgba->pitch) + 50 * 4 + 0], 255);      // red on the left
  EXPECT_EQ(px[(50 * rgba->pitch) + 150 * 4 + 1], 255);     // green on the right
  EXPECT_EQ(px[(50 * rgba->pitch) + 150 * 4 + 0], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);

  // The parent directory does not exist, so the file cannot be opened for writing.
  EXPECT_FALSE(r->SaveScreenshotPNG(dir.Path() / "no-such-dir" / "shot.png"));
  // Nothing half-written next to the good one either.
  int files = 0;
  // Looks at the top level only; a leftover temporary file beside shot.png would raise the count
  // to 2.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace engine
