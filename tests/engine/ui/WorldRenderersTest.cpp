/*
 * Draws small scenes with the scene renderer and checks the draw calls that reach a recording
 * renderer. A test builds objects in world units, lets time run where an effect needs it, then
 * calls Render and compares pixels, points or colours. The renderer belongs to the fixture and its
 * list holds just the last frame, so a second Render replaces the first result instead of adding
 * to it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/platform/Random.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TrailRenderer.h"

using namespace engine;
using ui_test::DrawCall;

namespace {

// Camera at the origin with half-height 8: 120 pixels per world unit, world (0,0) at screen (540,960).
class WorldDraw : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Random().Seed(7);
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetOrthographicSize(8);
  }
  // Returns a copy, so a test can keep one frame's calls while it changes the scene for the next.
  std::vector<DrawCall> Render() {
    scene.RenderFrame(renderer);
    return renderer.calls;
  }
  SceneRenderer scene;
};

TEST_F(WorldDraw, SpritesGoThroughTheCamera) {
  auto* go = GameObject::Create("Brick");
  go->transform().SetPosition({1, -2, 0});
  auto* s = go->AddComponent<SpriteRenderer>("Textures/Bricks/Brick", Vec2{2, 1});
  s->color = {1, 1, 1, 0.5f};
  auto calls = Render();
  ASSERT_EQ(calls.size(), 1u);
  // centre at screen (660, 720) bottom-left = (660, 1200) top-left; 240 × 120 pixels
  EXPECT_EQ(calls[0].rect, (RectF{540, 1140, 240, 120}));
  EXPECT_EQ(calls[0].color.a, 0.5f);

  s->flipX = true;
  go->transform().SetRotation(90);
  calls = Render();
  EXPECT_TRUE(calls[0].style.flipX);
  // World angles turn counterclockwise with y up; the screen's y runs down, so 90 arrives as -90.
  EXPECT_EQ(calls[0].style.rotation, -90);

  go->transform().SetPosition({100, 0, 0});  // far off screen: not sent to the renderer at all
  EXPECT_TRUE(Render().empty());
}

TEST_F(WorldDraw, LineRendererDrawsItsPointsOnScreen) {
  auto* go = GameObject::Create("Guide");
  auto* line = go->AddComponent<LineRenderer>();
  line->width = 0.1f;
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {1, 4, 0});
  line->SetPosition(5, {9, 9, 0});  // out of range: ignored
  auto calls = Render();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, DrawCall::Polyline);
  // World (1, 4) lands at 540 + 1 × 120 = 660 and 960 - 4 × 120 = 480, since screen y grows
  // downwards.
  EXPECT_EQ(calls[0].points, (std::vector<Vec2>{{540, 960}, {660, 480}}));
  // Width is in world units too: 0.1 × 120 = 12 pixels.
  EXPECT_FLOAT_EQ(calls[0].size, 12);

  line->useWorldSpace = false;  // local points follow the object
  go->transform().SetPosition({1, 0, 0});
  calls = Render();
  EXPECT_EQ(calls[0].points[0], Vec2(660, 960));
  // A single point makes no segment, so no call is sent.
  line->SetPositionCount(1);
  EXPECT_TRUE(Render().empty());
}

TEST_F(WorldDraw, TrailFollowsFadesAndClears) {
  auto* go = GameObject::Create("Ball");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  for (int i = 0; i < 4; ++i) {
    go->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
    Idle();
  }
  EXPECT_EQ(trail->positionCount(), 4);
  auto quads = renderer.Of(DrawCall::Quad);
  Render();
  quads = renderer.Of(DrawCall::Quad);
  // Four points make three segments, with one quad for each.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_GT(quads.front().color.a, quads.back().color.a);  // newest is the most opaque

  Idle(10);  // standing still: old points expire
  EXPECT_LE(trail->positionCount(), 1);
  trail->emitting = false;
  go->transform().SetPosition({3, 0, 0});
  Idle();
  trail->Clear();
  EXPECT_TRUE(Render().empty());
}

TEST_F(WorldDraw, ParticleBurstPlaysOutAndReusesItsArray) {
  auto* go = GameObject::Create("Spark");
  auto* burst = go->AddComponent<ParticleBurst>(16);
  burst->settings.count = 10;
  burst->settings.lifetime = {0.1f, 0.2f};
  burst->settings.gravity = 20;
  EXPECT_FALSE(burst->isPlaying());
  burst->Play();
  burst->Play();  // 20 wanted, 16 slots: the oldest are replaced
  EXPECT_EQ(burst->aliveCount(), 16);
  EXPECT_EQ(Render().size(), 16u);
  EXPECT_TRUE(RunUntil([&] { return !burst->isPlaying(); }, 20));
  EXPECT_TRUE(Render().empty());
  // The duration is the upper end of the lifetime range, the longest a particle can live.
  EXPECT_FLOAT_EQ(burst->duration(), 0.2f);

  // All sixteen have died by now, so the count below comes from one new burst of 10.
  burst->settings.playOnEnable = true;  // pooled effects replay when taken out again
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(burst->aliveCount(), 10);
}

}  // namespace
