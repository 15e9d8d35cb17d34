/*
 * Checks the orthographic camera: its size derived from the screen height, conversion between
 * world and screen points in both directions, and which camera counts as the main one. The
 * expected pixels rely on a screen of 1080 by 1920.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Camera.h"

using namespace engine;

namespace {

class CameraView : public ui_test::UiTest {};

TEST_F(CameraView, StartupRuleUsesIntegerDivisionOfTheScreenHeight) {
  // The size is height / 200 with the fraction dropped, so 1999 still gives 9 and 2000 gives 10.
  const struct { int height, want; } cases[] = {{1920, 9}, {1280, 6}, {1999, 9}, {2000, 10}, {960, 4}};
  for (const auto& c : cases) EXPECT_EQ(Camera::OrthographicSizeForScreenHeight(c.height), c.want) << c.height;

  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->FitOrthographicSizeToScreen();
  EXPECT_EQ(cam->orthographicSize(), 9);
  Screen::SetSize({720, 1280});
  cam->FitOrthographicSizeToScreen();
  EXPECT_EQ(cam->orthographicSize(), 6);
  cam->SetOrthographicSize(0);  // refused
  EXPECT_EQ(cam->orthographicSize(), 6);
}

TEST_F(CameraView, WorldAndScreenPointsRoundTrip) {
  auto* go = GameObject::Create("Cam");
  go->transform().SetPosition({1, 2, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(8);  // 1920 / 16 = 120 pixels per unit
  // Screen z is the distance from the camera, which stands at z = -10, so a point at z = 5 gives
  // 15. Its x is one unit to the right: 540 + 120 = 660. Half the width is 540 / 120 = 4.5 units,
  // which places the left edge.
  const struct {
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {{1, 2, 0}, {540, 960, 10}},      // the camera's position is the screen centre
      {{1, 10, 0}, {540, 1920, 10}},    // top edge
      {{1 - 4.5f, -6, 0}, {0, 0, 10}},  // bottom-left corner (origin of screen points)
      {{2, 3, 5}, {660, 1080, 15}},
  };
  for (const auto& c : cases) {
    const Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    EXPECT_NEAR(s.z, c.screen.z, 1e-5);
    const Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
  }
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraView, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = GameObject::Create("A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);
  auto* bObj = GameObject::Create("B");
  bObj->SetTag("MainCamera");
  auto* b = bObj->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  // Without an enabled tagged camera the choice falls back to an untagged one.
  EXPECT_EQ(Camera::main(), a);
  GameObject::Destroy(&a->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
