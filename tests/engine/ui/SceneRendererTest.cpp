/*
 * Renders small scenes into a recording renderer and checks the calls that come out: their order,
 * the clip around a scroll view, how often text is measured and the logical size. The fixture
 * supplies a tagged main camera for the world sprites, and its helpers use one string as both
 * object name and image path. Tests build their objects first and then call Render, which draws
 * one frame.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;
using ui_test::DrawCall;

namespace {

class SceneDraw : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->FitOrthographicSizeToScreen();
  }
  SpriteRenderer* Sprite(const std::string& path, int order, GameObject* parent = nullptr) {
    auto* s = GameObject::Create(path, parent)->AddComponent<SpriteRenderer>(path);
    s->sortingOrder = order;
    return s;
  }
  Picture* Pic(const std::string& path, GameObject* parent, Vec2 pos = {}, Vec2 size = {100, 100}) {
    return MakeRect(path, parent, pos, size)->AddComponent<Picture>(path);
  }
  void Render() { scene.RenderFrame(renderer); }
  SceneRenderer scene;
};

TEST_F(SceneDraw, WorldBySortingOrderThenHierarchyThenCanvasesBySortingOrder) {
  // The popup is made before the hud yet must be drawn after it, so creation order cannot pass for
  // sorting order.
  auto* popup = MakeCanvas("Popup", 5);
  Pic("popup.bg", popup);
  auto* hud = MakeCanvas("Hud", 0);
  auto* panel = Pic("hud.panel", hud);
  Pic("hud.icon", &panel->gameObject());
  // An inactive object and, on the next line, a disabled component must both drop out of the
  // drawing.
  Pic("hud.hidden", hud)->gameObject().SetActive(false);
  Pic("hud.off", hud)->SetEnabled(false);
  Pic("hud.last", hud);

  Sprite("bg", -10);
  auto* brick = Sprite("brick", 0);
  Sprite("brick.child", 0, &brick->gameObject());
  Sprite("ball", 2);
  Sprite("brick2", 0);
  // Order 9 would put it last among the sprites if the disabled flag were ignored.
  Sprite("hidden", 9)->SetEnabled(false);

  auto* worldCanvasObj = GameObject::Create("Numbers", &brick->gameObject());
  auto* wc = worldCanvasObj->AddComponent<Canvas>();
  wc->renderMode = Canvas::RenderMode::WorldSpace;
  // A world-space canvas sorts among the sprites: 1 falls between brick2 at 0 and ball at 2,
  // although its object is a child of brick.
  wc->sortingOrder = 1;
  RectTransform::Of(*worldCanvasObj).SetSizeDelta({100, 100});
  // Scales the 100-unit canvas down to one world unit.
  worldCanvasObj->transform().SetLocalScale({0.01f, 0.01f, 1});
  Pic("number.bg", worldCanvasObj);

  Render();
  EXPECT_EQ(renderer.Order(), (std::vector<std::string>{"bg", "brick", "brick.child", "brick2", "number.bg", "ball",
                                                        "hud.panel", "hud.icon", "hud.last", "popup.bg"}));
}

TEST_F(SceneDraw, LabelLayoutIsMeasuredOnceWhileNothingChanges) {
  auto* canvas = MakeCanvas();
  auto* label = MakeRect("Score", canvas, {0, 0}, {400, 100})->AddComponent<Label>("Score 120", 40);
  Render();
  // The baseline after the first layout; two more frames must not add to it.
  const int first = renderer.measureCalls;
  EXPECT_GT(first, 0);
  Render();
  Render();
  EXPECT_EQ(renderer.measureCalls, first);
  EXPECT_EQ(renderer.Of(DrawCall::Text).size(), 1u);
  label->SetText("Score 121");
  Render();
  EXPECT_GT(renderer.measureCalls, first);
  const int second = renderer.measureCalls;
  RectTransform::Of(label->gameObject()).SetSizeDelta({300, 100});  // a new rectangle: lay out again
  Render();
  EXPECT_GT(renderer.measureCalls, second);
}

TEST_F(SceneDraw, ScrollViewClipsItsContent) {
  auto* canvas = MakeCanvas();
  // The centre lies at x 540 and y 960 - 500 = 460, which gives x 390..690 and the y range used
  // below.
  auto* viewport = MakeRect("List", canvas, {0, -500}, {300, 200});
  viewport->AddComponent<ScrollView>()->axis = ScrollView::Axis::Vertical;
  Pic("row", viewport);
  Pic("after", canvas);
  Render();
  ASSERT_EQ(renderer.calls.size(), 4u);
  EXPECT_EQ(renderer.calls[0].kind, DrawCall::PushClip);
  // Screen bottom-left y 360..560 is renderer top-left y 1360..1560.
  EXPECT_EQ(renderer.calls[0].rect, (RectF{390, 1360, 300, 200}));
  EXPECT_EQ(renderer.calls[1].what, "row");
  // The clip has to end before the sibling is drawn, or the picture outside the list would be cut
  // by it.
  EXPECT_EQ(renderer.calls[2].kind, DrawCall::PopClip);
  EXPECT_EQ(renderer.calls[3].what, "after");
}

TEST_F(SceneDraw, LogicalSizeFollowsTheScreenAndTheRendererBecomesTheUiRenderer) {
  // Clears the renderer first, so the last check passes only if RenderFrame registers the one it
  // was given.
  UiSystem::Get().SetRenderer(nullptr);
  Screen::SetSize({540, 960});
  Render();
  EXPECT_EQ(renderer.Mapping().LogicalSize(), Vec2(540, 960));
  EXPECT_EQ(UiSystem::Get().renderer(), &renderer);
}

}  // namespace
