// The kit's layout rules, drawn through the real scene renderer onto a renderer that measures every
// character as half its font size wide (FakeRenderer).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/Buttons.h"
#include "ui/Tabs.h"

namespace {

using engine::RectF;
using ui_test::DrawCall;

constexpr float kScreenCentreX = 540;
// Centred on x = 540, the face runs from 240 to 840; with the inset taken off, icon and caption
// have 270 to 810, a room of 540.
constexpr engine::Vec2 kButtonSize{600, 150};
constexpr float kInset = 30;  // the room an icon button keeps from each end of its face

class WidgetKitTest : public ui_test::UiTest {
 protected:
  struct Drawn {
    RectF icon;
    // Stays empty when no text was drawn, which is how the checks tell a lone icon from an icon
    // with a caption.
    std::optional<RectF> text;  // left, top, width (measured), height
    float textSize = 0;
  };
  engine::Button* MakeIconButton(const std::string& caption) {
    return qb::ui::IconButton("Button", MakeCanvas(), qb::ui::Face::Blue, {{0, 0}, kButtonSize},
                              qb::ui::art::Icon("Home"), caption, 54);
  }
  /// One frame, as a screenshot draws it: what the icon and the caption look like.
  Drawn Draw() {
    scene_.RenderFrame(renderer);
    Drawn d;
    // A later matching call overwrites an earlier one, so the result is the last icon and the last
    // text drawn.
    for (const DrawCall& c : renderer.calls) {
      if (c.kind == DrawCall::Image && c.what == qb::ui::art::Icon("Home")) d.icon = c.rect;
      if (c.kind == DrawCall::Text) {
        const float width = renderer.MeasureText(c.what, c.size, false).width;
        d.text = RectF{c.at.x, c.at.y, width, c.size};
        d.textSize = c.size;
      }
    }
    return d;
  }
  engine::SceneRenderer scene_;

  // Has to return void because ASSERT_GT leaves the function with a plain return; that ends only
  // this check, and the calling test goes on. Positions get half a pixel of tolerance for
  // rounding.
  static void ExpectOneCentredGroup(const Drawn& d, float gap) {
    const float faceLeft = kScreenCentreX - kButtonSize.x / 2, faceRight = kScreenCentreX + kButtonSize.x / 2;
    ASSERT_GT(d.icon.w, 0) << "the icon is drawn";
    EXPECT_GE(d.icon.x, faceLeft + kInset - 0.5f);
    if (!d.text) {
      EXPECT_NEAR(d.icon.x + d.icon.w / 2, kScreenCentreX, 0.5f) << "a lone icon sits in the middle";
      return;
    }
    const float iconRight = d.icon.x + d.icon.w, textRight = d.text->x + d.text->w;
    EXPECT_GE(d.text->x - iconRight, gap - 0.5f) << "the caption keeps its distance from the icon";
    EXPECT_LE(textRight, faceRight - kInset + 0.5f) << "the caption stays on the face";
    // The middle between the icon's left edge and the caption's right edge must be the screen's
    // centre; centring either part alone would fail here.
    EXPECT_NEAR((d.icon.x + textRight) / 2, kScreenCentreX, 0.5f) << "icon and caption are centred as one";
  }
};

TEST_F(WidgetKitTest, AnIconButtonCentresIconAndCaptionAsOneGroupThatNeverOverlaps) {
  struct Case {
    const char* caption;
    bool shrinks;  // too wide for the room at full size
  };
  // At size 54 a character is 27 wide. "Main Menu" needs 9 * 27 = 243 and fits beside the icon,
  // while the 31 characters of the long caption need 837, more than the whole room of 540, and
  // must shrink.
  const Case cases[] = {{"OK", false}, {"Main Menu", false}, {"Back to the boss stage list now", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Each case starts from an empty world, so the previous button is not drawn into this one's
    // frame; the renderer is registered again before the new button is built.
    engine::Engine::Reset();
    engine::UiSystem::Get().SetRenderer(&renderer);
    engine::Button* b = MakeIconButton(c.caption);
    const Drawn d = Draw();
    // The gap follows the button's height: 150 * 0.14 = 21.
    ExpectOneCentredGroup(d, kButtonSize.y * 0.14f);
    if (d.text) {
      // Checks both directions: the long caption must shrink, and the short ones must keep the
      // full 54.
      EXPECT_EQ(d.textSize < 54, c.shrinks);
    }
    EXPECT_NE(b->gameObject().FindChild("Label"), nullptr);
  }
}

TEST_F(WidgetKitTest, ACaptionChangedAfterTheFirstFrameIsMeasuredAgainBeforeTheNextOne) {
  engine::Button* b = MakeIconButton("No");
  ExpectOneCentredGroup(Draw(), kButtonSize.y * 0.14f);
  // A change of language: a longer word in the same button.
  b->gameObject().FindChild("Label")->GetComponent<engine::Label>()->SetText("Cancel");
  const Drawn d = Draw();
  ExpectOneCentredGroup(d, kButtonSize.y * 0.14f);
  // Six characters of 27 make 162, against 54 for "No"; a layout kept from the first frame would
  // leave the wider group off centre.
  EXPECT_NEAR(d.text->w, ui_test::FakeRenderer::CharWidth(54) * 6, 0.01f) << "at full size";
}

TEST_F(WidgetKitTest, TabsShowOneChoiceAndReportOnlyChanges) {
  std::vector<int> chosen;
  qb::ui::TabGroup* tabs = qb::ui::Tabs("Tabs", MakeCanvas(), {{0, 0}, {900, 120}}, {"Balls", "Items", "Specials"}, 44,
                                        [&](int i) { chosen.push_back(i); });
  auto face = [&](int i) {
    // Resolves the tab's handle on every call, so the sprite is read from the live object each
    // time.
    return engine::Engine::Get().Resolve(tabs->tabs[static_cast<std::size_t>(i)])->GetComponent<engine::Picture>();
  };
  EXPECT_EQ(tabs->selected(), 0);
  EXPECT_EQ(face(0)->sprite(), qb::ui::art::TabOn);
  ASSERT_TRUE(face(2)->gameObject().GetComponent<engine::Button>()->Click());
  tabs->Select(2);  // already chosen
  tabs->Select(7);  // no such tab
  // One entry covers three rules: the tab selected at the start is not reported, choosing the same
  // tab again is not reported, and an index outside the tabs changes nothing.
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_EQ(face(0)->sprite(), qb::ui::art::TabOff);
  EXPECT_EQ(face(2)->sprite(), qb::ui::art::TabOn);
}

TEST_F(WidgetKitTest, AListStacksItsRowsFromTheTopAndGrowsToHoldThem) {
  qb::ui::ListView* list = qb::ui::List("List", MakeCanvas(), {{0, 0}, {800, 400}}, 120, 10);
  std::vector<engine::GameObject*> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(list->AddRow("Row"));
  auto top = [](engine::GameObject* o) { return engine::RectTransform::Of(*o).anchoredPosition().y; };
  EXPECT_FLOAT_EQ(top(rows[0]), 0);
  // Rows are 120 high with 10 between them, so each starts 130 below the one before; y falls
  // downwards, which puts the fifth at -520.
  EXPECT_FLOAT_EQ(top(rows[4]), -4 * 130.0f);
  auto* content = engine::Engine::Get().Resolve(list->content);
  // Four steps of 130 plus the last row make 640, with no spacing after the last row; this is
  // taller than the 400 of the list itself.
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(*content).sizeDelta().y, 4 * 130.0f + 120);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(*rows[1]).rect().w, 800);
}

}  // namespace
