// What the play scene draws: placeholder looks of the board, walls, balls and the bottom line, checked
// on an offscreen frame.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SceneRenderer.h"

namespace {

using namespace scenetest;

class SceneLookTest : public GameSceneTest {
 protected:
  engine::PixelImage Render(int w, int h, const char* save = nullptr) {
    engine::RendererOptions o;
    o.dataRoot = engine::Resources::Root();
    auto r = engine::SdlRenderer::CreateOffscreen(o, w, h);
    engine::SceneRenderer s;
    s.RenderFrame(*r);
    if (save) r->SaveScreenshotPNG(save);
    return r->ReadPixels();
  }
};

TEST_F(SceneLookTest, BricksWallsBallsAndTheBottomGlowAreDrawnWhereTheyAre) {
  LoadScene();
  auto* ball = Ball(qb::CharacterID::Character_004, {1.5f, L::START_POSITION.y, 0});
  Frames(1);
  const auto image = Render(540, 960);
  auto pixel = [&](engine::Vec3 world) {
    const engine::Vec3 s = refs().camera->WorldToScreenPoint(world);
    return image.At(static_cast<int>(s.x / 2), static_cast<int>((L::SCREEN_HEIGHT_PX - s.y) / 2));
  };
  auto near = [](engine::Rgba8 p, unsigned rgb) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    return d(p.r, (rgb >> 16) & 0xff) <= 12 && d(p.g, (rgb >> 8) & 0xff) <= 12 && d(p.b, rgb & 0xff) <= 12;
  };
  const qb::BrickBase* hpBrick = nullptr;
  for (auto* b : board().Bricks()[0])
    if (b->BrickType == qb::BrickType::Brick01G) hpBrick = b;
  ASSERT_NE(hpBrick, nullptr);
  const engine::Vec3 at = hpBrick->transform().position();
  EXPECT_TRUE(near(pixel({at.x + 0.3f, at.y + 0.2f, 0}), 0x3a86ff));         // the brick's face
  EXPECT_FALSE(near(pixel({at.x + 0.45f, at.y + 0.2f, 0}), 0x3a86ff));       // the gap beside it
  EXPECT_TRUE(near(pixel({-L::FIELD_HALF_WIDTH - 0.15f, 0, 0}), 0x5c677d));  // the left wall
  EXPECT_TRUE(near(pixel({0, L::BOTTOM_LINE_Y - 0.03f, 0}), 0x4cc9f0));      // the bottom glow
  EXPECT_TRUE(near(pixel(ball->transform().position()), 0xef476f));          // the ball's own colour
}

}  // namespace
