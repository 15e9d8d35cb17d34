/*
 * Checks which UI objects lie under a screen point and in what order they are reported, topmost
 * first. Each test builds overlapping pictures on one or more canvases, casts at chosen points and
 * compares the names of the hits as one string. Points have their origin at the bottom left, so an
 * object at {0, 0} on a canvas is centred on (540, 960).
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRaycast.h"

using namespace engine;

namespace {

class UiRaycast : public ui_test::UiTest {
 protected:
  GameObject* Pic(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    auto* go = MakeRect(name, parent, pos, size);
    go->AddComponent<Picture>();
    return go;
  }
  // Joins the names in hit order, so one comparison checks both which objects were hit and their
  // order; no hits give an empty string.
  static std::string Names(const std::vector<GameObject*>& hits) {
    std::string out;
    for (auto* h : hits) out += (out.empty() ? "" : ",") + h->name();
    return out;
  }
};

TEST_F(UiRaycast, ReturnsTopmostFirstAcrossCanvasesMasksAndGroups) {
  // The popup canvas comes first in the hierarchy but sorts above.
  auto* popup = MakeCanvas("PopupCanvas", 10);
  Pic("Popup", popup, {-50, 0}, {200, 100});

  auto* main = MakeCanvas("MainCanvas", 0);
  RectTransform::Of(*Pic("Background", main, {0, 0}, {0, 0})).Stretch();
  auto* b1 = Pic("B1", main, {0, 0}, {200, 100});
  b1->AddComponent<Button>();
  MakeRect("B1Text", b1, {0, 0}, {200, 100})->AddComponent<Label>("OK");  // labels do not catch touches
  // Around y = 960 the popup spans x 390..590, B1 440..640 and this cover 490..690. So x = 540
  // meets all three, 660 only the cover, and 460 the popup and B1.
  Pic("Cover", main, {50, 0}, {200, 100});
  Pic("Hidden", main, {0, 0}, {300, 300})->SetActive(false);
  Pic("NoTarget", main, {0, 0}, {300, 300})->GetComponent<Picture>()->raycastTarget = false;
  // This picture and the two before it contain (540, 960) as well; each is left out by a different
  // switch: inactive object, target flag, disabled component.
  Pic("Disabled", main, {0, 0}, {300, 300})->GetComponent<Picture>()->SetEnabled(false);
  Pic("Scaled", main, {-400, 600}, {50, 50})->transform().SetLocalScale({2, 2, 1});

  auto* viewport = MakeRect("Viewport", main, {0, -600}, {200, 200});  // screen y 260..460
  viewport->AddComponent<ScrollView>();
  Pic("ItemIn", viewport, {0, -80}, {100, 100});    // y 230..330, partly outside
  Pic("ItemOut", viewport, {0, -150}, {100, 100});  // y 160..260

  auto* ghost = MakeRect("Ghost", main, {0, 400}, {100, 100});
  // The group sits on the parent, yet it must also hide the child's picture, so (540, 1360)
  // reports only the background.
  ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Pic("GhostChild", ghost, {0, 0}, {100, 100});

  const struct {
    Vec2 screen;
    const char* want;
  } cases[] = {
      {{540, 960}, "Popup,Cover,B1,Background"},
      {{660, 960}, "Cover,Background"},
      {{460, 960}, "Popup,B1,Background"},
      {{540 - 440, 960 + 640}, "Scaled,Background"},  // 40 from the centre: inside only when scaled
      {{540, 300}, "ItemIn,Viewport,Background"},     // a scroll view catches drags on its whole rectangle
      {{540, 240}, "Background"},                     // on ItemIn and ItemOut, but outside the viewport
      {{540, 1360}, "Background"},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(RaycastUi(c.screen)), c.want) << c.screen.x << "," << c.screen.y;

  EXPECT_EQ(RaycastUiTop({540, 960})->name(), "Popup");
  popup->SetActive(false);
  EXPECT_EQ(RaycastUiTop({540, 960})->name(), "Cover");
  // The popup is still inactive, so disabling this canvas leaves nothing to hit, not even the
  // stretched background.
  main->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(IsPointerOverUi({540, 960}));
}

TEST_F(UiRaycast, NestedCanvasWithOverrideSortingIsItsOwnLayer) {
  auto* top = MakeCanvas("Top", 5);
  Pic("TopPic", top, {0, 0}, {100, 100});
  auto* main = MakeCanvas("Main", 0);
  auto* nested = MakeRect("Nested", main, {0, 0}, {100, 100});
  auto* nc = nested->AddComponent<Canvas>();
  Pic("NestedPic", nested, {0, 0}, {100, 100});
  Pic("After", main, {0, 0}, {100, 100});
  // Without the override the nested canvas keeps its place in the hierarchy, below its later
  // sibling.
  EXPECT_EQ(Names(RaycastUi({540, 960})), "TopPic,After,NestedPic");
  nc->overrideSorting = true;
  nc->sortingOrder = 9;
  EXPECT_EQ(Names(RaycastUi({540, 960})), "NestedPic,TopPic,After");
}

}  // namespace
