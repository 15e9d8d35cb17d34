/*
 * Builds the options screen in code: camera, canvas, header, tab bar and one window that holds
 * three tab pages. BuildOptionScene puts the controller and the text binder on the canvas first,
 * because the builders after it store object ids in the controller, bind captions to text keys and
 * wire presses to it. The frame must come before the pages, since it creates the window they are
 * children of. The desktop page has its own component, DesktopOptions, which receives that page's
 * presses and ids. Choosing the first tab comes last, when the page ids are set.
 */
#include "menus/options/OptionScene.h"

#include <string>

#include "core/Constants.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "menus/main/SetupCamera.h"
#include "menus/options/DesktopOptions.h"
#include "menus/options/OptionController.h"
#include "menus/options/OptionPopups.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/LocalTexts.h"
#include "ui/Palette.h"
#include "ui/Panels.h"
#include "ui/Tabs.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui::Face;

// Layout, canvas units from the screen centre (y up); the window's parts from its centre.
constexpr float kOptionHeaderY = 862;
// With a height of 112 the bar reaches down to 662, which leaves 14 units above the window's top
// edge at 648 (-112 + 760).
constexpr float kOptionTabsY = 718;
constexpr Vec2 kOptionWindowPos{0, -112};
constexpr Vec2 kOptionWindowSize{980, 1520};
// Half buttons of 430 at -224 and 224 leave a gap of 18 in the middle and end at 439 on each side.
// A full button is 878 wide, twice 439, so its edges line up with theirs; change these three
// values together.
constexpr float kOptionColumnX = 224;
constexpr Vec2 kOptionHalfButton{430, 150};
constexpr Vec2 kOptionFullButton{878, 150};
// Rows 150 high at a step of 190 leave 40 between them. The seventh row, index 6, lies at 600 - 6
// * 190 = -540 and ends at -615, above the version line at -700.
constexpr float kOptionFirstRowY = 600, kOptionRowStep = 190;
constexpr float kOptionCaptionSize = 42;

// What the builders share. It owns nothing and lives just as long as BuildOptionScene runs, so
// click handlers must copy the pointers they need and never hold the struct itself.
struct OptionRefs {
  GameObject* canvas = nullptr;
  GameObject* window = nullptr;
  OptionController* options = nullptr;
  ui::LocalTexts* texts = nullptr;
};

// Renaming gives the caption the name by which scripts find it. After that the child is no longer
// called "Label", so a second call on the same button returns null.
engine::Label* OptionCaption(engine::Button* b, const char* name = nullptr) {
  GameObject* o = b->gameObject().FindChild("Label");
  if (o && name) o->SetName(name);
  return o ? o->GetComponent<engine::Label>() : nullptr;
}

void BuildOptionCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x070b1e);
  cam->AddComponent<SetupCamera>();
}

void BuildOptionFrame(OptionRefs& r) {
  ui::Image("Background", r.canvas, "Textures/Backgrounds/Main_1", {{0, 0}, {1080, 1920}}, false);
  ui::Image("Shade", r.canvas, "", {{0, 0}, {1080, 1920}}, false)->SetColor({0.02f, 0.03f, 0.09f, 0.45f});

  engine::Label* title = ui::HeaderPlate("Header", r.canvas, {{0, kOptionHeaderY}, {560, 124}}, "Options", 58);
  r.texts->Bind(title, "OptionTitle", "Options");
  // A local copy for the lambdas to capture by value, as `r` is gone when a button is pressed.
  OptionController* options = r.options;
  ui::RoundButton("BackButton", r.canvas, Face::Red, ui::art::Icon("Back"), {{-446, kOptionHeaderY}, {120, 120}},
                  [options] { options->OnClickBack(); });

  // The bar counts from 0 and the controller from 1: pressing Tab_1 calls OnClickTab(2), the
  // language page.
  ui::TabGroup* tabs =
      ui::Tabs("TabBar", r.canvas, {{0, kOptionTabsY}, {960, 112}}, {"Settings", "Language", "Desktop"}, 44,
               [options](int i) { options->OnClickTab(i + 1); });
  // The order must match the bar above and the pages Tab1 to Tab3, because label i is bound to row
  // i. The third label's fallback, "Display & Sound", differs from the name given to the bar.
  const char* keys[][2] = {
      {"OptionTabSettings", "Settings"}, {"OptionTabLanguage", "Language"}, {"OptionTabDesktop", "Display & Sound"}};
  for (int i = 0; i < 3; ++i) {
    GameObject* tab = engine::Engine::Get().Resolve(tabs->tabs[static_cast<std::size_t>(i)]);
    r.texts->Bind(tab->FindChild("Label")->GetComponent<engine::Label>(), keys[i][0], keys[i][1]);
  }
  // The controller is given an id here, as it is for the pages and captions below, and not a
  // pointer.
  r.options->TabBar = tabs->gameObject().id();

  // The pages are children of this panel, so `r.window` has to be set before the three tab
  // builders run.
  r.window = &ui::Panel("Window", r.canvas, {kOptionWindowPos, kOptionWindowSize})->gameObject();
}

