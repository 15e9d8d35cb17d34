// The keyboard focus: arrows walk the buttons a finger could press, Enter presses the focused one, a
// window's backdrop keeps the screen under it out of reach, and the mouse, a text field or the play field
// take the keys back.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

class FocusTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // Two buttons side by side near the top (the left one nearer the middle), a wide one below them and a
    // small one far down at the left.
    left = MakeButton("Left", canvas, {-200, 400}, {300, 150});
    right = MakeButton("Right", canvas, {250, 400}, {300, 150});
    wide = MakeButton("Wide", canvas, {0, 0}, {800, 150});
    corner = MakeButton("Corner", canvas, {-400, -700}, {150, 150});
    nav = &FocusNavigator::Get();
  }
  void TearDown() override {
    FocusNavigator::SetDefaultRingPainter({});
    UiTest::TearDown();
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    auto* go = MakeRect(name, parent, pos, size, anchor);
    go->AddComponent<Picture>();
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([this, name] { clicks += name + " "; });
    return b;
  }
  void Press(Key key) {
    Input::Global().BeginFrame();
    Input::Global().InjectKeyDown(key);
    eng().RunFrame(0.02);
    Input::Global().BeginFrame();
    Input::Global().InjectKeyUp(key);
    eng().RunFrame(0.02);
  }
  std::string Focused() const { return nav->focused() ? nav->focused()->gameObject().name() : "none"; }

  GameObject* canvas = nullptr;
  Button *left = nullptr, *right = nullptr, *wide = nullptr, *corner = nullptr;
  FocusNavigator* nav = nullptr;
  std::string clicks;
};

TEST_F(FocusTest, ArrowsWalkByDirectionAndEnterPresses) {
  EXPECT_FALSE(nav->ringVisible());
  Press(Key::Down);  // the first arrow only shows the ring, on the button nearest the centre
  EXPECT_TRUE(nav->ringVisible());
  EXPECT_EQ(Focused(), "Wide");
  const struct {
    Key key;
    const char* to;
  } walk[] = {{Key::Up, "Left"},   {Key::Right, "Right"}, {Key::Right, "Right"},  // the edge: it stays
              {Key::Down, "Wide"}, {Key::Down, "Corner"}, {Key::Up, "Wide"},
              {Key::Left, "Wide"},  // the corner lies more below than to the left
              {Key::Up, "Left"}};
  for (const auto& w : walk) {
    Press(w.key);
    EXPECT_EQ(Focused(), w.to) << static_cast<int>(w.key);
  }
  Press(Key::Enter);
  EXPECT_EQ(clicks, "Left ");

  // A button that cannot be pressed is passed over.
  right->SetInteractable(false);
  Press(Key::Right);
  EXPECT_EQ(Focused(), "Left");
  Press(Key::Enter);
  EXPECT_EQ(clicks, "Left Left ");
}

TEST_F(FocusTest, AWindowKeepsTheScreenUnderItOutOfReach) {
  Press(Key::Up);
  ASSERT_EQ(Focused(), "Wide");
  // A window over everything: a backdrop across the screen and one button on it.
  auto* window = MakeCanvas("Window", 10);
  auto* backdrop = MakeRect("Backdrop", window, {0, 0}, {1080, 1920});
  backdrop->AddComponent<Picture>();
  Button* ok = MakeButton("OK", backdrop, {0, -500}, {300, 120});
  Idle();
  EXPECT_FALSE(nav->ringVisible()) << "the focused button went under the window";
  Press(Key::Enter);  // shows the ring in the window, presses nothing
  EXPECT_EQ(Focused(), "OK");
  EXPECT_EQ(clicks, "");
  for (Key k : {Key::Up, Key::Left, Key::Right, Key::Down}) {
    Press(k);
    EXPECT_EQ(Focused(), "OK");
  }
  Press(Key::Enter);
  EXPECT_EQ(clicks, "OK ");

  GameObject::Destroy(window);
  Idle();
  EXPECT_EQ(nav->focused(), nullptr);
  Press(Key::Left);
  EXPECT_EQ(Focused(), "Wide");
  (void)ok;
}

