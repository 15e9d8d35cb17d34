// Renders the demo scene offscreen and checks what a player would see.
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "core/CoreReset.h"
#include "core/CoreTemplates.h"
#include "engine/io/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/SceneRenderer.h"
#include "support/EngineTest.h"
#include "ui/NoticeWindow.h"

namespace {

using namespace engine;

class DemoScene : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    qb::ResetCoreForTests();
    qb::RegisterCoreTemplates();
    qb::ui::RegisterUiTemplates();  // the notice window
    app::RegisterDemoScene();
    eng().scenes().LoadScene(app::kDemoScene);
    Frames(1);
  }
  void TearDown() override {
    EngineTest::TearDown();
    qb::ResetCoreForTests();
  }
  PixelImage Render(int w, int h) {
    RendererOptions o;
    o.dataRoot = Resources::Root();
    auto r = SdlRenderer::CreateOffscreen(o, w, h);
    SceneRenderer s;
    s.RenderFrame(*r);
    return r->ReadPixels();
  }
  static bool Near(Rgba8 p, unsigned rgb, int tol = 12) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    return d(p.r, (rgb >> 16) & 0xff) <= tol && d(p.g, (rgb >> 8) & 0xff) <= tol && d(p.b, rgb & 0xff) <= tol;
  }
  static int CountBright(const PixelImage& img, int x0, int y0, int x1, int y1, bool (*pred)(Rgba8)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(img.At(x, y));
    return n;
  }
};

TEST_F(DemoScene, HangulAndLatinTitleAndFillAmountsAreDrawn) {
  const PixelImage img = Render(1080, 1920);
  ASSERT_EQ(img.width, 1080);
  // Title: white Hangul on the left half of its line, orange Latin on the right.
  auto white = [](Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  auto orange = [](Rgba8 p) { return p.r > 200 && p.g > 140 && p.g < 210 && p.b < 90; };
  EXPECT_GT(CountBright(img, 60, 80, 460, 200, white), 2000);
  EXPECT_GT(CountBright(img, 560, 80, 1040, 200, orange), 2000);
  EXPECT_EQ(CountBright(img, 60, 80, 460, 200, orange), 0);
  // Horizontal fill at 0.25 of a 300-px bar starting at x = 70: the first quarter is green, the rest is
  // the background.
  EXPECT_TRUE(Near(img.At(100, 440), 0x06d6a0));
  EXPECT_TRUE(Near(img.At(300, 440), 0x14213d));
  // Vertical fill at 0.5 from the bottom of a 300-px bar (y 290..590 on screen).
  EXPECT_TRUE(Near(img.At(540, 560), 0xef476f));
  EXPECT_TRUE(Near(img.At(540, 320), 0x14213d));
}

TEST_F(DemoScene, SquareTargetIsLetterboxedWithBlackBars) {
  const PixelImage img = Render(1000, 1000);
  // 1080x1920 scaled to 562x1000, centred: bars left and right of x = 219..781.
  EXPECT_TRUE(Near(img.At(20, 500), 0x000000, 2));
  EXPECT_TRUE(Near(img.At(980, 500), 0x000000, 2));
  EXPECT_TRUE(Near(img.At(500, 990), 0x14213d));  // inside the screen: the camera's background
}

}  // namespace