/// A wide icon button of the settings tab; `column` -1 left, 1 right, 0 the whole row.
engine::Button* OptionSettingButton(OptionRefs& r, GameObject* tab, const char* name, int row, int column,
                                    const char* icon, const char* key, const char* fallback,
                                    void (OptionController::*handler)(), Face face = Face::Blue) {
  OptionController* options = r.options;
  // Row 3 in column 1 gives x = 224 and y = 600 - 3 * 190 = 30. Column 0 gives x = 0, and the
  // wider size is chosen below to fill the row.
  const Vec2 pos{kOptionColumnX * static_cast<float>(column),
                 kOptionFirstRowY - kOptionRowStep * static_cast<float>(row)};
  // The handler is a pointer to a controller method, called on the copied controller pointer when
  // the button is pressed.
  engine::Button* b =
      ui::IconButton(name, tab, face, {pos, column == 0 ? kOptionFullButton : kOptionHalfButton}, ui::art::Icon(icon),
                     fallback, kOptionCaptionSize, [options, handler] { (options->*handler)(); });
  // A null key leaves the caption unbound. It is passed for the five buttons whose caption shows a
  // state; BuildSettingsTab stores the id of each such caption in the controller.
  if (key) r.texts->Bind(OptionCaption(b), key, fallback);
  return b;
}

void BuildSettingsTab(OptionRefs& r) {
  GameObject* tab = ui::Fill("Tab1", r.window);
  r.options->Tab1 = tab->id();
  OptionController* o = r.options;

  engine::Button* sound = OptionSettingButton(r, tab, "SoundButton", 0, -1, "SoundOn", nullptr, "Sound ON",
                                              &OptionController::OnClickSound);
  // The caption is renamed before its id is taken, but the order does not matter: the id belongs
  // to the object, not to its name. The push, Google, Facebook and analytics buttons follow the
  // same pattern.
  o->MuteState = OptionCaption(sound, "MuteState")->gameObject().id();
  o->SoundIcon = sound->gameObject().FindChild("Icon")->id();
  engine::Button* push =
      OptionSettingButton(r, tab, "PushButton", 0, 1, "Bell", nullptr, "Push ON", &OptionController::OnClickPush);
  o->PushState = OptionCaption(push, "PushState")->gameObject().id();
  o->PushIcon = push->gameObject().FindChild("Icon")->id();

  engine::Button* google = OptionSettingButton(r, tab, "GoogleButton", 1, 0, "Games", nullptr, "Sign in",
                                               &OptionController::OnClickGoogle, Face::Green);
  o->GoogleSignState = OptionCaption(google, "GoogleSignState")->gameObject().id();

  OptionSettingButton(r, tab, "LeaderboardButton", 2, -1, "Trophy", "OptionLeaderboard", "Leaderboards",
                      &OptionController::OnClickLeaderboard);
  OptionSettingButton(r, tab, "AchievementButton", 2, 1, "Medal", "OptionAchievement", "Achievements",
                      &OptionController::OnClickAchievement);
  OptionSettingButton(r, tab, "SaveLoadButton", 3, -1, "Cloud", "OptionSaveLoad", "Save & Load",
                      &OptionController::OnClickSaveAndLoad);
  OptionSettingButton(r, tab, "CouponButton", 3, 1, "Coupon", "OptionCoupon", "Coupon",
                      &OptionController::OnClickCoupon);

  engine::Button* facebook = OptionSettingButton(r, tab, "FacebookButton", 4, 0, "Friends", nullptr,
                                                 "Login with Facebook", &OptionController::OnClickFacebook);
  o->FacebookState = OptionCaption(facebook, "FacebookState")->gameObject().id();

  OptionSettingButton(r, tab, "PagesButton", 5, -1, "Globe", "OptionPages", "Our Pages",
                      &OptionController::OnClickPages);
  OptionSettingButton(r, tab, "CreditButton", 5, 1, "Book", "OptionCredits", "Credits",
                      &OptionController::OnClickCredit);
  OptionSettingButton(r, tab, "TutorialButton", 6, -1, "Info", "OptionTutorial", "How to Play",
                      &OptionController::OnClickTutorial, Face::Gold);
  engine::Button* analytics = OptionSettingButton(r, tab, "AnalyticsButton", 6, 1, "Lock", nullptr, "Analytics OFF",
                                                  &OptionController::OnClickAnalytics);
  o->AnalyticsState = OptionCaption(analytics, "AnalyticsState")->gameObject().id();

  // Read once while the scene is built and left unbound, so the "Ver : " part is the same in each
  // language.
  ui::Text("VersionText", tab, "Ver : " + std::string(engine::Application::Version()), {{0, -700}, {860, 50}},
           {.size = 30, .color = ui::kTextDim});
}

