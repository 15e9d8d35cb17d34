#include <gtest/gtest.h>

#include <map>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneRenderer.h"

using namespace engine;
using ui_test::DrawCall;

namespace {

class UiDraw : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  std::vector<DrawCall> Render() {
    scene.RenderFrame(renderer);
    return renderer.calls;
  }
  GameObject* canvas = nullptr;
  SceneRenderer scene;
};

TEST_F(UiDraw, PicturesLandOnTheRendererFlippedToTopLeft) {
  auto* go = MakeRect("P", canvas, {0, 500}, {100, 50});  // centre at screen (540, 1460)
  auto* pic = go->AddComponent<Picture>("Textures/UI/Panel");
  auto calls = Render();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, DrawCall::Image);
  EXPECT_EQ(calls[0].rect, (RectF{490, 435, 100, 50}));
  EXPECT_EQ(calls[0].style.rotation, 0);

  go->transform().SetLocalRotation(30);  // counter-clockwise in the game = clockwise-negative on screen
  go->transform().SetLocalScale({-2, 1, 1});
  calls = Render();
  EXPECT_EQ(calls[0].style.rotation, -30);
  EXPECT_TRUE(calls[0].style.flipX);
  EXPECT_EQ(calls[0].rect, (RectF{440, 435, 200, 50}));

  go->transform().SetLocalRotation(0);
  go->transform().SetLocalScale({1, 1, 1});
  renderer.nativeSizes["Textures/UI/Wide"] = {200, 100};
  pic->SetSprite("Textures/UI/Wide");
  RectTransform::Of(*go).SetSizeDelta({100, 100});
  pic->preserveAspect = true;
  calls = Render();
  EXPECT_EQ(calls[0].rect, (RectF{490, 435, 100, 50}));  // 2:1 fitted into 100×100, centred

  pic->preserveAspect = false;
  pic->type = Picture::Type::Filled;
  pic->fillMethod = FillMethod::Radial360;
  pic->fillOrigin = FillOrigin::Top;
  pic->SetFillAmount(1.7f);
  EXPECT_EQ(pic->fillAmount(), 1);
  pic->SetFillAmount(0.25f);
  calls = Render();
  EXPECT_EQ(calls[0].kind, DrawCall::Filled);
  EXPECT_EQ(calls[0].fill.amount, 0.25f);
  EXPECT_EQ(calls[0].fill.method, FillMethod::Radial360);
  pic->SetFillAmount(0);
  EXPECT_TRUE(Render().empty());

  pic->type = Picture::Type::Sliced;
  pic->slicePixelsPerUnit = 2;
  calls = Render();
  EXPECT_EQ(calls[0].kind, DrawCall::Sliced);
  EXPECT_EQ(calls[0].size, 0.5f);  // border pixels shown at half a canvas unit each

  pic->SetSprite("");  // no sprite: a plain colour rectangle
  pic->SetColor({1, 0, 0, 1});
  calls = Render();
  EXPECT_EQ(calls[0].kind, DrawCall::Rect);
  EXPECT_EQ(calls[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(UiDraw, PlainColourFillIsCutToTheFilledPart) {
  auto* pic = MakeRect("Bar", canvas, {0, 0}, {200, 40})->AddComponent<Picture>();
  pic->type = Picture::Type::Filled;
  pic->SetFillAmount(0.5f);
  float area = 0;
  float maxX = 0;
  for (const DrawCall& c : Render()) {
    ASSERT_EQ(c.kind, DrawCall::Quad);
    const Vec2 a = c.points[0], b = c.points[1], d = c.points[2];
    area += 0.5f * std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
    for (const Vec2& p : c.points) maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(area, 100 * 40, 1e-2);
  EXPECT_NEAR(maxX, 540, 1e-3);  // the left half: 440..540
}

TEST_F(UiDraw, ColourIsTintedByButtonStateAndFadedByGroups) {
  auto* go = MakeRect("B", canvas, {0, 0}, {100, 100});
  auto* pic = go->AddComponent<Picture>("Textures/UI/Button");
  pic->SetColor({1, 1, 1, 0.8f});
  auto* button = go->AddComponent<Button>();
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  button->SetInteractable(false);
  const auto calls = Render();
  ASSERT_EQ(calls.size(), 1u);
  const Color want{0.78f, 0.78f, 0.78f, 0.8f * 0.5f * 0.5f};
  EXPECT_NEAR(calls[0].color.r, want.r, 1e-6);
  EXPECT_NEAR(calls[0].color.a, want.a, 1e-6);
  canvas->GetComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(Render().empty());
}

TEST_F(UiDraw, LabelsAlignWrapAndColourTheirRuns) {
  // FakeRenderer: a character is 0.5 × size wide, a line 1.2 × size tall.
  auto* go = MakeRect("L", canvas, {0, 0}, {200, 100});  // screen x 440..640, y 910..1010
  auto* label = go->AddComponent<Label>("ab", 20);
  label->SetAlignment(TextAnchor::MiddleCenter);
  auto calls = Render();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].what, "ab");
  EXPECT_FLOAT_EQ(calls[0].at.x, 440 + 90);
  EXPECT_FLOAT_EQ(calls[0].at.y, 910 + 38);  // renderer top of the 200×100 box is 910; (100 - 24) / 2

  label->SetAlignment(TextAnchor::UpperLeft);
  label->SetText("red <color=#ff0000>hot</color> words wrap here");
  label->SetColor({1, 1, 1, 0.5f});
  calls = Render();
  std::vector<std::string> texts;
  for (const auto& c : calls) texts.push_back(c.what);
  EXPECT_EQ(texts, (std::vector<std::string>{"red ", "hot", " words wrap", "here"}));
  EXPECT_EQ(calls[1].color, (Color{1, 0, 0, 0.5f}));  // the tag's colour, the label's alpha
  EXPECT_FLOAT_EQ(calls[3].at.y - calls[0].at.y, 24);

  // Best fit: a long line shrinks until it fits the box.
  label->SetText("aaaaaaaaaaaaaaaaaaaa");  // 20 characters
  label->SetWrap(false);
  label->SetBestFit(true, 5, 40);
  calls = Render();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].size, 20);  // 20 × 0.5 × 20 = 200 = the box width
  EXPECT_EQ(label->usedFontSize(), 20);
}

