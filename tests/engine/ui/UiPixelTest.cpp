// Whole frames through the offscreen renderer, checked pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "UiTestSupport.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

namespace {

// The test background 0x101820 has channels 16, 24 and 32, far below 127, so it counts as unlit,
// while text and shape pixels at half brightness or more count as lit.
bool Lit(Rgba8 p) { return p.r > 127 || p.g > 127 || p.b > 127; }
bool White(Rgba8 p) { return p.r > 240 && p.g > 240 && p.b > 240; }
bool Red(Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool Green(Rgba8 p) { return p.g > 200 && p.r < 60 && p.b < 60; }
// The limit of 8 lies below the darkest background channel (16), so letterbox bars are told apart
// from a part of the screen where only the camera's background shows.
bool Black(Rgba8 p) { return p.r < 8 && p.g < 8 && p.b < 8; }

/// Fraction of the target pixels x0..x1, y0..y1 (top-left origin, ends excluded) that match.
double Coverage(const PixelImage& img, int x0, int y0, int x1, int y1, const std::function<bool(Rgba8)>& pred) {
  // The rectangle is clipped to the image first, and a region with no pixels left gives 0. A check
  // that expects few matches therefore passes on a region outside the target, so keep its
  // coordinates inside.
  long hit = 0, all = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x, ++all) hit += pred(img.At(x, y)) ? 1 : 0;
  return all ? static_cast<double>(hit) / static_cast<double>(all) : 0;
}

class UiPixels : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The test's name is part of the path, so two tests of this fixture running at the same time
    // do not write or delete each other's files.
    root = std::filesystem::temp_directory_path() /
           ("quellbrand-ui-pixels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(root / "Textures");
    // The stream is a temporary, closed at the end of this statement, so the picture is complete
    // on disk before a renderer looks for it. Tests name it without the extension, as
    // "Textures/White".
    std::ofstream(root / "Textures" / "White.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ffffff"/></svg>)";
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->FitOrthographicSizeToScreen();
    camera->backgroundColor = Color::Hex(0x101820);
  }
  void TearDown() override {
    // Released here rather than with the fixture, which would leave the renderer alive after the
    // engine's teardown and after its data directory is gone.
    offscreen.reset();
    UiTest::TearDown();
    // With an error code remove_all reports a failed deletion instead of throwing, so leftover
    // files do not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // The renderer is made on the first call and reused, so the size arguments of later calls in the
  // same test have no effect. Reuse also lets it carry pictures from one frame to the next, which
  // the kept-layer test needs.
  PixelImage Render(int targetW = 1080, int targetH = 1920) {
    if (!offscreen) {
      RendererOptions o;
      o.dataRoot = root;
      offscreen = SdlRenderer::CreateOffscreen(o, targetW, targetH);
    }
    scene.RenderFrame(*offscreen);
    return offscreen->ReadPixels();
  }
  // `pos` is the offset from the canvas centre (540, 960) with y upwards, while pixels count y
  // downwards. Position {-270, 0} with size {400, 200} covers x 70..470 and y 860..1060.
  Picture* Fill(GameObject* canvas, Vec2 pos, Vec2 size, const char* sprite, FillMethod m, FillOrigin o, float amount) {
    auto* p = MakeRect("Fill", canvas, pos, size)->AddComponent<Picture>(sprite);
    p->type = Picture::Type::Filled;
    p->fillMethod = m;
    p->fillOrigin = o;
    p->SetFillAmount(amount);
    return p;
  }

  std::filesystem::path root;
  Camera* camera = nullptr;
  std::unique_ptr<SdlRenderer> offscreen;
  SceneRenderer scene;
};

TEST_F(UiPixels, DemoSceneShowsHangulAndLatinTextAndFillsCoverTheirParts) {
  auto* canvas = MakeCanvas();
  for (auto [text, x] : {std::pair{"점수", -250.0f}, std::pair{"Score", 250.0f}}) {
    auto* l = MakeRect(text, canvas, {x, 600}, {400, 200})->AddComponent<Label>(text, 120);
    l->SetAlignment(TextAnchor::MiddleCenter);
  }
  Fill(canvas, {-270, 0}, {400, 200}, "", FillMethod::Horizontal, FillOrigin::Left, 0.25f);
  Fill(canvas, {270, 0}, {300, 300}, "Textures/White", FillMethod::Radial360, FillOrigin::Top, 0.5f);
  Fill(canvas, {0, -500}, {300, 300}, "", FillMethod::Radial360, FillOrigin::Top, 0.25f);
  Fill(canvas, {270, -500}, {200, 200}, "Textures/White", FillMethod::Vertical, FillOrigin::Bottom, 0.5f);

  const PixelImage img = Render();
  ASSERT_EQ(img.width, 1080);
  // Text: boxes x 90..490 and 590..990, y 260..460 (top-left origin); nothing drawn above them.
  EXPECT_GT(Coverage(img, 90, 260, 490, 460, Lit), 0.04) << "Hangul";
  EXPECT_GT(Coverage(img, 590, 260, 990, 460, Lit), 0.04) << "Latin";
  EXPECT_EQ(Coverage(img, 0, 0, 1080, 250, Lit), 0);

  // Horizontal quarter from the left of x 70..470, y 860..1060.
  EXPECT_GT(Coverage(img, 75, 865, 165, 1055, White), 0.98);
  // A quarter of 400 is 100, so the fill ends at x = 170. The two samples stop at 165 and start at
  // 175, which keeps blended edge pixels out of both; the checks below leave the same gap.
  EXPECT_LT(Coverage(img, 175, 865, 465, 1055, Lit), 0.01);
  // Radial half from the top, clockwise: the right half of x 660..960.
  EXPECT_GT(Coverage(img, 815, 815, 955, 1105, White), 0.98);
  EXPECT_LT(Coverage(img, 665, 815, 805, 1105, Lit), 0.01);
  // Radial quarter: the top-right quadrant of x 390..690, y 1310..1610.
  EXPECT_GT(Coverage(img, 545, 1315, 685, 1455, White), 0.98);
  EXPECT_LT(Coverage(img, 395, 1315, 535, 1455, Lit), 0.01);
  // Together with the check above this covers the other three quadrants around the centre (540,
  // 1460): first the top left, then the whole lower half.
  EXPECT_LT(Coverage(img, 395, 1465, 685, 1605, Lit), 0.01);
  // Vertical half from the bottom of x 710..910, y 1360..1560.
  EXPECT_GT(Coverage(img, 715, 1465, 905, 1555, White), 0.98);
  EXPECT_LT(Coverage(img, 715, 1365, 905, 1455, Lit), 0.01);
}

TEST_F(UiPixels, LetterboxedTargetKeepsTheBottomLeftCorner) {
  auto* canvas = MakeCanvas();
  auto* bg = MakeRect("Bg", canvas, {0, 0}, {0, 0})->AddComponent<Picture>("Textures/White");
  RectTransform::Of(bg->gameObject()).Stretch();
  bg->SetColor({1, 0, 0, 1});
  auto* corner = MakeRect("Corner", canvas, {0, 0}, {100, 100}, {0, 0});
  // With the pivot in its own bottom-left corner the square grows up and right from the canvas
  // corner. At half size it covers x 0..50 and y 1030..1080, just above the lower bar.
  RectTransform::Of(*corner).SetPivot({0, 0});
  corner->AddComponent<Picture>()->SetColor({0, 1, 0, 1});

  // 540×1200 shows the 1080×1920 screen at half size with 120-pixel bars above and below.
  const PixelImage img = Render(540, 1200);
  EXPECT_EQ(Coverage(img, 0, 0, 540, 118, Black), 1);
  EXPECT_EQ(Coverage(img, 0, 1082, 540, 1200, Black), 1);
  // Starts at x = 60 and ends at y = 1020 to stay clear of the green square, which is drawn over
  // the red one.
  EXPECT_GT(Coverage(img, 60, 125, 530, 1020, Red), 0.99);
  EXPECT_GT(Coverage(img, 2, 1032, 48, 1078, Green), 0.99);
}

TEST_F(UiPixels, WorldSpritesAndLinesThroughTheCamera) {
  auto* s = GameObject::Create("Brick");
  s->transform().SetPosition({0, 4, 0});
  s->AddComponent<SpriteRenderer>("Textures/White", Vec2{2, 2})->color = {1, 0, 0, 1};
  auto* line = GameObject::Create("Guide")->AddComponent<LineRenderer>();
  line->width = 0.2f;
  line->color = {0, 1, 0, 1};
  // World y = -4 lies 4 × 106.67 = 426.7 pixels below the centre, at 1386.7, and half the line
  // width is 0.1 × 106.67 = 10.7 pixels. The ends at x = ±3 fall on 220 and 860.
  const Vec3 pts[] = {{-3, -4, 0}, {3, -4, 0}};
  line->SetPositions(pts);
  // 1920 / 18 pixels per unit: the brick spans x 433..647, y 427..640; the line y 1376..1397.
  const PixelImage img = Render();
  EXPECT_GT(Coverage(img, 440, 434, 640, 633, Red), 0.99);
  EXPECT_LT(Coverage(img, 440, 650, 640, 700, Red), 0.01);
  EXPECT_GT(Coverage(img, 240, 1380, 840, 1393, Green), 0.99);
  EXPECT_LT(Coverage(img, 240, 1405, 840, 1420, Green), 0.01);
}

// The world items at the bottom that do not change are kept as one picture once they held still long
// enough; frames drawn from it must equal frames drawn directly, and a change must show at once.
TEST_F(UiPixels, KeptBottomLayersLookTheSameAsDrawnOnesAndFollowChanges) {
  auto* back = GameObject::Create("Back");
  auto* backSprite = back->AddComponent<SpriteRenderer>("Textures/White", Vec2{8, 14});
  backSprite->color = {0.2f, 0.3f, 0.9f, 1};
  auto* glass = GameObject::Create("Glass");
  // Being translucent, the glass also checks that blending inside the kept picture gives the same
  // colours as blending on the target.
  glass->AddComponent<SpriteRenderer>("Textures/White", Vec2{5, 5})->color = {1, 1, 1, 0.4f};
  glass->GetComponent<SpriteRenderer>()->sortingOrder = 1;
  auto* mover = GameObject::Create("Mover");
  mover->AddComponent<SpriteRenderer>("Textures/White", Vec2{1, 1})->color = {1, 0, 0, 0.7f};
  mover->GetComponent<SpriteRenderer>()->sortingOrder = 2;

  // Draws the current scene with a new renderer and scene renderer that have seen no earlier
  // frame, so nothing kept can be in the result. The size must equal the one passed to Render for
  // the pixels to compare.
  auto direct = [&] {
    RendererOptions o;
    o.dataRoot = root;
    auto fresh = SdlRenderer::CreateOffscreen(o, 540, 960);
    SceneRenderer once;
    once.RenderFrame(*fresh);
    return fresh->ReadPixels();
  };
  PixelImage kept;
  // Twice the settle count leaves frames after the capture that are drawn from the kept picture.
  // The mover changes place every frame, so it never settles.
  for (int i = 0; i < 2 * SdlRenderer::kLayerSettleFrames; ++i) {
    mover->transform().SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0.05f * static_cast<float>(i), 0});
    kept = Render(540, 960);
  }
  EXPECT_EQ(scene.stats().keptItems, 2);
  // One capture over the whole loop means the picture was reused, not taken again each frame.
  EXPECT_EQ(offscreen->LayerCaptures(), 1);
  EXPECT_TRUE(kept.pixels == direct().pixels);

  backSprite->color = {0.9f, 0.3f, 0.2f, 1};
  kept = Render(540, 960);
  EXPECT_TRUE(kept.pixels == direct().pixels);
  // The sample lies on the back sprite (from x 57, y 107) and above the glass, which starts at y
  // 347. The new colour gives red 230 and blue 51; the old one had them the other way round and
  // would fail.
  EXPECT_GT(Coverage(kept, 100, 150, 150, 200, [](Rgba8 p) { return p.r > 200 && p.b < 80; }), 0.99);
}

}  // namespace
