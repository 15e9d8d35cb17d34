#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// Three pages of 600 in a 600×400 viewport centred on the screen (x 240..840); a button in the middle
// of page 0.
class PagedScroll : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto* canvas = MakeCanvas();
    auto* viewport = MakeRect("Pages", canvas, {0, 0}, {600, 400});
    scroll = viewport->AddComponent<ScrollView>();
    scroll->pageSize = 600;
    auto* content = GameObject::Create("Content", viewport);
    RectTransform::Of(*content).Place({0, 0.5f}, {0, 0}, {1800, 400}, {0, 0.5f});
    scroll->SetContent(&RectTransform::Of(*content));
    auto* b = MakeRect("Buy", content, {300, 0}, {200, 100}, {0, 0.5f});
    b->AddComponent<Picture>();
    b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    scroll->onPageChanged.AddListener([this](int p) { pages.push_back(p); });
  }
  // A drag from the centre in equal steps of one frame each.
  void Drag(float dx, int steps) {
    Vec2 p{540, 960};
    Down(p);
    for (int i = 0; i < steps; ++i) {
      p.x += dx / static_cast<float>(steps);
      MoveTo(p);
    }
    Up(p);
  }
  void Settle() { Idle(15); }

  ScrollView* scroll = nullptr;
  std::vector<int> pages;
  int clicks = 0;
};

TEST_F(PagedScroll, ReleaseSnapsToNearestOrNextPage) {
  const struct {
    const char* what;
    float dx;
    int steps;
    int wantPage;
  } cases[] = {
      {"short slow drag springs back", -30, 6, 0},
      {"a third of a page goes on", -200, 40, 1},
      {"past half goes to the nearest", -420, 80, 2},
      {"beyond the last page stays", -300, 60, 2},
      {"short fast flick back", 80, 2, 1},
      {"slow drag back a little stays", 40, 16, 1},
  };
  std::vector<int> wantPages;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(c.dx, c.steps);
    EXPECT_TRUE(scroll->isAnimating() || scroll->scrollOffset() == 600.0f * c.wantPage);
    Settle();
    EXPECT_EQ(scroll->currentPage(), c.wantPage);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 600.0f * c.wantPage);
    if (wantPages.empty() ? c.wantPage != 0 : wantPages.back() != c.wantPage) wantPages.push_back(c.wantPage);
  }
  EXPECT_EQ(pages, wantPages);  // reported once per change, never for a spring back
  EXPECT_EQ(clicks, 0);         // every press began on the button, but each became a drag
}

TEST_F(PagedScroll, TapOnAButtonInsideStillClicks) {
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  Down({540, 960});  // a wobble under the drag threshold is still a tap
  MoveTo({545, 962});
  Up({545, 962});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PagedScroll, SetPageAnimatesOnUnscaledTimeAndReports) {
  Time::SetTimeScale(0);  // a paused game: the shop still pages
  scroll->SetPage(2);
  EXPECT_EQ(pages, (std::vector<int>{2}));
  Idle(5);  // 0.1 s of 0.2
  const float mid = scroll->scrollOffset();
  EXPECT_GT(mid, 600);
  EXPECT_LT(mid, 1200);
  Idle(6);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 1200);
  EXPECT_FALSE(scroll->isAnimating());

  scroll->SetPage(0, false);
  EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0);
  scroll->SetPage(-4, false);  // clamped, no change, no report
  scroll->SetPage(99, false);
  EXPECT_EQ(pages, (std::vector<int>{2, 0, 2}));
  EXPECT_EQ(scroll->pages(), 3);
}

class FreeScroll : public ui_test::UiTest {};

TEST_F(FreeScroll, LimitsComeFromContentAndViewportAndFlingsSlowDown) {
  auto* vp = MakeRect("List", MakeCanvas(), {0, 0}, {300, 500});
  auto* sv = vp->AddComponent<ScrollView>();
  sv->axis = ScrollView::Axis::Vertical;
  auto* content = GameObject::Create("Content", vp);
  RectTransform::Of(*content).Place({0.5f, 1}, {0, 0}, {300, 1250}, {0.5f, 1});
  sv->SetContent(&RectTransform::Of(*content));
  EXPECT_FLOAT_EQ(sv->scrollLimit(), 750);
  sv->SetScrollOffset(5000);
  EXPECT_FLOAT_EQ(sv->scrollOffset(), 750);
  EXPECT_FLOAT_EQ(RectTransform::Of(*content).anchoredPosition().y, 750);  // content moved up

  // A fling downwards keeps moving after the release, slows down, and stops at the start.
  sv->SetScrollOffset(700);
  Down({540, 900});
  MoveTo({540, 880});
  MoveTo({540, 840});
  Up({540, 800});  // dragged the content down by 100
  // Dragged to 600; the fling already carries it on in the frame of the release.
  const float released = sv->scrollOffset();
  EXPECT_LE(released, 600);
  EXPECT_GT(released, 500);
  Idle(3);
  EXPECT_LT(sv->scrollOffset(), released - 20);
  Idle(300);
  EXPECT_GE(sv->scrollOffset(), 0);
  const float rest = sv->scrollOffset();
  Idle(5);
  EXPECT_FLOAT_EQ(sv->scrollOffset(), rest);
}

TEST_F(FreeScroll, TheWheelScrollsTheViewUnderThePointerUnlessSomethingCoversIt) {
  auto* canvas = MakeCanvas();
  auto* vp = MakeRect("List", canvas, {0, 0}, {300, 500});  // x 390..690, y 710..1210
  auto* sv = vp->AddComponent<ScrollView>();
  sv->axis = ScrollView::Axis::Vertical;
  auto* content = GameObject::Create("Content", vp);
  RectTransform::Of(*content).Place({0.5f, 1}, {0, 0}, {300, 1250}, {0.5f, 1});
  sv->SetContent(&RectTransform::Of(*content));
  auto wheel = [](Vec2 at, float steps) {
    Input::Global().BeginFrame();
    Input::Global().InjectMouseMove(at);
    Input::Global().InjectWheel(steps);
    engine::Engine::Get().RunFrame(0.02);
  };
  const struct {
    const char* what;
    Vec2 at;
    float steps;
    float offset;
  } cases[] = {{"towards the user moves on", {540, 960}, -2, 240},
               {"away moves back", {540, 960}, 1, 120},
               {"outside the view nothing", {100, 960}, -3, 120},
               {"not past the end", {540, 960}, -20, 750},
               {"nor before the start", {540, 960}, 20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wheel(c.at, c.steps);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), c.offset);
  }
  // A window over the list takes the wheel's turn.
  auto* cover = MakeRect("Cover", canvas, {0, 0}, {400, 600});
  cover->AddComponent<Picture>();
  wheel({540, 960}, -2);
  EXPECT_FLOAT_EQ(sv->scrollOffset(), 0);
}

TEST_F(PagedScroll, TheWheelTurnsAPageANotch) {
  auto wheel = [](float steps) {
    Input::Global().BeginFrame();
    Input::Global().InjectMouseMove({540, 960});
    Input::Global().InjectWheel(steps);
    engine::Engine::Get().RunFrame(0.02);
  };
  wheel(-1);
  Settle();
  EXPECT_EQ(scroll->currentPage(), 1);
  wheel(1);
  Settle();
  EXPECT_EQ(scroll->currentPage(), 0);
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));
}

}  // namespace
