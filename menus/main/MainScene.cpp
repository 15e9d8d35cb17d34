/*
 * Builds the main menu in code: a camera, then one canvas that a row of helpers fills.
 * BuildMainScene puts the controller components on the canvas first and gathers them in Refs; the
 * helpers connect button presses to them and hand back the ids of the objects they will need.
 * Order matters twice: Refs must be complete before a helper runs, and what is built later on the
 * canvas lies over what was built before. Labels start with an English text and are registered
 * with ChangeText by id or with LocalTexts by key.
 */
#include "menus/main/MainScene.h"

#include <fmt/format.h>

#include <string>

#include "core/ChangeText.h"
#include "core/Constants.h"
#include "core/HighContrast.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "fishport/screen/PlayFoodData.h"
#include "menus/boss/BossModePanel.h"
#include "menus/main/GameBackGround.h"
#include "menus/main/MainSceneCanvas.h"
#include "menus/main/MainSceneEtcButtons.h"
#include "menus/main/ModeButtons.h"
#include "menus/main/SetupCamera.h"
#include "menus/main/TitleBallAnimation.h"
#include "menus/records/RecordsPopups.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/LocalTexts.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"
#include "ui/shared/DiamondCounter.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui::Face;

// Layout, canvas units from the screen centre (y up).
constexpr float kTopBarY = 860;
constexpr Vec2 kLogoPos{0, 610};
constexpr Vec2 kLogoSize{620, 403};
constexpr Vec2 kTitlePos{-100, 372};
constexpr Vec2 kDragonPos{345, 396};
constexpr float kDragonSize = 250;
// The balls bounce on local y between 487 and 502 under this parent: just below the title.
constexpr Vec2 kTitleBallsPos{-100, -240};
constexpr Vec2 kModeButtonSize{900, 186};
// The rows are 200 apart and the buttons 186 high, which leaves a gap of 14 between neighbours.
constexpr float kNormalY = 122, kItemY = -78, kBossY = -278, kDailyY = -478;
constexpr float kRoundRowY = -670;
constexpr float kRoundSize = 150;

// Borrowed pointers to the canvas and its components, valid while the scene is being built. Refs
// itself is a local of BuildMainScene, so a callback must copy the pointer it needs and not
// capture `r`.
struct Refs {
  GameObject* canvas = nullptr;
  MainSceneCanvas* menu = nullptr;
  MainSceneEtcButtons* etc = nullptr;
  ChangeText* changeText = nullptr;
  ui::LocalTexts* texts = nullptr;
};

// Passes null through, so the result of FindChild can be given to it untested.
engine::Label* Label(GameObject* o) { return o ? o->GetComponent<engine::Label>() : nullptr; }

void BuildCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::Hex(0x070b1e);
  cam->AddComponent<SetupCamera>();
}

void BuildBackground(Refs& r) {
  GameObject* bg = GameObject::Create("Background", r.canvas);
  engine::RectTransform::Of(*bg).Stretch();
  auto* slideshow = bg->AddComponent<GameBackGround>();
  slideshow->BackImage = {"Textures/Backgrounds/Main_0", "Textures/Backgrounds/Main_1", "Textures/Backgrounds/Main_2"};
  // BackImage is made first, so FrontImage lies above it. The fade needs that order: the front
  // must cover the back while the back changes its picture.
  for (const char* name : {"BackImage", "FrontImage"}) {
    GameObject* layer = GameObject::Create(name, bg);
    engine::RectTransform::Of(*layer).Stretch();
    // These layers fill the screen and must not take presses. The name is compared as a
    // std::string below, since comparing two char pointers would compare addresses.
    layer->AddComponent<engine::Picture>()->raycastTarget = false;
    (std::string(name) == "FrontImage" ? slideshow->FrontImage : slideshow->BackImageLayer) = layer->id();
  }
}