void BuildLanguageTab(OptionRefs& r) {
  GameObject* tab = ui::Fill("Tab2", r.window);
  r.options->Tab2 = tab->id();
  engine::Label* hint = ui::Text("Hint", tab, "Choose the language of the game.", {{0, 500}, {860, 120}},
                                 {.size = 44, .color = ui::kTextSoft, .fitMin = 28});
  r.texts->Bind(hint, "OptionLanguageHint", "Choose the language of the game.");

  OptionController* options = r.options;
  struct Choice {
    const char* button;
    const char* flag;
    const char* key;
    const char* fallback;
    float y;
  };
  // The button names "1" and "2" are part of the paths scripts use, such as Window/Tab2/1. The
  // buttons are 210 high and 260 apart, which leaves 50 between them.
  const Choice choices[] = {{"1", "Textures/UI/Flag_KOR", "OptionLanguageKorean", "Korean", 260},
                            {"2", "Textures/UI/Flag_USA", "OptionLanguageEnglish", "English", 0}};
  for (const Choice& c : choices) {
    engine::Button* b = ui::WideButton(c.button, tab, Face::Blue, {{0, c.y}, {820, 210}});
    GameObject* face = &b->gameObject();
    // The handler passes the pressed button's own object instead of an index. The lambda copies
    // the pointer, since `face` is a new variable in each pass of the loop.
    b->onClick.AddListener([options, face] { options->OnClickLanguage(face); });
    ui::Image("Flag", face, c.flag, {{-250, 8}, {210, 140}});
    engine::Label* name = ui::Text("Name", face, c.fallback, {{110, 8}, {460, 120}},
                                   {.size = 64, .bold = true, .wrap = false, .fitMin = 36});
    r.texts->Bind(name, c.key, c.fallback);
    // Both buttons get the tick mark; nothing in this builder chooses which one is shown.
    ui::Badge("Selected", face, ui::art::Icon("Check"), 84, ui::kRight, engine::Vec2{-80, 8});
  }
}

/// A row of the desktop tab: a lit well with its title at the left.
GameObject* OptionDesktopRow(OptionRefs& r, GameObject* tab, const char* name, float y, const char* key,
                             const char* fallback) {
  // The rows are 200 high and their callers place them 210 apart, from 600 down to -240, which
  // leaves 10 between neighbours. The title ends at -85, and the controls to its right start at
  // -70 or further.
  GameObject* row = &ui::Well(name, tab, {{0, y}, {880, 200}})->gameObject();
  engine::Label* title = ui::Text("Title", row, fallback, {{-250, 0}, {330, 120}},
                                  {.size = 44, .bold = true, .align = engine::TextAnchor::MiddleLeft, .fitMin = 26});
  r.texts->Bind(title, key, fallback);
  return row;
}

