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
#include "menus/main/MenuUi.h"
#include "menus/main/SetupCamera.h"
#include "menus/startup/AgreeController.h"
#include "menus/startup/LoadingScene.h"
#include "menus/startup/LogoController.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = menu_ui;

void Camera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x070b1e);
  cam->AddComponent<SetupCamera>();
}

GameObject* Canvas() {
  GameObject* canvas = GameObject::Create(std::string(Tag::MainCanvas));
  canvas->SetTag(std::string(Tag::MainCanvas));
  canvas->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(*canvas);
  GameObject* bg = GameObject::Create("Background", canvas);
  engine::RectTransform::Of(*bg).Stretch();
  bg->AddComponent<engine::Picture>("Textures/Backgrounds/Loading")->raycastTarget = false;
  return canvas;
}

}  // namespace

void BuildLogoScene(engine::Scene&) {
  Camera();
  GameObject* canvas = Canvas();
  ui::Image("TitleDragon", canvas, "Menu/TitleDragon", {0, 140}, {560, 560});
  ui::ShadowText("Title", canvas, "Quellbrand", {0, -250}, {900, 160}, 128, ui::kGold);
  GameObject::Create("LogoController")->AddComponent<LogoController>();
}

void BuildLoadingScene(engine::Scene&) {
  Camera();
  GameObject* canvas = Canvas();
  const bool korea = TextManager::Instance().CurrentContryCode() == "KOR";
  ui::Image("Logo", canvas, korea ? "Menu/Logo" : "Menu/Logo_Global", {0, 520}, {720, 468});
  // The loading overlay's ball bounces just below the title, at the centre of the screen.
  ui::ShadowText("Title", canvas, "Quellbrand", {0, 230}, {900, 150}, 120, ui::kGold);
  engine::Label* loading = ui::Text("LoadingText", canvas, "Loading...", {0, -40}, {800, 70}, 42, ui::kTextSoft);
  auto* texts = canvas->AddComponent<ui::MenuTexts>();
  texts->Bind(loading, "LoadingText", "Loading...");
  GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildAgreeScene(engine::Scene&) {
  Camera();
  GameObject* canvas = Canvas();
  auto* texts = canvas->AddComponent<ui::MenuTexts>();
  auto* agree = canvas->AddComponent<AgreeController>();

  GameObject* window = ui::Node("Window", canvas, {0, 0}, {960, 1280});
  ui::Sliced("Frame", window, "UI/Panel", {0, 0}, {960, 1280}, 40);
  ui::Sliced("Header", window, "UI/Panel_Header", {0, 555}, {640, 120}, 44);
  engine::Label* title = ui::ShadowText("Title", window, "Terms of Use", {0, 559}, {600, 100}, 54, ui::kTextLight);
  ui::FitText(title, 32, 54);
  texts->Bind(title, "AgreeTitle", "Terms of Use");

  ui::Sliced("TermsBox", window, "UI/Panel_Inner", {0, 190}, {860, 540}, 28);
  engine::Label* terms = ui::Text("Terms", window, "", {0, 190}, {790, 480}, 36, ui::kTextLight,
                                  engine::TextAnchor::UpperLeft);
  terms->SetLineSpacing(1.15f);
  texts->Bind(terms, "AgreeTerms",
              "Quellbrand keeps your progress on this device and, if you sign in, in your cloud save. "
              "Play statistics help us improve the game; they never include your name or contacts. "
              "Adverts are shown by our partners.");

  struct Row {
    const char* name;
    const char* key;
    const char* fallback;
    float y;
    void (AgreeController::*handler)();
    engine::ObjectId AgreeController::*mark;
  };
  const Row rows[] = {
      {"Check1", "AgreeCheck1", "I agree to the Terms of Service (required)", -200, &AgreeController::OnCheck1,
       &AgreeController::Check1Mark},
      {"Check2", "AgreeCheck2", "I agree to the Privacy Policy (required)", -355, &AgreeController::OnCheck2,
       &AgreeController::Check2Mark}};
  for (const Row& row : rows) {
    engine::Picture* face = ui::Sliced(row.name, window, "UI/Row", {0, row.y}, {860, 130}, 40);
    face->raycastTarget = true;
    GameObject* o = &face->gameObject();
    auto handler = row.handler;
    o->AddComponent<engine::Button>()->onClick.AddListener([agree, handler] { (agree->*handler)(); });
    GameObject* box = &ui::Image("Box", o, "UI/CheckBox_Off", {-360, 0}, {80, 80})->gameObject();
    GameObject* mark = &ui::Image("Mark", box, "UI/CheckBox_On", {0, 0}, {80, 80})->gameObject();
    agree->*row.mark = mark->id();
    engine::Label* label = ui::Text("Label", o, row.fallback, {50, 0}, {700, 110}, 36, ui::kTextLight,
                                    engine::TextAnchor::MiddleLeft);
    ui::FitText(label, 22, 36);
    texts->Bind(label, row.key, row.fallback);
  }
  engine::Label* hint = ui::Text("Hint", window, "Accept both to start the game.", {0, -500}, {860, 70}, 32,
                                 ui::kTextSoft);
  texts->Bind(hint, "AgreeHint", "Accept both to start the game.");
  ui::RoundButton("CloseButton", window, "Red", "Close", {440, 600}, 110, [agree] { agree->OnClose(); });
}

}  // namespace qb