void BuildTopBar(Refs& r) {
  GameObject* bar = ui::Node("TopBar", r.canvas, {{0, kTopBarY}, {1080, 140}});
  // Copied out of Refs for the callbacks, which run long after `r` is gone.
  MainSceneEtcButtons* etc = r.etc;
  struct Small {
    const char* name;
    const char* icon;
    void (MainSceneEtcButtons::*handler)();
  };
  const Small buttons[] = {{"SettingButton", "Settings", &MainSceneEtcButtons::OnClickSetting},
                           {"PresentButton", "Gift", &MainSceneEtcButtons::OnClickPresent},
                           {"RateButton", "Star", &MainSceneEtcButtons::OnClickStart},
                           {"MoreGamesButton", "Games", &MainSceneEtcButtons::OnClickNewGame},
                           {"PageButton", "Globe", &MainSceneEtcButtons::OnClickFaceBook}};
  // First place and step: the buttons stand at x -462, -344, -226, -108 and 10. At 104 wide they
  // are 14 apart.
  const ui::Line slots{{-462, 0}, {118, 0}};
  int i = 0;
  for (const Small& b : buttons) {
    // A copy for the callback to keep, because the table that `b` refers to ends with this
    // function.
    auto handler = b.handler;
    ui::RoundButton(b.name, bar, Face::Blue, ui::art::Icon(b.icon), {slots.At(i++), {104, 104}},
                    [etc, handler] { (etc->*handler)(); });
  }
  // The wallet's diamond counter, top right.
  GameObject* diamonds = GameObject::Create("DiamondInfo", r.canvas);
  // Placed from the canvas's upper right corner, so both offsets are negative.
  engine::RectTransform::Of(*diamonds).Place({1, 1}, {-190, -100}, {330, 110});
  CreateDiamondCounter(diamonds);
}

void BuildTitle(Refs& r) {
  auto* logo = ui::Image("Logo", r.canvas, "Textures/Menu/Logo_Global", {kLogoPos, kLogoSize});
  r.menu->Logo = logo->gameObject().id();

  auto* dragon =
      ui::Image("TitleDragon", r.canvas, "Textures/Menu/TitleDragon", {kDragonPos, {kDragonSize, kDragonSize}});
  r.menu->TitleDragon = dragon->gameObject().id();

  ui::ShadowText("Title", r.canvas, "Quellbrand", {kTitlePos, {640, 130}},
                 {.size = 104, .color = ui::kGold, .bold = true});

  GameObject* balls = ui::Node("TitleBalls", r.canvas, {kTitleBallsPos, {0, 0}});
  auto* bounce = balls->AddComponent<TitleBallAnimation>();
  // The parent stands at x -100 like the title, so the row from -165 to 165 is centred under it.
  // At the top of the bounce a ball's centre is at -240 + 502 = 262 and its upper edge at 294,
  // still below the title's box, which ends at 307.
  const float xs[] = {-165, -55, 55, 165};
  for (int i = 0; i < 4; ++i) {
    // Picture numbers start at 1 and object names at 0: Ball_0 shows Character_001.
    auto* ball = ui::Image(fmt::format("Ball_{}", i), balls, fmt::format("Textures/Balls/Character_{:03d}", i + 1),
                           {{xs[i], TitleBallAnimation::MoveEndYPos}, {64, 64}});
    bounce->Balls.push_back(ball->gameObject().id());
  }
}

/// What a big mode button shows on its right: nothing (its name centred), the mode's best score, or the
/// button's own texts (its name on the left, as with a score).
enum class RightSide { None, BestScore, Own };

/// A big mode button: picture, name, and the best-score title and value on the right.
template <class C>
C* ModeButton(Refs& r, const char* name, const char* sprite, float y, TextID nameText, const char* fallback,
              RightSide right) {
  // The two flags differ for Own: the name moves to the left as with a score, but the caller adds
  // the texts on the right.
  const bool withScore = right == RightSide::BestScore;
  const bool leftName = right != RightSide::None;
  auto* face = ui::Image(name, r.canvas, std::string("Textures/") + sprite, {{0, y}, kModeButtonSize});
  face->raycastTarget = true;
  GameObject* o = &face->gameObject();
  auto* button = o->AddComponent<engine::Button>();
  auto* component = o->AddComponent<C>();
  // The component sits on the same object as the button, so the callback can hold its pointer.
  // Each type used for C must have an OnClickButton method.
  button->onClick.AddListener([component] { component->OnClickButton(); });

  engine::Label* title =
      ui::ShadowText("Name", o, fallback, {{leftName ? 5.0f : 40.0f, 6}, {leftName ? 370.0f : 560.0f, 100}},
                     {.size = 62,
                      .bold = true,
                      .align = leftName ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter});
  ui::FitText(title, 36, 62);
  // TextID::None means that the caller registers the name itself, as the daily button does with a
  // LocalTexts key.
  if (nameText != TextID::None) r.changeText->Add(title, nameText);
  if (withScore) {
    // BuildModeButtons finds this label and the score below by their object names, so a rename
    // here must be made there too.
    engine::Label* bestTitle = ui::Text("BestTitle", o, "Best Score", {{300, 36}, {230, 44}}, {.size = 30});
    ui::FitText(bestTitle, 20, 30);
    r.changeText->Add(bestTitle, TextID::MainButton07);
    ui::ShadowText("BestScore", o, "0", {{300, -20}, {230, 72}}, {.size = 56, .bold = true});
  }
  return component;
}