void BuildOptionVolumeRow(OptionRefs& r, GameObject* tab, DesktopOptions* desktop, const char* name, float y,
                          const char* key, const char* fallback, bool music) {
  GameObject* row = OptionDesktopRow(r, tab, name, y, key, fallback);
  // One lambda serves both buttons, with -1 for minus and 1 for plus. It captures by value because
  // each button keeps a copy long after this function has returned.
  auto step = [desktop, music](int steps) {
    if (music)
      desktop->OnClickMusic(steps);
    else
      desktop->OnClickEffects(steps);
  };
  // Minus ends at 30, the gauge spans 32 to 248 and plus starts at 250, so a wider gauge would run
  // under the buttons.
  ui::RoundButton("MinusButton", row, Face::Blue, ui::art::Icon("Minus"), {{-20, 0}, {100, 100}}, [step] { step(-1); });
  // The fill's art has the back's size with its inset drawn in: both take the same box.
  GameObject* gauge = &ui::Image("Gauge", row, "Textures/UI/Gauge_Back", {{140, 0}, {216, 40}}, false)->gameObject();
  engine::Picture* fill = ui::Image("Fill", gauge, "Textures/UI/Gauge_Fill", {{0, 0}, {216, 40}}, false);
  fill->type = engine::Picture::Type::Filled;
  ui::RoundButton("PlusButton", row, Face::Blue, ui::art::Icon("Plus"), {{300, 0}, {100, 100}}, [step] { step(1); });
  // The flag `music` also decides which pair of DesktopOptions fields receives the gauge and value
  // ids. Two rows built with the same flag would leave just the later one reachable through them.
  engine::Label* value =
      ui::Text("Value", row, "100%", {{140, -62}, {190, 40}}, {.size = 30, .color = ui::kTextSoft, .wrap = false});
  (music ? desktop->MusicGauge : desktop->EffectsGauge) = fill->gameObject().id();
  (music ? desktop->MusicValue : desktop->EffectsValue) = value->gameObject().id();
}