TEST_F(FocusTest, TheMouseATextFieldAndTheRunTakeTheKeysBack) {
  Press(Key::Down);
  ASSERT_TRUE(nav->ringVisible());
  Input::Global().InjectMouseMove({10, 10});
  Idle();
  EXPECT_FALSE(nav->ringVisible());
  Press(Key::Up);  // back where it was
  EXPECT_EQ(Focused(), "Wide");
  EXPECT_TRUE(nav->ringVisible());

  Input::Global().SetTextInputWanted(true);
  Press(Key::Up);
  Press(Key::Enter);
  EXPECT_EQ(Focused(), "Wide");
  EXPECT_EQ(clicks, "");
  Input::Global().SetTextInputWanted(false);

  // The play field reads the arrows itself: each frame it claims them, the ring stands aside.
  class Claimer : public Component {
   public:
    void Update() override { FocusNavigator::Get().ClaimKeys(); }
  };
  auto* field = GameObject::Create("Field");
  field->AddComponent<Claimer>();
  Press(Key::Up);
  Press(Key::Enter);
  EXPECT_FALSE(nav->ringVisible());
  EXPECT_EQ(Focused(), "Wide");
  EXPECT_EQ(clicks, "");
  GameObject::Destroy(field);
}

TEST_F(FocusTest, TheRingIsPaintedAroundTheButtonInRendererCoordinates) {
  std::vector<RectF> painted;
  FocusNavigator::SetDefaultRingPainter([&](Renderer&, const RectF& r, double) { painted.push_back(r); });
  nav->DrawRing(renderer, 1920);
  EXPECT_TRUE(painted.empty());
  nav->Focus(corner);
  nav->DrawRing(renderer, 1920);
  ASSERT_EQ(painted.size(), 1u);
  // Centred 400 px left of and 700 px below the screen's centre, 150 px square; top-left origin.
  EXPECT_EQ(painted[0], (RectF{540 - 400 - 75, 960 + 700 - 75, 150, 150}));
}

// Six rows of 150 in a list 400 high (two and a bit show), and a button under the list.
TEST_F(FocusTest, ArrowsScrollAListOnBeforeLeavingIt) {
  GameObject::Destroy(canvas);
  auto* screen = MakeCanvas("Screen");
  auto* viewport = MakeRect("List", screen, {0, 200}, {600, 400});
  auto* list = viewport->AddComponent<ScrollView>();
  list->axis = ScrollView::Axis::Vertical;
  auto* content = GameObject::Create("Content", viewport);
  RectTransform::Of(*content).Place({0.5f, 1}, {0, 0}, {600, 900}, {0.5f, 1});
  list->SetContent(&RectTransform::Of(*content));
  for (int i = 0; i < 6; ++i)
    MakeButton("Row" + std::to_string(i), content, {0, -75.0f - 150.0f * static_cast<float>(i)}, {560, 140}, {0.5f, 1});
  MakeButton("Below", screen, {0, -200}, {300, 120});
  Idle();

  Press(Key::Up);  // shows the ring, on the row nearest the centre
  ASSERT_EQ(Focused(), "Row2");
  Press(Key::Up);
  Press(Key::Up);
  ASSERT_EQ(Focused(), "Row0");
  Press(Key::Up);  // the top of the list and of the screen
  EXPECT_EQ(Focused(), "Row0");
  for (int i = 1; i < 6; ++i) {
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Row" + std::to_string(i));
  }
  EXPECT_NEAR(list->scrollOffset(), 895.0f - 400.0f, 0.01f);  // the last row shows whole, at the bottom
  Press(Key::Down);
  EXPECT_EQ(Focused(), "Below");
  Press(Key::Up);
  EXPECT_EQ(Focused(), "Row5");
  Press(Key::Up);
  Press(Key::Up);
  Press(Key::Up);
  EXPECT_EQ(Focused(), "Row2");
  EXPECT_LT(list->scrollOffset(), list->scrollLimit());
}

}  // namespace
