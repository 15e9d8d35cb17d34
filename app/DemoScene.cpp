/*
 * Builds a small scene that exercises the engine: a ball bouncing in a walled box, and a canvas
 * with mixed Korean and English text, fill gauges, two buttons and a paged scroll view.
 * RegisterDemoScene stores the builder, which runs BuildWorld, then BuildUi, then the popup
 * manager's Init when the scene loads. Two small components give the canvas its behaviour, and the
 * "demo" dump section reads the click count and current page back from the live objects.
 */
#include "app/DemoScene.h"

#include <fmt/format.h>

#include "app/StateDump.h"
#include "core/PopupManager.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TrailRenderer.h"

namespace app {

using namespace engine;

namespace {

// Returns the object rather than its Picture, because callers go on to add a Button, a ScrollView
// or children to it.
GameObject* Panel(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color color) {
  auto* o = GameObject::Create(name, parent);
  RectTransform::Of(*o).Place({0.5f, 0.5f}, pos, size);
  o->AddComponent<Picture>()->SetColor(color);
  return o;
}

// Returns the Label, so callers can chain styling or keep it for later text changes.
Label* Text(const char* name, GameObject* parent, Vec2 pos, Vec2 size, std::string text, float fontSize) {
  auto* o = GameObject::Create(name, parent);
  RectTransform::Of(*o).Place({0.5f, 0.5f}, pos, size);
  auto* l = o->AddComponent<Label>(std::move(text), fontSize);
  l->SetAlignment(TextAnchor::MiddleCenter);
  return l;
}

/// Counts clicks of the demo button and shows them.
class ClickCounter : public Component {
 public:
  // May stay null: clicks are then counted without being shown. It is read at click time, so
  // BuildUi can set it after the component has been added.
  Label* label = nullptr;
  int clicks = 0;
  // Looks for the Button on its own object, so the Button has to be added first; without one no
  // listener is attached and clicks stays 0.
  void Awake() override {
    if (auto* b = gameObject().GetComponent<Button>())
      b->onClick.AddListener([this] {
        ++clicks;
        if (label) label->SetText(fmt::format("눌렀어요 Clicked: {}", clicks));
      });
  }
};

/// Sweeps the radial gauge so fills can be seen moving.
class GaugeSweep : public Component {
 public:
  void Update() override {
    if (auto* p = gameObject().GetComponent<Picture>()) {
      // A quarter of the circle per second, so a full sweep takes four seconds whatever the frame
      // rate. Past 1 the gauge restarts from empty, dropping the small excess.
      float a = p->fillAmount() + Time::deltaTime() * 0.25f;
      p->SetFillAmount(a > 1 ? 0 : a);
    }
  }
};

void BuildWorld() {
  auto* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->FitOrthographicSizeToScreen();
  cam->GetComponent<Camera>()->backgroundColor = Color::Hex(0x14213d);

  // A closed box in the lower half of the screen, and a ball that never stops bouncing in it.
  struct Wall {
    const char* name;
    Vec2 pos, size;
  };
  // Positions are centres. The side walls' inner faces lie at x = -4.25 and 4.25, the others at y
  // = -7.35 and -1.65. Top and bottom are 9.1 wide (8.8 between the side walls' centres plus one
  // thickness of 0.3), so the corners are closed.
  const Wall walls[] = {{"WallLeft", {-4.4f, -4.5f}, {0.3f, 6.0f}},
                        {"WallRight", {4.4f, -4.5f}, {0.3f, 6.0f}},
                        {"WallTop", {0, -1.5f}, {9.1f, 0.3f}},
                        {"WallBottom", {0, -7.5f}, {9.1f, 0.3f}}};
  for (const auto& w : walls) {
    auto* o = GameObject::Create(w.name);
    o->transform().SetPosition({w.pos.x, w.pos.y, 0});
    // Collider and sprite take the same size, so the wall that is seen is the wall that is hit.
    o->AddComponent<BoxCollider2D>()->SetSize(w.size);
    o->AddComponent<SpriteRenderer>("", w.size)->color = Color::Hex(0x8d99ae);
  }
  auto* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, -4.5f, 0});
  // The sprite is 0.5 across, twice the collider's radius of 0.25; change both together or the
  // ball will seem to bounce off thin air.
  ball->AddComponent<SpriteRenderer>("Textures/Demo/Ball", Vec2{0.5f, 0.5f})->sortingOrder = 2;
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->startWidth = 0.3f;
  // At the ball's starting speed of about 6.2 units per second, 0.35 seconds of trail is about 2.2
  // units long. Both colours share one hue and differ only in alpha, so the tail fades out.
  trail->time = 0.35f;
  trail->startColor = Color::Hex(0xffb830, 0.6f);
  trail->endColor = Color::Hex(0xffb830, 0.0f);
  // The ball starts at the centre of the box, clear of the walls, and is set moving by this one
  // velocity; no script here steers it afterwards.
  ball->AddComponent<Rigidbody2D>()->SetVelocity(Vec2{3.1f, 5.4f});
}