void BuildDesktopTab(OptionRefs& r) {
  GameObject* tab = ui::Fill("Tab3", r.window);
  r.options->Tab3 = tab->id();
  // Added before any row, since the row builders capture this pointer in their handlers and write
  // their ids into it.
  auto* desktop = tab->AddComponent<DesktopOptions>();

  BuildOptionVolumeRow(r, tab, desktop, "Music", 600, "OptionMusic", "Music", true);
  BuildOptionVolumeRow(r, tab, desktop, "Effects", 390, "OptionEffects", "Effects", false);

  GameObject* full = OptionDesktopRow(r, tab, "FullscreenRow", 180, "OptionFullscreen", "Fullscreen");
  engine::Button* toggle = ui::WideButton("FullscreenButton", full, Face::Blue, {{200, 0}, {400, 150}},
                                          [desktop] { desktop->OnClickFullscreen(); });
  auto* mark = ui::Image("Toggle", &toggle->gameObject(), "Textures/UI/Toggle_Off", {{0, 6}, {180, 96}});
  // The picture's id is kept, not the button's, because the mark is a separate child of the
  // button.
  desktop->FullscreenToggle = mark->gameObject().id();

  GameObject* size = OptionDesktopRow(r, tab, "WindowSizeRow", -30, "OptionWindowSize", "Window size");
  engine::Button* next = ui::WideButton("WindowSizeButton", size, Face::Blue, {{200, 0}, {400, 150}},
                                        [desktop] { desktop->OnClickWindowSize(); });
  auto* value = ui::Text("Value", &next->gameObject(), "540 x 960", {{0, 6}, {340, 100}},
                         {.size = 46, .bold = true, .wrap = false, .fitMin = 28});
  desktop->WindowSizeValue = value->gameObject().id();

  GameObject* contrast = OptionDesktopRow(r, tab, "HighContrastRow", -240, "OptionHighContrast", "High contrast");
  engine::Button* contrastButton = ui::WideButton("HighContrastButton", contrast, Face::Blue, {{200, 0}, {400, 150}},
                                                  [desktop] { desktop->OnClickHighContrast(); });
  auto* contrastMark =
      ui::Image("Toggle", &contrastButton->gameObject(), "Textures/UI/Toggle_Off", {{0, 6}, {180, 96}});
  desktop->HighContrastToggle = contrastMark->gameObject().id();

  // The cloud folder: its title above a field that takes the path, and a button that keeps it.
  GameObject* cloud = &ui::Well("CloudFolderRow", tab, {{0, -500}, {880, 270}})->gameObject();
  engine::Label* cloudTitle =
      ui::Text("Title", cloud, "Cloud folder", {{-150, 72}, {530, 90}},
               {.size = 44, .bold = true, .align = engine::TextAnchor::MiddleLeft, .fitMin = 26});
  r.texts->Bind(cloudTitle, "OptionCloudFolder", "Cloud folder");
  engine::Picture* well = ui::Well("Field", cloud, {{-140, -50}, {560, 110}});
  // The field sits on the well's own object, so the well must take the presses meant for it.
  well->raycastTarget = true;
  // With no transition the well keeps its look when pressed.
  well->gameObject().AddComponent<engine::Button>()->transition = engine::Button::Transition::None;
  auto* field = well->gameObject().AddComponent<engine::TextField>();
  // The text box is 530 wide in a well of 560, which leaves 15 units free at each side.
  engine::Label* path = ui::Text("Text", &well->gameObject(), "", {{0, 0}, {530, 90}},
                                 {.size = 32, .color = ui::kWhite, .wrap = false, .fitMin = 18});
  field->label.Set(path);
  field->maxLength = 1024;
  field->textColor = ui::kWhite;
  field->placeholderColor = ui::kTextDim;
  // A child of the text label, so its place is measured within the text's box and not within the
  // well.
  engine::Picture* caret = ui::Image("Caret", &path->gameObject(), "", {{0, 0}, {4, 36}}, false);
  caret->SetColor(ui::kGold);
  // The thin bar must not catch a press meant for the field under it.
  caret->raycastTarget = false;
  field->caret = caret->gameObject().id();
  // Submitting in the field and pressing the Apply button call the same method, so both ways of
  // confirming the path act alike.
  field->onSubmit.AddListener([desktop] { desktop->OnClickCloudFolder(); });
  desktop->CloudFolderField.Set(field);
  // The last argument names the caption object "Text", the name looked up just below to bind it.
  // The button starts at x = 160, 20 units right of where the field ends.
  engine::Button* keep = ui::LabelButton(
      "CloudFolderButton", cloud, Face::Green, {{295, -50}, {270, 130}}, "Apply", 46,
      [desktop] { desktop->OnClickCloudFolder(); }, "Text");
  if (auto* caption = keep->gameObject().FindChild("Text"))
    r.texts->Bind(caption->GetComponent<engine::Label>(), "OptionCloudFolderApply", "Apply");

  engine::Label* hint = ui::Text("Hint", tab, "The window keeps its size and place at the next start.",
                                 {{0, -700}, {860, 100}}, {.size = 36, .color = ui::kTextSoft, .fitMin = 24});
  hint->SetLineSpacing(1.1f);
  r.texts->Bind(hint, "OptionDesktopHint", "The window keeps its size and place at the next start.");
}

}  // namespace

void BuildOptionScene(engine::Scene&) {
  BuildOptionCamera();
  OptionRefs r;
  r.canvas = ui::MainCanvas();
  r.texts = r.canvas->AddComponent<ui::LocalTexts>();
  r.options = r.canvas->AddComponent<OptionController>();

  BuildOptionFrame(r);
  BuildSettingsTab(r);
  BuildLanguageTab(r);
  BuildDesktopTab(r);
  // Uses the same method as a press on the tab bar, so the screen opens on the settings page by
  // the usual route. It runs after the builders because Tab1 to Tab3 and TabBar must hold their
  // ids first.
  r.options->OnClickTab(1);
}

// The popup templates are registered along with the scene, ahead of any press on the credits or
// pages button. The scene itself is handed over as a function to build it.
void RegisterOptionScene() {
  engine::Engine::Get().scenes().Register(std::string(SceneIndex::OptionScene), BuildOptionScene);
  RegisterOptionTemplates();
}

}  // namespace qb
