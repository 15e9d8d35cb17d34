#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace engine;

namespace {

class RectLayout : public ui_test::UiTest {};

struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
  Vec2 wantLocal;   // transform local position (pivot, relative to the parent's pivot)
  UiRect wantRect;  // relative to the pivot
};

// Parent: 400×200 centred on the canvas, so its local rectangle is (-200,-100)…(200,100).
TEST_F(RectLayout, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {0, 0, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {190, 90}, {-50, -50, 50, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}},
      {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 30}, {0, 100}, {-200, -30, 400, 30}},
      {"left pivot", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {5, 0}, {60, 20}, {5, 0}, {0, -10, 60, 20}},
      {"stretch, off-centre pivot", {0, 0}, {1, 1}, {0, 0}, {15, 5}, {-100, 0}, {-185, -95}, {0, 0, 300, 200}},
  };
  auto* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = GameObject::Create("Child", panel);
    RectTransform& rt = RectTransform::Of(*go);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.pos);
    EXPECT_EQ(rt.rect(), c.wantRect);
    EXPECT_EQ(go->transform().localPosition(), Vec3(c.wantLocal.x, c.wantLocal.y, 0));
    // On the 1080×1920 screen a canvas unit is a pixel and the panel sits at the screen centre.
    const UiRect screen = rt.ScreenBounds();
    EXPECT_FLOAT_EQ(screen.x, 540 + c.wantLocal.x + c.wantRect.x);
    EXPECT_FLOAT_EQ(screen.y, 960 + c.wantLocal.y + c.wantRect.y);
    GameObject::Destroy(go);
  }
}

TEST_F(RectLayout, StretchInsetsMatchOffsets) {
  auto* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  auto* go = GameObject::Create("Child", panel);
  RectTransform& rt = RectTransform::Of(*go);
  rt.Stretch(10, 20, 30, 40);  // left, bottom, right, top
  const UiRect r = rt.rect();
  EXPECT_EQ(r.size(), Vec2(360, 140));
  // Lower-left corner 10 right and 20 above the panel's, in the panel's space.
  EXPECT_EQ(go->transform().localPosition().xy() + r.min(), Vec2(-190, -80));
}

TEST_F(RectLayout, DirectTransformMovesAreKeptAndParentResizeKeepsAnchoredPosition) {
  auto* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  auto* child = GameObject::Create("Child", panel);
  RectTransform& rt = RectTransform::Of(*child);
  rt.Place({0.5f, 1}, {0, -20}, {50, 20});  // hangs 20 below the panel's top edge
  EXPECT_EQ(child->transform().localPosition().xy(), Vec2(0, 80));

  // A local move tween writes the transform; the next read takes it over.
  child->transform().SetLocalPosition({30, 70, 0});
  EXPECT_EQ(rt.anchoredPosition(), Vec2(30, -30));

  // The panel grows: the child stays 30 below the (new) top edge rather than at its old local y.
  RectTransform::Of(*panel).SetSizeDelta({400, 600});
  rt.rect();
  EXPECT_EQ(child->transform().localPosition().xy(), Vec2(30, 270));
  EXPECT_EQ(rt.anchoredPosition(), Vec2(30, -30));
}

TEST_F(RectLayout, ParentScaleAndCanvasScaleReachTheScreen) {
  Screen::SetSize({540, 960});  // half the reference: scale 0.5
  auto* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  panel->transform().SetLocalScale({2, 2, 1});
  auto* child = MakeRect("Child", panel, {50, 0}, {100, 100});
  const UiRect b = RectTransform::Of(*child).ScreenBounds();
  // centre: 270 + 50 × 2 × 0.5; size 100 × 2 × 0.5
  EXPECT_FLOAT_EQ(b.center().x, 320);
  EXPECT_FLOAT_EQ(b.center().y, 480);
  EXPECT_FLOAT_EQ(b.w, 100);
  // UI world positions are screen pixels.
  EXPECT_FLOAT_EQ(child->transform().position().x, 320);
}

TEST_F(RectLayout, CanvasScaleFollowsTheMatchedSide) {
  struct Case {
    Vec2 screen;
    float match;
    float want;
  } cases[] = {
      {{1080, 1920}, 0, 1},      {{1080, 1920}, 1, 1}, {{540, 960}, 0.5f, 0.5f},
      {{1080, 2160}, 1, 1.125f}, {{1080, 2160}, 0, 1}, {{1200, 1920}, 0.5f, 1.0540925f},
  };
  auto* go = MakeCanvas();
  auto* canvas = go->GetComponent<Canvas>();
  for (const Case& c : cases) {
    Screen::SetSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.want, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

}  // namespace