TEST_F(UiDraw, MinimumFontSizeRaisesSmallPrintAtOnceAndBestFitOnlyWhereItFits) {
  auto* go = MakeRect("L", canvas, {0, 0}, {200, 100});
  auto* small = go->AddComponent<Label>("ab <size=10>c</size>", 20);
  small->SetWrap(false);
  auto* crowded = MakeRect("F", canvas, {0, 300}, {200, 100})->AddComponent<Label>("aaaaaaaaaaaaaaaaaaaa", 40);
  crowded->SetWrap(false);
  crowded->SetBestFit(true, 5, 40);  // fits at 20 at most
  auto* roomy = MakeRect("R", canvas, {0, 600}, {200, 100})->AddComponent<Label>("xy", 40);
  roomy->SetBestFit(true, 5, 24);  // room for far more than its largest size
  MakeRect("G", canvas, {0, -300}, {200, 100})->AddComponent<Label>("big", 50);
  auto sizes = [&] {
    std::map<std::string, float> s;
    for (const auto& c : Render()) s[c.what] = c.size;
    return s;
  };
  const std::map<std::string, float> normal{
      {"ab ", 20}, {"c", 10}, {"aaaaaaaaaaaaaaaaaaaa", 20}, {"xy", 24}, {"big", 50}};
  EXPECT_EQ(sizes(), normal);

  // Already laid-out labels pick the minimum up on their next frame, <size> tags included; a fitted text
  // grows to it where it fits and keeps the size that fits where it does not.
  Label::SetMinimumFontSize(30);
  EXPECT_EQ(sizes(), (std::map<std::string, float>{
                         {"ab ", 30}, {"c", 30}, {"aaaaaaaaaaaaaaaaaaaa", 20}, {"xy", 30}, {"big", 50}}));
  EXPECT_EQ(small->usedFontSize(), 30);
  EXPECT_EQ(roomy->usedFontSize(), 30);

  Label::SetMinimumFontSize(0);
  EXPECT_EQ(sizes(), normal);
  Label::SetMinimumFontSize(-4);  // refused: no minimum
  EXPECT_EQ(Label::MinimumFontSize(), 0);
}

TEST_F(UiDraw, WithTheMinimumBestFitTakesTheLargestSizeThatFitsEvenWhereFittingIsUneven) {
  // "xy" fits its box at every size up to 40 but at 32, where the font measures it far too wide: a search
  // that halves the range would settle below 32; small print gets the largest size that fits.
  renderer.unevenSize = 32;
  auto* label = MakeRect("U", canvas, {0, 0}, {200, 100})->AddComponent<Label>("xy", 24);
  label->SetBestFit(true, 5, 24);
  Label::SetMinimumFontSize(36);
  Render();
  EXPECT_EQ(label->usedFontSize(), 36);
  renderer.unevenSize = 36;  // the minimum itself does not fit: the next size down that does
  label->SetText("yx");
  Render();
  EXPECT_EQ(label->usedFontSize(), 35);
  Label::SetMinimumFontSize(0);
}

TEST_F(UiDraw, SetNativeSizeTakesThePictureSize) {
  renderer.nativeSizes["Textures/Icons/Icon_Item_001"] = {128, 64};
  auto* pic = MakeRect("Icon", canvas, {0, 0}, {10, 10})->AddComponent<Picture>("Textures/Icons/Icon_Item_001");
  pic->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(pic->gameObject()).rect().size(), Vec2(128, 64));
  UiSystem::Get().SetRenderer(nullptr);
  pic->SetSprite("Textures/Icons/Other");
  pic->SetNativeSize();  // no renderer: logged, size kept
  EXPECT_EQ(RectTransform::Of(pic->gameObject()).rect().size(), Vec2(128, 64));
}

}  // namespace