void BuildModeButtons(Refs& r) {
  auto* normal = ModeButton<NormalModeButton>(r, "NormalModeButton", "Menu/Button_Normal", kNormalY,
                                              TextID::MainButton01, "Normal Mode", RightSide::BestScore);
  // The child is used without a null test. It exists because the button was built with
  // RightSide::BestScore; another choice would leave nothing to find.
  normal->ScoreText = normal->gameObject().FindChild("BestScore")->id();

  auto* item = ModeButton<ItemModeButton>(r, "ItemModeButton", "Menu/Button_Item", kItemY, TextID::MainButton02,
                                          "Item Mode", RightSide::BestScore);
  GameObject& itemObject = item->gameObject();
  item->ScoreTitle = itemObject.FindChild("BestTitle")->id();
  item->ScoreText = itemObject.FindChild("BestScore")->id();
  // The lock takes the same place on the right as the best score, so it starts hidden. The
  // component gets the ids of all three objects and can switch between them.
  auto* lock = ui::Image("LockMark", &itemObject, ui::art::Icon("Lock"), {{300, 6}, {84, 84}});
  lock->gameObject().SetActive(false);
  item->LockMark = lock->gameObject().id();

  // With nothing on its right this button has no ids to hand over, so the returned component is
  // not kept.
  ModeButton<MainBossModeButton>(r, "BossModeButton", "Menu/Button_Boss", kBossY, TextID::MainButton03, "Boss Mode",
                                 RightSide::None);

  // The daily run: its name, and on the right the day and whether today's attempt is still open.
  auto* daily = ModeButton<DailyModeButton>(r, "DailyModeButton", "Menu/Button_Daily", kDailyY, TextID::None,
                                            "Daily Run", RightSide::Own);
  GameObject& dailyObject = daily->gameObject();
  r.texts->Bind(Label(dailyObject.FindChild("Name")), "MainDaily", "Daily Run");
  // The high-contrast look's larger print needs the state's two lines a little more room.
  const bool large = HighContrast::On();
  // The date's box ends just above the state's in both looks. Normal: the date reaches down to 30
  // - 28 = 2 and the state up to -34 + 32 = -2. Large: 44 - 28 = 16 and -30 + 46 = 16, so they
  // touch without overlapping. Change the four numbers together.
  daily->DateText =
      ui::ShadowText("Date", &dailyObject, "", {{300, large ? 44.0f : 30.0f}, {260, 56}}, {.size = 40, .bold = true})
          ->gameObject()
          .id();
  engine::Label* state =
      ui::Text("State", &dailyObject, "", {{300, large ? -30.0f : -34.0f}, {270, large ? 92.0f : 64.0f}},
               {.size = 26, .fitMin = 18});
  daily->StateText = state->gameObject().id();
}

// The caption is registered by captionKey when there is one and by captionId otherwise, so callers
// pass nullptr or TextID::None for the one they do not use.
GameObject* CaptionedRound(Refs& r, const char* name, Face face, const char* icon, float x,
                           std::function<void()> onClick, const char* captionKey, TextID captionId,
                           const char* fallback) {
  engine::Button* b = ui::RoundButton(name, r.canvas, face, ui::art::Icon(icon),
                                      {{x, kRoundRowY}, {kRoundSize, kRoundSize}}, std::move(onClick));
  engine::Label* caption =
      ui::ShadowText("Caption", &b->gameObject(), fallback, {{0, -108}, {210, 50}}, {.size = 32, .bold = true});
  ui::FitText(caption, 20, 32);
  if (captionKey)
    r.texts->Bind(caption, captionKey, fallback);
  else
    r.changeText->Add(caption, captionId);
  return &b->gameObject();
}

