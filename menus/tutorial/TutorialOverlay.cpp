/*
 * Builds the tutorial overlay from a table of page texts and registers the builder as a template.
 * BuildTutorial lays out the root, the strip and the buttons, and calls BuildPage once for each
 * table entry. The controller is given the ids of the objects it later moves or changes, and the
 * buttons call back into it. All labels are bound to the single LocalTexts on the root, with the
 * English text as fallback. CreateTutorialOverlay makes sure the template is registered before it
 * asks for an instance.
 */
#include "menus/tutorial/TutorialOverlay.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "core/Constants.h"
#include "core/HighContrast.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "menus/tutorial/TutorialController.h"
#include "menus/tutorial/TutorialPage.h"
#include "ui/Buttons.h"
#include "ui/LocalTexts.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;

// Text keys and English fallbacks for one page. The members are plain pointers to string literals,
// which lets the whole table be constexpr.
struct PageText {
  const char* titleKey;
  const char* title;  // English, when the tables lack the key
  const char* bodyKey;
  const char* body;
};

// Aiming, volleys, bricks, ball bricks, the board moving down, the danger zone, items, the fishing port
// (three pages) and boss mode: one page per picture.
constexpr std::array<PageText, TutorialController::MAX_PAGE> kPages{{
    {"TutorialText01", "Aim and Shoot", "TutorialText02",
     "Touch and drag on the play area to aim. Lift your finger to fire the volley."},
    {"TutorialVolleyTitle", "Volleys", "TutorialVolleyText",
     "Every ball leaves the launch point one after the other and bounces off the walls. The first ball back "
     "sets the next launch point."},
    {"TutorialText03", "Break the Bricks", "TutorialText04",
     "Every hit takes one point off a brick. A brick breaks when its number reaches 0."},
    {"TutorialText05", "More Balls", "TutorialText06",
     "Hit a ball brick to set its ball free. It joins your next volley."},
    {"TutorialText07", "Watch the Bottom", "TutorialText08",
     "After every volley the bricks move down one row. If a brick reaches the bottom line, the run is over."},
    {"TutorialDangerTitle", "Danger Zone", "TutorialDangerText",
     "When bricks come close to the bottom line, the field turns red. Clear the lowest rows quickly!"},
    {"TutorialText11", "Item Mode", "TutorialText12",
     "Item mode adds four play items: speed up, line clear, area sweep and random bounce."},
    {"TutorialText15", "Fishing Port", "TutorialText16",
     "Every fifth turn of a run earns a small fish. Your fish live in the fishing port."},
    {"TutorialText17", "Merge Fish", "TutorialText18",
     "Ten living fish of one size merge into one bigger fish. Large fish grow into little dragons."},
    {"TutorialText19", "Feed Them", "TutorialText20",
     "Feed every creature before its time runs out. A hungry creature dies, but it can be revived."},
    {"TutorialBossTitle", "Boss Mode", "TutorialBossText",
     "Break the boss brick before your turns run out. The faster you clear it, the more stars you earn."},
}};

// Pages are 900 wide but stand PAGE_WIDTH (1080) apart, which leaves 180 between neighbours on the
// strip.
constexpr float kPageW = 900, kPageH = 1100;
constexpr float kStripY = 20;
// The pages reach down to 20 - 550 = -530 and the round buttons up to -760 + 75 = -685, so the two
// do not overlap.
constexpr float kButtonRowY = -760;

// Places page `index` at x = 1080 × index on the strip, the mirror of the controller's strip
// position: page 7 stands at 7560 and is centred when the strip is at -7560. The index must stay
// below MAX_PAGE, because the table lookup is not checked.
GameObject* BuildPage(int index, GameObject* strip, ui::LocalTexts& texts) {
  const PageText& t = kPages[static_cast<std::size_t>(index)];
  // The number has two digits and counts from 0, so the fourth page is Page_03; the picture's path
  // uses the same number.
  GameObject* page = ui::Node(fmt::format("Page_{:02d}", index), strip,
                              {{static_cast<float>(TutorialController::PAGE_WIDTH * index), 0}, {kPageW, kPageH}});
  page->AddComponent<TutorialPage>()->pageIndex = index;
  ui::Image("Picture", page, fmt::format("Textures/Tutorial/Page_{:02d}", index), {{0, 0}, {kPageW, kPageH}}, false);
  // The quiet well at the bottom of every picture holds the page's text.
  // The high-contrast look's larger print takes the well's whole width and a little of the title's room.
  const bool large = HighContrast::On();
  engine::Label* title =
      ui::Text("Title", page, t.title, {{0, large ? -282.0f : -298.0f}, {740, large ? 60.0f : 70.0f}},
               {.size = large ? 46.0f : 50.0f, .color = ui::kGold, .bold = true});
  // Both looks ask for size 34. High contrast differs in the box, 790 × 196 instead of 750 × 170,
  // and in a fitMin of 28.
  engine::Label* body = ui::Text("Text", page, t.body,
                                 {{0, large ? -408.0f : -415.0f}, {large ? 790.0f : 750.0f, large ? 196.0f : 170.0f}},
                                 {.size = 34, .fitMin = large ? 28.0f : 0.0f});
  body->SetLineSpacing(1.1f);
  texts.Bind(title, t.titleKey, t.title);
  texts.Bind(body, t.bodyKey, t.body);
  return page;
}

