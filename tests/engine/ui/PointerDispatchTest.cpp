#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerHandler.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class HookRecorder : public Component, public PointerHandler {
 public:
  void OnMouseDown() override { Log("Down"); }
  void OnMouseDrag() override { Log("Drag"); }
  void OnMouseUp() override { Log("Up"); }
  void OnMouseEnter() override { Log("Enter"); }
  void OnMouseExit() override { Log("Exit"); }

 private:
  void Log(const char* what) { g_events.push_back(gameObject().name() + "." + what); }
};

// Colliders as world boxes; the query answers the last one added that contains the point.
class ColliderHooks : public ui_test::UiTest {
 protected:
  struct Box {
    GameObject* object;
    Vec2 centre, half;
  };
  void SetUp() override {
    UiTest::SetUp();
    g_events.clear();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->FitOrthographicSizeToScreen();
    PointerDispatcher::Get().SetColliderQuery([this](Vec2 w) -> GameObject* {
      for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (std::abs(w.x - it->centre.x) <= it->half.x && std::abs(w.y - it->centre.y) <= it->half.y) return it->object;
      return nullptr;
    });
    area = AddBox("Area", {0, 0}, {3, 5});
    border = AddBox("Border", {0, 6}, {5, 1});
  }
  GameObject* AddBox(const std::string& name, Vec2 centre, Vec2 half) {
    auto* go = GameObject::Create(name);
    go->AddComponent<HookRecorder>();
    boxes.push_back({go, centre, half});
    return go;
  }
  Vec2 W(float x, float y) const { return camera->WorldToScreenPoint({x, y, 0}).xy(); }
  std::vector<std::string> Take() { return std::exchange(g_events, {}); }

  Camera* camera = nullptr;
  std::vector<Box> boxes;
  GameObject* area = nullptr;
  GameObject* border = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(ColliderHooks, DownDragEveryFrameUpWhereItBeganAndEnterExit) {
  Down(W(0, 0));
  EXPECT_EQ(Take(), (Events{"Area.Down", "Area.Enter"}));
  MoveTo(W(1, 1));
  Idle(2);  // held still: a drag every frame all the same
  EXPECT_EQ(Take(), (Events{"Area.Drag", "Area.Drag", "Area.Drag"}));
  MoveTo(W(0, 6));  // slides onto the border
  EXPECT_EQ(Take(), (Events{"Area.Drag", "Area.Exit", "Border.Enter"}));
  Up(W(0, 6));
  EXPECT_EQ(Take(), (Events{"Area.Up"}));  // to the collider the press began on
  Idle(2);
  EXPECT_TRUE(Take().empty());
  Down(W(4, -8));  // empty world: only the exit
  Up(W(4, -8));
  EXPECT_EQ(Take(), (Events{"Border.Exit"}));
}

TEST_F(ColliderHooks, UiInFrontTakesThePressAndHidesTheCollider) {
  auto* canvas = MakeCanvas();
  auto* pause = MakeRect("Pause", canvas, {0, 0}, {200, 200});  // over the middle of the area
  pause->AddComponent<Picture>();
  int clicks = 0;
  pause->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  Down(W(0, 0));
  MoveTo(W(0, -3));  // off the button, onto the bare area: still the UI's press
  Up(W(0, -3));
  EXPECT_EQ(Take(), (Events{"Area.Enter"}));
  EXPECT_EQ(clicks, 0);

  Down(W(0, -3));
  MoveTo(W(0, 0));  // the button now covers the area: exit, but the press keeps dragging
  EXPECT_EQ(Take(), (Events{"Area.Down", "Area.Drag", "Area.Exit"}));
  Up(W(0, 0));
  EXPECT_EQ(Take(), (Events{"Area.Up"}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ColliderHooks, DisabledHandlersAndInactiveObjectsGetNothing) {
  area->GetComponent<HookRecorder>()->SetEnabled(false);
  Tap(W(0, 0));
  border->SetActive(false);
  Tap(W(0, 6));
  EXPECT_TRUE(Take().empty());
  area->GetComponent<HookRecorder>()->SetEnabled(true);
  Down(W(0, 0));
  Input::Global().BeginFrame();
  Input::Global().CancelAllTouches();  // the app went to the background
  eng().RunFrame(0.02);
  EXPECT_EQ(Take(), (Events{"Area.Down", "Area.Enter", "Area.Up"}));  // a cancel still ends the press
  EXPECT_FALSE(PointerDispatcher::Get().isPressing());
}

}  // namespace