// Starts hidden and is shown and hidden by the ranking button. Its centre is at -670 + 390 = -280,
// so it reaches down to -555 and stays clear of the round buttons, whose upper edge is at -595.
void BuildLeaderboardMenu(Refs& r, float x) {
  // The panel takes the taps on its edge: they do not fall through to the mode buttons.
  GameObject* menu = &ui::Panel("LeaderboardMenu", r.canvas, {{x, kRoundRowY + 390}, {440, 550}})->gameObject();
  MainSceneEtcButtons* etc = r.etc;
  // The callback keeps the id and resolves it at each press. It hides the menu and does not
  // destroy it, so the ranking button can open it again.
  const engine::ObjectId id = menu->id();
  auto close = [id] {
    if (GameObject* o = engine::Engine::Get().Resolve(id)) o->SetActive(false);
  };
  struct Choice {
    const char* name;
    const char* key;
    const char* fallback;
    void (MainSceneEtcButtons::*handler)();
  };
  const Choice choices[] = {
      {"ScoreButton", "MainButton07", "Best Score", &MainSceneEtcButtons::OnClickLeaderboard_Score},
      {"TurnButton", "MainBestTurn", "Best Turn", &MainSceneEtcButtons::OnClickLeaderboard_Turn},
      {"AllButton", "MainAllRankings", "All Rankings", &MainSceneEtcButtons::OnClickLeaderboard}};
  // Four places at y 180, 60, -60 and -180. The daily button takes the first, and `slot` carries
  // on through the loop for the other three. Another button would need a taller panel.
  const ui::Line slots{{0, 180}, {0, -120}};
  int slot = 0;
  // The days of the daily run are kept here, whatever the game services: they open at once.
  {
    engine::Button* b = ui::LabelButton(
        "DailyButton", menu, Face::Green, {slots.At(slot++), {370, 112}}, "Daily", 38,
        [close] {
          // The menu is hidden before the popup opens, so it is not still standing there when the
          // popup closes.
          close();
          SoundManager::Play();
          OpenLeaderboardsPopup(LeaderboardsPopup::DAILY_BOARD_ID);
        },
        "Caption");
    r.texts->Bind(Label(b->gameObject().FindChild("Caption")), "LeaderboardDaily", "Daily");
  }
  for (const Choice& c : choices) {
    auto handler = c.handler;
    // Comparing the handlers picks out the all-rankings button, the one that gets the gold face.
    const Face face = c.handler == &MainSceneEtcButtons::OnClickLeaderboard ? Face::Gold : Face::Blue;
    engine::Button* b = ui::LabelButton(
        c.name, menu, face, {slots.At(slot++), {370, 112}}, c.fallback, 38,
        [etc, handler, close] {
          close();
          (etc->*handler)();
        },
        "Caption");
    r.texts->Bind(Label(b->gameObject().FindChild("Caption")), c.key, c.fallback);
  }
  menu->SetActive(false);
}

void BuildRoundRow(Refs& r) {
  MainSceneEtcButtons* etc = r.etc;
  // No callback is passed, because the component that handles the press is added to the finished
  // button; its listener follows below.
  GameObject* shop =
      CaptionedRound(r, "ShopButton", Face::Gold, "Shop", -400, nullptr, nullptr, TextID::MainButton04, "Shop");
  auto* shopButton = shop->AddComponent<ItemShopButton>();
  shop->GetComponent<engine::Button>()->onClick.AddListener([shopButton] { shopButton->OnClickButton(); });
  auto* badge = ui::Badge("NewMark", shop, ui::art::BadgeNew, 72);
  // The badge's id goes to the shop button's component, which can then reach the mark.
  shopButton->NewMark = badge->gameObject().id();

  CaptionedRound(
      r, "FishingPortButton", Face::Blue, "Fish", -200, [etc] { etc->OnClick_FishingPort(); }, nullptr,
      TextID::MainButton05, "Fishing Port");
  // The time until the next creature goes hungry, under the port's button; a press opens the port.
  BuildFoodTimer(r.canvas, -200, -842);

  // The menu is built after this button, so it is looked up by name at the time of the press. The
  // name must match the one in BuildLeaderboardMenu.
  const engine::ObjectId canvas = r.canvas->id();
  CaptionedRound(
      r, "LeaderboardButton", Face::Blue, "Trophy", 0,
      [canvas] {
        SoundManager::Play();
        GameObject* c = engine::Engine::Get().Resolve(canvas);
        if (GameObject* m = c ? c->FindChild("LeaderboardMenu") : nullptr) m->SetActive(!m->activeSelf());
      },
      "MainRanking", TextID::None, "Ranking");
  CaptionedRound(
      r, "AchievementButton", Face::Blue, "Medal", 200, [etc] { etc->OnClickAchievement(); }, "MainAchievement",
      TextID::None, "Achievements");
  CaptionedRound(
      r, "ShareButton", Face::Blue, "Share", 400, [etc] { etc->OnClickFriend(); }, "MainShare", TextID::None, "Share");
  // Built after the row so that it opens over it.
  BuildLeaderboardMenu(r, 0);
}