GameObject* BuildTutorial(GameObject* parent) {
  GameObject* root = GameObject::Create("Tutorial", parent);
  engine::RectTransform::Of(*root).Stretch();
  root->AddComponent<engine::Picture>()->SetColor(engine::Color::Hex(0x060a1c, 0.94f));
  // This has to sit on the same object as the controller, whose Awake looks for LocalTexts there
  // to fill in the texts.
  auto* texts = root->AddComponent<ui::LocalTexts>();
  auto* controller = root->AddComponent<TutorialController>();

  engine::Label* heading =
      ui::ShadowText("Title", root, "How to Play", {{0, 750}, {900, 110}}, {.size = 68, .bold = true});
  texts->Bind(heading, "TutorialTitle", "How to Play");

  // At x = 0 the strip shows page 0. The controller only ever slides its x, so the height set here
  // stays.
  GameObject* strip = ui::Node("Pages", root, {{0, kStripY}, {kPageW, kPageH}});
  controller->Strip = strip->id();
  // Pages are added in order, so Pages[p] holds the id of page p, and the loop covers the table
  // exactly because both take their size from MAX_PAGE.
  for (int p = 0; p < TutorialController::MAX_PAGE; ++p) controller->Pages.push_back(BuildPage(p, strip, *texts)->id());

  // The buttons are created after the strip, which puts them above the pages that slide past.
  engine::Button* left =
      ui::RoundButton("LeftButton", root, ui::Face::Blue, ui::art::Icon("ArrowLeft"), {{-360, kButtonRowY}, {150, 150}},
                      [controller] { controller->OnClickLeft(); });
  controller->LeftButton = left->gameObject().id();
  engine::Button* right =
      ui::RoundButton("RightButton", root, ui::Face::Gold, ui::art::Icon("ArrowRight"),
                      {{360, kButtonRowY}, {150, 150}}, [controller] { controller->OnClickRight(); });
  controller->RightButton = right->gameObject().id();
  // UpdateButtons swaps the sprite of this child, not of the button's face, so the controller
  // needs its id separately.
  if (GameObject* icon = right->gameObject().FindChild("Icon")) controller->RightIcon = icon->id();
  engine::Button* skip = ui::LabelButton(
      "SkipButton", root, ui::Face::Grey, {{0, kButtonRowY}, {300, 110}}, "Skip", 44,
      [controller] { controller->OnClickSkip(); }, "Caption");
  // The child is looked up by the name handed to LabelButton above; if the two differ, the caption
  // is not bound and keeps its English text.
  if (GameObject* caption = skip->gameObject().FindChild("Caption"))
    texts->Bind(caption->GetComponent<engine::Label>(), "TutorialSkip", "Skip");
  return root;
}

}  // namespace

void RegisterTutorialTemplate() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string path(TUTORIAL_TEMPLATE_PATH);
  // Checking first makes repeated calls harmless: both RegisterMenuScenes and
  // CreateTutorialOverlay come through here.
  if (!prefabs.Has(path)) prefabs.Register(path, BuildTutorial);
}

GameObject* CreateTutorialOverlay(GameObject* parent) {
  if (!parent) parent = GameObject::FindWithTag(Tag::MainCanvas);
  if (!parent) return nullptr;
  // Lets the overlay be created even when the menu scenes have not been registered in this engine.
  RegisterTutorialTemplate();
  GameObject* overlay = engine::Engine::Get().prefabs().Instantiate(std::string(TUTORIAL_TEMPLATE_PATH), parent);
  if (!overlay) return nullptr;
  overlay->transform().SetLocalPosition({0, 0, 0});
  overlay->transform().SetLocalRotation(0);
  overlay->transform().SetLocalScale({1, 1, 1});
  return overlay;
}

}  // namespace qb