void BuildUi() {
  auto* canvas = GameObject::Create("MainCanvas");
  canvas->SetTag("MainCanvas");
  canvas->AddComponent<Canvas>();
  RectTransform::Of(*canvas);

  Text("Title", canvas, {0, 820}, {1000, 120}, "퀠브란트 <color=#ffb830>Quellbrand</color>", 80)->SetBold(true);
  Text("Subtitle", canvas, {0, 720}, {1000, 80}, "한글과 English, <size=30>작게 small</size> <b>굵게 bold</b>", 44);

  // Fills: horizontal, vertical and a sweeping radial gauge.
  auto* h = Panel("FillHorizontal", canvas, {-320, 520}, {300, 120}, Color::Hex(0x06d6a0));
  h->GetComponent<Picture>()->type = Picture::Type::Filled;
  // A quarter of the 300-unit width, so 75 units are filled.
  h->GetComponent<Picture>()->SetFillAmount(0.25f);
  auto* v = Panel("FillVertical", canvas, {0, 520}, {120, 300}, Color::Hex(0xef476f));
  v->GetComponent<Picture>()->type = Picture::Type::Filled;
  v->GetComponent<Picture>()->fillMethod = FillMethod::Vertical;
  v->GetComponent<Picture>()->fillOrigin = FillOrigin::Bottom;
  v->GetComponent<Picture>()->SetFillAmount(0.5f);
  auto* r = GameObject::Create("FillRadial", canvas);
  RectTransform::Of(*r).Place({0.5f, 0.5f}, {320, 520}, {260, 260});
  auto* rp = r->AddComponent<Picture>("Textures/Demo/Gauge");
  rp->type = Picture::Type::Filled;
  rp->fillMethod = FillMethod::Radial360;
  rp->fillOrigin = FillOrigin::Top;
  // GaugeSweep carries on from this value, so the first sweep reaches full after one second
  // instead of four.
  rp->SetFillAmount(0.75f);
  r->AddComponent<GaugeSweep>();

  // A button that counts its clicks.
  auto* button = Panel("DemoButton", canvas, {0, 250}, {520, 140}, Color::Hex(0xffd166));
  button->AddComponent<Button>();
  auto* caption = Text("Caption", button, {0, 0}, {500, 120}, "눌러 보세요 Press me", 48);
  caption->SetColor(Color::Hex(0x1d3557));
  // Added after the Button, which ClickCounter looks for in Awake.
  auto* counter = button->AddComponent<ClickCounter>();
  counter->label = caption;

  // A button that opens a notice; the notice pauses game time until it is closed (OK or the back key).
  auto* notice = Panel("NoticeButton", canvas, {0, -260}, {520, 120}, Color::Hex(0x8ecae6));
  notice->AddComponent<Button>()->onClick.AddListener([] {
    // The manager is looked up on each click, so the button does nothing when there is none.
    if (auto* pm = qb::PopupManager::Instance())
      pm->ShowNoticePopup(qb::NoticePopup::ButtonType::OK, "알림 Notice: 게임이 멈췄어요. The game is paused.");
  });
  Text("Caption", notice, {0, 0}, {500, 110}, "알림 열기 Open notice", 44)->SetColor(Color::Hex(0x1d3557));

  // A horizontal scroll view of three pages.
  auto* scroll = Panel("Pages", canvas, {0, 30}, {900, 220}, Color::Hex(0x1d3557));
  auto* sv = scroll->AddComponent<ScrollView>();
  // One page is as wide as the visible panel, and the pages below are laid out at the same
  // 900-unit spacing.
  sv->pageSize = 900;
  auto* content = GameObject::Create("Content", scroll);
  auto& crt = RectTransform::Of(*content);
  // Anchored to the left edge and stretched over the full height, so the size delta gives the
  // width directly and only an offset to the height. The width of 2700 is three pages of 900.
  crt.SetAnchors({0, 0}, {0, 1});
  crt.SetPivot({0, 0.5f});
  crt.SetSizeDelta({2700, 0});
  crt.SetAnchoredPosition({0, 0});
  sv->SetContent(&crt);
  const char* pages[] = {"첫째 쪽 Page 1", "둘째 쪽 Page 2", "셋째 쪽 Page 3"};
  const unsigned colours[] = {0x118ab2, 0x073b4c, 0x3a86ff};
  // The page count also appears in the two arrays, the content width and the "/ 3" texts, all of
  // which have to change with it.
  for (int i = 0; i < 3; ++i) {
    auto* p = GameObject::Create(fmt::format("Page{}", i + 1), content);
    auto& prt = RectTransform::Of(*p);
    prt.SetAnchors({0, 0}, {0, 1});
    prt.SetPivot({0, 0.5f});
    prt.SetSizeDelta({880, -20});
    // Each page is 880 wide in its 900-unit slot, which leaves 10 on either side: the second
    // covers 910 to 1790 of the slot from 900 to 1800.
    prt.SetAnchoredPosition({10.0f + 900.0f * static_cast<float>(i), 0});
    p->AddComponent<Picture>()->SetColor(Color::Hex(colours[i]));
    Text("Label", p, {0, 0}, {860, 200}, pages[i], 56);
  }
  // The first text is written by hand, because the listener below only runs when the page changes.
  // Page numbers there start at 0, hence the + 1.
  auto* pageLabel = Text("PageNumber", canvas, {0, -110}, {600, 60}, "1 / 3", 40);
  sv->onPageChanged.AddListener([pageLabel](int page) { pageLabel->SetText(fmt::format("{} / 3", page + 1)); });
}

}  // namespace

void RegisterDemoScene() {
  Engine::Get().scenes().Register(kDemoScene, [](Scene&) {
    BuildWorld();
    BuildUi();
    // Comes after BuildUi, when the object tagged MainCanvas already exists.
    if (auto* pm = qb::PopupManager::Instance()) pm->Init();
  });
  // Objects are found by type on each call, so no pointer outlives the scene. A key is left out
  // when its object is not there, and the empty object keeps the section from being null.
  StateDump::SetSection("demo", [] {
    nlohmann::json j = nlohmann::json::object();
    if (auto* counter = GameObject::FindObjectOfType<ClickCounter>()) j["clicks"] = counter->clicks;
    if (auto* sv = GameObject::FindObjectOfType<ScrollView>()) j["page"] = sv->currentPage();
    return j;
  });
}

}  // namespace app
