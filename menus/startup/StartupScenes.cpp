/*
 * Builds the object trees of the three start-up scenes, each starting from the same camera and
 * background and then adding its own content. The logo and loading scenes keep their routine on a
 * separate object, whereas the terms scene puts its controller on the canvas. Texts that follow
 * the language are created with an English fallback and bound to a key in the canvas's LocalTexts.
 * The two consent rows come from a small table that ties each one to its handler and mark in
 * AgreeController.
 */
#include "menus/startup/StartupScenes.h"

#include <string>

#include "core/Constants.h"
#include "core/TextManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "menus/main/SetupCamera.h"
#include "menus/startup/AgreeController.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/LogoController.h"
#include "ui/Buttons.h"
#include "ui/LocalTexts.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Each builder calls this first, so each start-up scene brings its own camera.
void Camera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x070b1e);
  cam->AddComponent<SetupCamera>();
}

// Returns the canvas with the background already in it, so what a builder adds afterwards lies
// over the picture. The background takes no touches and leaves them to the controls.
GameObject* Canvas() {
  GameObject* canvas = ui::MainCanvas();
  GameObject* bg = GameObject::Create("Background", canvas);
  engine::RectTransform::Of(*bg).Stretch();
  bg->AddComponent<engine::Picture>("Textures/Backgrounds/Loading")->raycastTarget = false;
  return canvas;
}

}  // namespace

void BuildLogoScene(engine::Scene&) {
  Camera();
  GameObject* canvas = Canvas();
  ui::Image("TitleDragon", canvas, "Textures/Menu/TitleDragon", {{0, 140}, {560, 560}});
  ui::ShadowText("Title", canvas, "Quellbrand", {{0, -250}, {900, 160}},
                 {.size = 128, .color = ui::kGold, .bold = true});
  GameObject::Create("LogoController")->AddComponent<LogoController>();
}

void BuildLoadingScene(engine::Scene&) {
  Camera();
  GameObject* canvas = Canvas();
  // Only the country code KOR gets the Korean logo; every other code gets the global one.
  const bool korea = TextManager::Instance().CurrentContryCode() == "KOR";
  ui::Image("Logo", canvas, korea ? "Textures/Menu/Logo" : "Textures/Menu/Logo_Global", {{0, 520}, {720, 468}});
  // The loading overlay's ball bounces just below the title, at the centre of the screen.
  ui::ShadowText("Title", canvas, "Quellbrand", {{0, 230}, {900, 150}},
                 {.size = 120, .color = ui::kGold, .bold = true});
  engine::Label* loading =
      ui::Text("LoadingText", canvas, "Loading...", {{0, -40}, {800, 70}}, {.size = 42, .color = ui::kTextSoft});
  auto* texts = canvas->AddComponent<ui::LocalTexts>();
  texts->Bind(loading, "LoadingText", "Loading...");
  GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildAgreeScene(engine::Scene&) {
  Camera();
  GameObject* canvas = Canvas();
  auto* texts = canvas->AddComponent<ui::LocalTexts>();
  auto* agree = canvas->AddComponent<AgreeController>();

  GameObject* window = ui::Node("Window", canvas, {{0, 0}, {960, 1280}});
  ui::Panel("Frame", window, {{0, 0}, {960, 1280}});
  engine::Label* title = ui::HeaderPlate("Header", window, {{0, 555}, {640, 120}}, "Terms of Use", 54);
  texts->Bind(title, "AgreeTitle", "Terms of Use");

  ui::Well("TermsBox", window, {{0, 190}, {860, 540}});
  engine::Label* terms =
      ui::Text("Terms", window, "", {{0, 190}, {790, 480}}, {.size = 36, .align = engine::TextAnchor::UpperLeft});
  terms->SetLineSpacing(1.15f);
  texts->Bind(terms, "AgreeTerms",
              "Quellbrand keeps your progress on this device and, if you sign in, in your cloud save. "
              "Play statistics help us improve the game; they never include your name or contacts. "
              "Adverts are shown by our partners.");

  // One consent line: object name, text key with its English fallback, and height in the window.
  // The two member pointers name the AgreeController method that a tap calls and the field that
  // receives the mark's id.
  struct Row {
    const char* name;
    const char* key;
    const char* fallback;
    float y;
    void (AgreeController::*handler)();
    engine::ObjectId AgreeController::*mark;
  };
  const Row rows[] = {{"Check1", "AgreeCheck1", "I agree to the Terms of Service (required)", -200,
                       &AgreeController::OnCheck1, &AgreeController::Check1Mark},
                      {"Check2", "AgreeCheck2", "I agree to the Privacy Policy (required)", -355,
                       &AgreeController::OnCheck2, &AgreeController::Check2Mark}};
  // The rows stand 155 apart (-200 and -355) and are 130 high, which leaves a gap of 25 between
  // them.
  for (const Row& row : rows) {
    engine::Picture* face = ui::Sliced(row.name, window, ui::art::Row, {{0, row.y}, {860, 130}}, 40);
    // The whole row is the button, not just the box, so its face has to take touches.
    face->raycastTarget = true;
    GameObject* o = &face->gameObject();
    // Copied out of the row because the table is local to this function and is gone by the time a
    // tap runs the callback; a reference to the row would dangle.
    auto handler = row.handler;
    o->AddComponent<engine::Button>()->onClick.AddListener([agree, handler] { (agree->*handler)(); });
    GameObject* box = &ui::Image("Box", o, "Textures/UI/CheckBox_Off", {{-360, 0}, {80, 80}})->gameObject();
    GameObject* mark = &ui::Image("Mark", box, "Textures/UI/CheckBox_On", {{0, 0}, {80, 80}})->gameObject();
    // Writes through the member pointer, so the first pass fills Check1Mark and the second
    // Check2Mark. The mark is a child of the box with the same size and covers it exactly.
    agree->*row.mark = mark->id();
    engine::Label* label = ui::Text("Label", o, row.fallback, {{50, 0}, {700, 110}},
                                    {.size = 36, .align = engine::TextAnchor::MiddleLeft, .fitMin = 22});
    texts->Bind(label, row.key, row.fallback);
  }
  engine::Label* hint = ui::Text("Hint", window, "Accept both to start the game.", {{0, -500}, {860, 70}},
                                 {.size = 32, .color = ui::kTextSoft});
  texts->Bind(hint, "AgreeHint", "Accept both to start the game.");
  ui::RoundButton("CloseButton", window, ui::Face::Red, ui::art::Icon("Close"), {{440, 600}, {110, 110}},
                  [agree] { agree->OnClose(); });
}

}  // namespace qb