// The position is the middle of the box: margins of 28 and 26 plus half of its 520 by 44, which
// puts its lower left corner at (28, 26).
void BuildVersion(Refs& r) {
  // Its box grows from its lower-left corner, so the version reads from the screen's corner.
  engine::Label* label = ui::Text("VersionText", r.canvas, "Ver : ", {{28 + 260, 26 + 22}, {520, 44}, ui::kBottomLeft},
                                  {.size = 28, .color = ui::kTextSoft, .align = engine::TextAnchor::LowerLeft});
  r.menu->VersionText = label->gameObject().id();
}

void BuildBanner(Refs& r) {
  GameObject* panel = ui::Fill("BannerPanel", r.canvas);
  // Added before the window so that it lies behind it and covers the menu.
  ui::Blocker("Dim", panel, ui::kDim);
  GameObject* window = ui::Node("Window", panel, {{0, 20}, {1000, 1060}});
  ui::Panel("Frame", window, {{0, 0}, {1000, 1060}});
  ui::Image("Art", window, "Textures/Menu/Banner", {{0, 215}, {920, 518}});
  engine::Label* title = ui::ShadowText("Title", window, "A New Adventure!", {{0, -110}, {900, 90}},
                                        {.size = 58, .color = ui::kGold, .bold = true});
  ui::FitText(title, 36, 58);
  engine::Label* text =
      ui::Text("Text", window, "Every fifth turn earns a fish. Raise it into a dragon in your fishing port!",
               {{0, -215}, {880, 120}}, {.size = 36});
  text->SetLineSpacing(1.1f);
  // The fallbacks repeat the texts the labels were built with, so a change to one wording belongs
  // in both places.
  r.texts->Bind(title, "BannerTitle", "A New Adventure!");
  r.texts->Bind(text, "BannerText", "Every fifth turn earns a fish. Raise it into a dragon in your fishing port!");

  MainSceneCanvas* menu = r.menu;
  MainSceneEtcButtons* etc = r.etc;
  // Calls OnClick_FaceBook, which is a different method from the OnClickFaceBook behind the top
  // bar's page button.
  engine::Button* visit = ui::LabelButton(
      "VisitButton", window, Face::Blue, {{-225, -390}, {400, 140}}, "Our Page", 44, [etc] { etc->OnClick_FaceBook(); },
      "Caption");
  r.texts->Bind(Label(visit->gameObject().FindChild("Caption")), "BannerVisit", "Our Page");
  // Play and the close button both end in OnClickCloseBanner, so either one just dismisses the
  // banner.
  engine::Button* play = ui::LabelButton(
      "PlayButton", window, Face::Gold, {{225, -390}, {400, 140}}, "Let's Go!", 44,
      [menu] { menu->OnClickCloseBanner(); }, "Caption");
  r.texts->Bind(Label(play->gameObject().FindChild("Caption")), "BannerPlay", "Let's Go!");
  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"), {{455, 485}, {110, 110}},
                  [menu] { menu->OnClickCloseBanner(); });

  // Window and panel are switched off separately, so showing the banner takes both; the panel
  // alone would bring up the dim without the window.
  window->SetActive(false);
  panel->SetActive(false);
  r.menu->BannerPanel = panel->id();
}

}  // namespace

void BuildMainScene(engine::Scene&) {
  BuildCamera();
  Refs r;
  r.canvas = ui::MainCanvas();
  // The components must be in place before the first helper runs, since the helpers use these
  // pointers without testing them.
  r.changeText = r.canvas->AddComponent<ChangeText>();
  r.texts = r.canvas->AddComponent<ui::LocalTexts>();
  r.etc = r.canvas->AddComponent<MainSceneEtcButtons>();
  r.menu = r.canvas->AddComponent<MainSceneCanvas>();

  // The background comes first, so that everything built after it is drawn over it.
  BuildBackground(r);
  BuildTopBar(r);
  BuildTitle(r);
  BuildModeButtons(r);
  BuildRoundRow(r);
  BuildVersion(r);
  // Last of the helpers, so that the banner covers the whole menu when it is shown.
  BuildBanner(r);
  // Back from a series' stage list: its pages again, over the menu.
  if (TakeBossModePanelRequest()) OpenBossModePanel(r.canvas);
}

}  // namespace qb
