// The window backend needs a display: the test starts its own Xvfb (skipped where there is none).
#include "RenderTestSupport.h"
#include "support/VirtualDisplay.h"

namespace engine {
namespace {
using namespace engine::test;

TEST(WindowBackendTest, OpensAPortraitWindowAndDrawsIntoIt) {
  testing_support::VirtualDisplay display;
  if (display.skipReason()) GTEST_SKIP() << *display.skipReason();
  ASSERT_TRUE(display.ok()) << display.error();
  display.UseInThisProcess();
  RendererOptions o;
  o.dataRoot = RenderFixtures();
  std::unique_ptr<SdlRenderer> r;
  try {
    r = SdlRenderer::CreateWindowed(o);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  WindowBackend* w = r->Window();
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->WindowId(), 0u);
  EXPECT_NE(w->Window(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(w->Window()), "Quellbrand");
  EXPECT_EQ(w->WindowSize().x, 540);
  EXPECT_EQ(w->WindowSize().y, 960);
  w->SetTitle("Quellbrand test");
  EXPECT_STREQ(SDL_GetWindowTitle(w->Window()), "Quellbrand test");

  // Draw, then read back before presenting (the back buffer is undefined after a present).
  r->BeginFrame();
  const Vec2 px = {static_cast<float>(w->PixelSize().x), static_cast<float>(w->PixelSize().y)};
  EXPECT_FLOAT_EQ(r->Mapping().Scale(), std::min(px.x / 1080, px.y / 1920));
  r->FillRect({0, 0, 540, 960}, Color::White());
  r->DrawImage(r->LoadImage("Textures/Quadrants"), {540, 960, 540, 960});
  r->DrawText("창 Window", 60, true, Color::White(), 600, 100);
  const PixelImage img = r->ReadPixels();
  ASSERT_EQ(img.width, w->PixelSize().x);
  const float s = r->Mapping().Scale();
  EXPECT_TRUE(IsWhite(img.At(static_cast<int>(270 * s), static_cast<int>(480 * s))));
  EXPECT_TRUE(IsBlack(img.At(static_cast<int>(800 * s), static_cast<int>(700 * s))));
  EXPECT_TRUE(IsRed(img.At(static_cast<int>(700 * s), static_cast<int>(1100 * s))));
  EXPECT_TRUE(IsWhite(img.At(static_cast<int>(1000 * s), static_cast<int>(1800 * s))));
  r->Present();

  // Fullscreen may be refused by a bare X server; either way it must not break drawing.
  w->ToggleFullscreen();
  w->SetFullscreen(false);
  r->BeginFrame(Color::Hex(0x102030));
  r->Present();
}

}  // namespace
}  // namespace engine
