/*
 * Builds the fishing port screen in code: the camera, the canvas, the tank, the bars, the tab
 * views and the pop-up windows. The scene builder makes one canvas with the controller on it, then
 * runs a chain of builders that share the Refs struct; a builder hangs widgets under the canvas
 * and stores the ids of those that must change later in the controller or a counter component.
 * Control flows back through click lambdas that hold the controller's pointer and call its OnClick
 * methods. Amounts and gauges get placeholder values here. Registration makes the effect and
 * creature templates known along with the scene, so they exist before a build can refer to them.
 */
#include "fishport/screen/FishingPortScene.h"

#include <fmt/format.h>

#include <string>

#include "core/HighContrast.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "fishport/PortRules.h"
#include "fishport/screen/FishingPortManager.h"
#include "fishport/screen/PortCounters.h"
#include "fishport/tank/CreatureTemplates.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/LocalTexts.h"
#include "ui/Panels.h"
#include "ui/Tabs.h"
#include "ui/Widgets.h"

namespace qb {
namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

/// Canvas pixels per tank unit: the creatures wander on a circle of two units.
constexpr float kTankScale = 150;
// Positions are measured from the centre of the parent with y upwards. The tank is 1040 high
// around y 170, so it spans y -350 to 690 and ends just below the row of size counters, whose
// lower edge is at 700.
constexpr Vec2 kTankPos{0, 170};
constexpr Vec2 kTankSize{1000, 1040};
// One key serves both as the prefab's registration name and as the template name given to the
// controller; the two must stay equal or the effect can't be found when it is played.
constexpr const char* kEffect = "Prefabs/FishingPort/Effect";

// Working pointers for a single build. The struct is a local of the scene builder, so click
// lambdas must copy the controller pointer out of it and not capture the struct by reference, as
// they outlive it.
struct Refs {
  GameObject* canvas = nullptr;
  FishingPortManager* port = nullptr;
  ui::LocalTexts* texts = nullptr;
};

// Binds the label to a text key and hands the same label back, so that a call can wrap the
// creation of a label and still be used for its id.
engine::Label* Localised(Refs& r, engine::Label* label, const char* key, const char* fallback) {
  r.texts->Bind(label, key, fallback);
  return label;
}

// Relies on the caption being a child named "Label" and gives null when that child or its label
// component is absent.
engine::Label* CaptionOf(engine::Button* button) {
  GameObject* o = button->gameObject().FindChild("Label");
  return o ? o->GetComponent<engine::Label>() : nullptr;
}

// A null key leaves the caption as the finished text passed in fallback, which suits captions with
// a price already put in. With a key, the button must have its "Label" child, because the label
// found is bound directly.
engine::Button* TextButton(Refs& r, const char* name, GameObject* parent, Face face, ui::Box box, const char* key,
                           const char* fallback, std::function<void()> onClick, float fontSize = 40) {
  engine::Button* b = ui::LabelButton(name, parent, face, box, fallback, fontSize, std::move(onClick));
  if (key) Localised(r, CaptionOf(b), key, fallback);
  return b;
}

void BuildCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::Hex(0x062a3a);
  // The size is worked out from the screen height at the moment of the build; nothing in this
  // function updates it afterwards.
  camera->SetOrthographicSize(
      static_cast<float>(engine::Camera::OrthographicSizeForScreenHeight(engine::Screen::height())));
}

// Layers the tank as rim, clipped water and creature root. The creatures' root must stay under the
// water node, since that is where the clipping mask sits.
void BuildTank(Refs& r) {
  ui::Sliced("Tank", r.canvas, "Textures/FishingPort/Tank", {kTankPos, kTankSize}, 80);
  GameObject* tank = r.canvas->FindChild("Tank");
  // The water inside the rim: a long dragon's trailing body stays in the tank.
  GameObject* water = ui::Node("Water", tank, {{0, 0}, {kTankSize.x - 40, kTankSize.y - 40}});
  // Clips to 960 by 1000 pixels, which is 20 pixels inside the tank picture on each side.
  water->AddComponent<engine::RectMask>();
  GameObject* grub = ui::Node("FishGrub", water, {{0, 0}, {0, 0}});
  // The root has no size of its own and only scales its children, so creatures can be placed in
  // tank units: one at (2, 0) appears 300 canvas pixels to the right of the centre.
  grub->transform().SetLocalScale({kTankScale, kTankScale, 1});
  r.port->FishGrub = grub->id();
  r.port->EffectObj = kEffect;
}

// The lambdas here and in the other builders hold a bare controller pointer. It is a component of
// the canvas that these buttons hang under, so a button moved out of that canvas could outlive
// what it calls.
void BuildTopBar(Refs& r) {
  FishingPortManager* pm = r.port;
  GameObject* bar = ui::Node("TopBar", r.canvas, {{0, 860}, {1080, 140}});
  ui::RoundButton("MainMenuButton", bar, Face::Blue, ui::art::Icon("Home"), {{-462, 0}, {104, 104}},
                  [pm] { pm->OnClick_MainMenu(); });
  ui::CounterLook look;
  look.symbol = "Textures/UI/Symbol_DragonBall";
  ui::Counter balance = ui::NumberPlate("DragonBall", bar, {{-60, 0}, {420, 100}}, look);
  // The component sits on the plate but writes to the value label, so it is given that label's id.
  auto* roll = balance.plate->AddComponent<gameScorePoint>();
  roll->GamePointText = balance.value->gameObject().id();
  ui::RoundButton("VideoButton", bar, Face::Gold, ui::art::Icon("Video"), {{344, 0}, {104, 104}},
                  [pm] { pm->OnClick_Video(); });
  ui::RoundButton("TutorialButton", bar, Face::Blue, ui::art::Icon("Book"), {{462, 0}, {104, 104}},
                  [pm] { pm->OnClick_Tutorial(); });
}

// Makes one counter for each record kind. Array position is the kind number, 0 for S up to 4 for
// D, so the labels, the names and both id arrays must keep the same order.
void BuildSizes(Refs& r) {
  GameObject* row = ui::Node("Sizes", r.canvas, {{0, 740}, {1000, 80}});
  auto* counter = row->AddComponent<FishTextCount>();
  const char* labels[5] = {"S", "M", "L", "E", "D"};
  const char* names[5] = {"Size_S", "Size_M", "Size_L", "Size_E", "Size_D"};
  for (int k = 0; k < 5; ++k) {
    // Gives centres -400, -200, 0, 200 and 400. With plates 180 wide this leaves gaps of 20 and
    // keeps the outer edges at -490 and 490, inside the 1000-wide row.
    const float x = -400.0f + 200.0f * static_cast<float>(k);
    ui::Sliced(std::string(names[k]) + "Plate", row, ui::art::Plate, {{x, 0}, {180, 72}}, 30, 1.4f);
    ui::Text(std::string(names[k]) + "Label", row, labels[k], {{x - 50, 0}, {60, 60}},
             {.size = 34, .color = ui::kGold, .bold = true});
    engine::Label* count = ui::Text(names[k], row, "0", {{x + 25, 0}, {100, 60}}, {.size = 38, .bold = true});
    // The same label is handed to two holders, the counter component on the row and the
    // controller, so both must be kept in step if the label is replaced.
    counter->Size[static_cast<std::size_t>(k)] = count->gameObject().id();
    r.port->SizeTexts[static_cast<std::size_t>(k)] = count->gameObject().id();
  }
}

void BuildPortView(Refs& r) {
  FishingPortManager* pm = r.port;
  GameObject* view = ui::Node("MyPortUi", r.canvas, {{0, -560}, {1080, 260}});
  r.port->MyPortUi = view->id();
  ui::RoundButton("FoodButton", view, Face::Gold, ui::art::Icon("Food"), {{-380, 40}, {150, 150}},
                  [pm] { pm->OnClick_FoodOpen(); });
  // This button and the revival button share one handler; the string is what tells them apart, so
  // it must match the spelling the handler expects.
  ui::RoundButton("CleanButton", view, Face::Blue, ui::art::Icon("Clean"), {{-190, 40}, {150, 150}},
                  [pm] { pm->OnClick_Revival_Clean_Open("clean"); });
  ui::RoundButton("RevivalButton", view, Face::Red, ui::art::Icon("Revival"), {{0, 40}, {150, 150}},
                  [pm] { pm->OnClick_Revival_Clean_Open("revival"); });
  TextButton(
      r, "StartButton", view, Face::Gold, {{300, 40}, {380, 150}}, "FIshingPortButton21", "Start Game",
      [pm] { pm->OnClick_Start(); }, 46);

  // The two option boxes open above their buttons.
  GameObject* clean = &ui::Panel("FishCleanBox", view, {{-190, 330}, {520, 300}})->gameObject();
  // The option boxes are children of the port view, so hiding that view hides them too. They are
  // 300 high around y 330, so they start at 180, above the buttons' top edge at 115.
  r.port->FishCleanBox = clean->id();
  // No key is given because the caption is already looked up and formatted. The temporary string
  // behind c_str() lives until the call ends, so the pointer must not be kept beyond it.
  TextButton(r, "VideoClean", clean, Face::Gold, {{0, 62}, {440, 110}}, nullptr,
             PortTextWith("PortCleanVideo", "Clean Up (Video)", {}).c_str(), [pm] { pm->OnClick_MoveDeletFish(); });
  // The price shown comes from the rules' constant, so a changed price reaches the caption without
  // an edit here.
  TextButton(r, "PointClean", clean, Face::Blue, {{0, -70}, {440, 110}}, nullptr,
             PortTextWith("PortCleanPoint", "Clean Up  {0}", std::to_string(port::CLEAN_PRICE)).c_str(),
             [pm] { pm->OnClick_PointDeletFish(); });
  // This box spans x -260 to 260 and the clean-up box -450 to 70 at the same height, so they
  // overlap when both are shown.
  GameObject* revival = &ui::Panel("FishRevivalBox", view, {{0, 330}, {520, 300}})->gameObject();
  r.port->FishRevivalBox = revival->id();
  TextButton(r, "FishRevival", revival, Face::Gold, {{0, 62}, {440, 110}}, nullptr,
             PortTextWith("PortReviveFish", "Fish  {0}", std::to_string(port::REVIVE_FISH_PRICE)).c_str(),
             [pm] { pm->OnClick_AllFish_Revival(); });
  TextButton(r, "AllRevival", revival, Face::Red, {{0, -70}, {440, 110}}, nullptr,
             PortTextWith("PortReviveAll", "All  {0}", std::to_string(port::REVIVE_ALL_PRICE)).c_str(),
             [pm] { pm->OnClick_All_Revival(); });
}

// Builds the four merge rows. Row i turns kind i into kind i + 1, and i is also the index into the
// controller's count and button arrays.
void BuildFishView(Refs& r) {
  GameObject* view = &ui::Panel("MyFishUi", r.canvas, {{0, -420}, {1020, 600}})->gameObject();
  r.port->MyFishUi = view->id();
  GameObject* move = ui::Node("Move", ui::Node("MovePanel", view, {{0, 0}, {1000, 580}}), {{0, 0}, {1000, 580}});
  struct Slot {
    const char* from;
    const char* to;
    const char* fromKey;
    const char* toKey;
  };
  // The target of each of the first three rows is the source of the row below it, so a renamed
  // kind or changed key has to be altered in both places.
  const Slot slots[4] = {{"Small Fish", "Medium Fish", "FIshingPortButton04", "FIshingPortButton05"},
                         {"Medium Fish", "Large Fish", "FIshingPortButton05", "FIshingPortButton06"},
                         {"Large Fish", "Little Dragon", "FIshingPortButton06", "FIshingPortButton07"},
                         {"Little Dragon", "Dragon", "FIshingPortButton07", "FIshingPortButton08"}};
  for (int i = 0; i < 4; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Row centres fall at 210, 75, -60 and -195. Rows 120 high leave gaps of 15, and the lowest
    // edge, -255, stays within the 580-high panel.
    GameObject* item =
        ui::Node(fmt::format("Item_{}", i), move, {{0, 210.0f - 135.0f * static_cast<float>(i)}, {960, 120}});
    ui::Sliced("Back", item, "Textures/FishingPort/Row", {{0, 0}, {960, 120}}, 40);
    Localised(r, ui::Text("From", item, slots[i].from, {{-330, 22}, {260, 50}}, {.size = 30, .fitMin = 18}),
              slots[i].fromKey, slots[i].from);
    ui::Image("Arrow", item, ui::art::Icon("ArrowRight"), {{-175, 22}, {40, 40}});
    Localised(r,
              ui::Text("To", item, slots[i].to, {{-30, 22}, {240, 50}}, {.size = 30, .color = ui::kGold, .fitMin = 18}),
              slots[i].toKey, slots[i].to);
    GameObject* gage = ui::Node("Gage", item, {{-180, -28}, {500, 34}});
    ui::Sliced("Gage_Back", gage, "Textures/UI/Gauge_Back", {{0, 0}, {500, 34}}, 20, 1.2f);
    engine::Picture* fill = ui::Image("Gage_On", gage, "Textures/UI/Gauge_Fill", {{0, 0}, {500, 34}}, false);
    // The fill amount only has a meaning for a filled picture, so type and direction are set
    // first. An amount of 0 draws an empty gauge, in line with the starting count beside it.
    fill->type = engine::Picture::Type::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    // Placeholder text: the first three rows count towards ten, while the last one, from little
    // dragon to dragon, shows a target of one.
    engine::Label* count =
        ui::Text("Count", item, i < 3 ? "0/10" : "0/1", {{160, 0}, {140, 60}}, {.size = 36, .bold = true});
    r.port->FishCount[s] = count->gameObject().id();
    engine::Picture* face = ui::Image("Button", item, "Textures/FishingPort/Button_Off", {{360, 0}, {200, 96}}, false);
    // The picture has to accept pointer hits for the button on it to be pressed. No click handler
    // is attached here; the button is reachable through the id stored in FishItemButton.
    face->raycastTarget = true;
    face->gameObject().AddComponent<engine::Button>();
    Localised(
        r,
        ui::Text("Label", &face->gameObject(), "Merge", {{0, 4}, {180, 60}}, {.size = 34, .bold = true, .fitMin = 20}),
        "FIshingPortButton09", "Merge");
    r.port->FishItemButton[s] = face->gameObject().id();
  }
}

// Holds both faces of the dragon tab, the message for having no dragons and the list of rows. Both
// are created here without choosing between them.
void BuildDragonView(Refs& r) {
  GameObject* view = &ui::Panel("DragonUi", r.canvas, {{0, -420}, {1020, 600}})->gameObject();
  r.port->DragonUi = view->id();
  GameObject* empty = ui::Node("NoCountDragonPopup", view, {{0, 20}, {900, 500}});
  ui::Image("Egg", empty, "Textures/FishingPort/NoDragon", {{0, 60}, {400, 300}});
  Localised(
      r,
      ui::Text("Text", empty, "Merge ten large fish to hatch a little dragon!", {{0, -160}, {860, 100}}, {.size = 36}),
      "PortNoDragon", "Merge ten large fish to hatch a little dragon!");
  const char* kinds[2] = {"Food_E", "Food_D"};
  for (int i = 0; i < 2; ++i) {
    GameObject* plate = ui::Node(kinds[i], view, {{-300.0f + 600.0f * static_cast<float>(i), 250}, {260, 70}});
    // The food pictures are numbered by kind, and dragons start at 3: i = 0 loads Food_3 and i = 1
    // loads Food_4. The controller's array for these two labels starts at 0 instead.
    ui::Image("Icon", plate, fmt::format("Textures/FishingPort/Food_{}", 3 + i), {{-80, 0}, {64, 64}});
    engine::Label* stock = ui::Text("Stock", plate, FoodStockText(1), {{40, 0}, {160, 60}}, {.size = 34, .bold = true});
    r.port->DragonUi_FoodItem[static_cast<std::size_t>(i)] = stock->gameObject().id();
  }
  // The list starts out empty and its id is the place where rows are added. Its top edge is at
  // 200, which leaves 15 pixels below the food plates.
  ui::ListView* rows = ui::List("Rows", view, {{0, -40}, {980, 480}}, 230, 20);
  r.port->DragonPanelRTF = rows->gameObject().id();
}

// Covers the three fish kinds; dragons have their food stock in the dragon view. The row number
// serves as the index into the component's three arrays and as the size passed to the feed
// handler, so rows can't be reordered on their own.
void BuildFoodPanel(Refs& r) {
  FishingPortManager* pm = r.port;
  GameObject* panel = &ui::Panel("FoodUi", r.canvas, {{0, -420}, {1020, 640}})->gameObject();
  r.port->FoodUi = panel->id();
  auto* food = panel->AddComponent<FoodUi>();
  const char* sizes[3] = {"FIshingPortButton04", "FIshingPortButton05", "FIshingPortButton06"};
  const char* fallbacks[3] = {"Small Fish", "Medium Fish", "Large Fish"};
  for (int i = 0; i < 3; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Row centres are 200, 40 and -120, so the last row ends at -190 and clears the shop and close
    // buttons, whose top edges are at -220.
    GameObject* row =
        ui::Node(fmt::format("Row_{}", i), panel, {{0, 200.0f - 160.0f * static_cast<float>(i)}, {960, 140}});
    ui::Sliced("Back", row, "Textures/FishingPort/Row", {{0, 0}, {960, 140}}, 40);
    ui::Image("Food", row, fmt::format("Textures/FishingPort/Food_{}", i), {{-410, 14}, {80, 80}});
    engine::Label* stock =
        ui::Text("Stock", row, FoodStockText(1), {{-410, -46}, {120, 36}}, {.size = 28, .bold = true, .fitMin = 18});
    food->GetItemCount[s] = stock->gameObject().id();
    // The high-contrast look's larger print: the name moves up so the two lines of the time stay clear of it.
    const bool large = HighContrast::On();
    // In the larger print the name's box covers y 22 to 66 and the time's box -68 to 20, so they
    // are 2 pixels apart. In the normal look the boxes are 11 to 61 and -63 to 27, which overlap
    // by 16.
    Localised(r,
              ui::Text("Kind", row, fallbacks[i], {{-180, large ? 44.0f : 36.0f}, {330, large ? 44.0f : 50.0f}},
                       {.size = 30, .color = ui::kGold, .fitMin = 18}),
              sizes[i], fallbacks[i]);
    // Caption and clock share one label with a line break between them. The caption is therefore
    // looked up once here and not bound to its key, and whoever rewrites the time has to write the
    // caption line as well.
    engine::Label* left = ui::Text(
        "LifeTime", row, TextManager::Instance().TextOr("FIshingPortButton19", "Time Left") + "\n00 : 00 : 00",
        {{-180, large ? -24.0f : -18.0f}, {330, large ? 88.0f : 90.0f}}, {.size = 30, .fitMin = large ? 24.0f : 0.0f});
    food->HungryTime[s] = left->gameObject().id();
    engine::Picture* warn = ui::Image("Warning", row, ui::art::Icon("Warning"), {{40, 0}, {64, 64}});
    // Starts hidden; the id stored next is what allows it to be shown later.
    warn->gameObject().SetActive(false);
    food->dieText[s] = warn->gameObject().id();
    TextButton(r, "FeedButton", row, Face::Green, {{300, 0}, {300, 110}}, "FIshingPortButton11", "Feed",
               [pm, i] { pm->OnClick_FoodBtn(i); });
  }
  engine::Label* hungry = Localised(
      r,
      ui::Text("Hungry", panel, "Hungry!", {{-300, -270}, {340, 60}}, {.size = 38, .color = ui::kGold, .bold = true}),
      "FIshingPortButton18", "Hungry!");
  food->fooddieText = hungry->gameObject().id();
  // The hunger notice is hidden in the same way, after its id has been taken from the label.
  hungry->gameObject().SetActive(false);
  TextButton(r, "ShopButton", panel, Face::Gold, {{150, -270}, {300, 100}}, "FIshingPortButton12", "Food Shop",
             [pm] { pm->OnClick_FoodShop_Open(); });
  ui::RoundButton("CloseButton", panel, Face::Red, ui::art::Icon("Close"), {{440, -270}, {100, 100}},
                  [pm] { pm->OnClick_FoodClose(); });
}

// Sells food for all five kinds, so the loop index is the kind number used for the picture, the
// price, the stock label and the purchase.
void BuildFoodShop(Refs& r) {
  FishingPortManager* pm = r.port;
  GameObject* root = ui::Fill("FoodShopUi", r.canvas);
  // Added before the window so that it lies behind it, over the rest of the screen.
  ui::Blocker("Dim", root, ui::kDim);
  GameObject* window = ui::Window(root, {960, 1000}, 560);
  // The title is made by the window helper and found by its path, so this line depends on the
  // helper keeping the names "Header" and "Title".
  Localised(r, window->FindChild("Header/Title")->GetComponent<engine::Label>(), "FIshingPortButton12", "Food Shop");
  const char* kinds[5] = {"FIshingPortButton04", "FIshingPortButton05", "FIshingPortButton06", "FIshingPortButton07",
                          "FIshingPortButton08"};
  const char* fallbacks[5] = {"Small Fish", "Medium Fish", "Large Fish", "Little Dragon", "Dragon"};
  for (int k = 0; k < 5; ++k) {
    const auto s = static_cast<std::size_t>(k);
    // Centres run from 300 down to -340 in steps of 160. The last row ends at -412.5, still inside
    // the 1000-high window.
    GameObject* row =
        ui::Node(fmt::format("Row_{}", k), window, {{0, 300.0f - 160.0f * static_cast<float>(k)}, {880, 145}});
    ui::Sliced("Back", row, ui::art::Row, {{0, 0}, {880, 145}}, 40);
    ui::Image("Food", row, fmt::format("Textures/FishingPort/Food_{}", k), {{-370, 0}, {100, 100}});
    Localised(r, ui::Text("Kind", row, fallbacks[k], {{-170, 28}, {280, 50}}, {.size = 32, .fitMin = 18}), kinds[k],
              fallbacks[k]);
    engine::Label* stock =
        ui::Text("Stock", row, FoodStockText(1), {{-170, -30}, {280, 50}}, {.size = 32, .color = ui::kGold});
    r.port->FoodItemCount[s] = stock->gameObject().id();
    // The caption is the price taken from the rules' table at build time; the click passes the
    // kind and not the price.
    engine::Button* buy =
        ui::IconButton("BuyButton", row, Face::Gold, {{260, 0}, {320, 110}}, "Textures/UI/Symbol_DragonBall",
                       std::to_string(port::FOOD_PRICE[k]), 38, [pm, k] { pm->OnClick_FoodShop_BuyItem(k); });
    (void)buy;
  }
  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"), {{430, 450}, {110, 110}},
                  [pm] { pm->OnClick_FoodShop_Exit(); });
  // The id is that of the full-screen root and not of the window, so switching it off removes the
  // dimming layer along with the window.
  r.port->FoodShopUi = root->id();
}

// One window serves every creature: the question names just the price of a single revival, and the
// creature is known only when the window is opened for it.
void BuildRevivalWindow(Refs& r) {
  FishingPortManager* pm = r.port;
  GameObject* root = ui::Fill("RevivalPopupUi", r.canvas);
  ui::Blocker("Dim", root, ui::kDim);
  GameObject* window = ui::Window(root, {860, 620}, 500);
  Localised(r, window->FindChild("Header/Title")->GetComponent<engine::Label>(), "FIshingPortButton14", "Revive");
  ui::Text("Text", window,
           PortTextWith("PortReviveAsk", "Revive for {0} Dragon Balls?", std::to_string(port::REVIVE_ONE_PRICE)),
           {{0, 80}, {760, 160}}, {.size = 40, .fitMin = 24});
  // These two captions are read once during the build, unlike the title, which is bound to its
  // key.
  const std::string yes = TextManager::Instance().TextOr("PopupYes", "Yes");
  const std::string no = TextManager::Instance().TextOr("PopupNo", "No");
  // No click handler is given here, whereas "No" closes the window straight away.
  ui::IconButton("Yes", window, Face::Gold, {{-190, -190}, {320, 130}}, ui::art::Icon("Check"), yes, 40);
  ui::IconButton("No", window, Face::Blue, {{190, -190}, {320, 130}}, ui::art::Icon("Close"), no, 40,
                 [pm] { pm->OnClick_Revival_Close(); });
  r.port->RevivalPopupUi = root->id();
}

// The tab faces are plain pictures with a button added, like the merge buttons, and get no click
// handler here; the controller receives their ids.
void BuildTabs(Refs& r) {
  GameObject* row = ui::Node("Tabs", r.canvas, {{0, -850}, {1080, 140}});
  const char* names[3] = {"Button_Port", "Button_Fish", "Button_Dragon"};
  const char* keys[3] = {"FIshingPortButton01", "FIshingPortButton02", "FIshingPortButton03"};
  const char* fallbacks[3] = {"My Port", "My Fish", "My Dragons"};
  // Pointers to the controller's three separate fields let one loop fill them. The order must
  // match the names and captions, or a tab would carry another tab's id.
  engine::ObjectId* ids[3] = {&r.port->Button_Port, &r.port->Button_Fish, &r.port->Button_Dragon};
  for (int i = 0; i < 3; ++i) {
    engine::Picture* face = ui::Image(names[i], row, "Textures/FishingPort/Button_Off",
                                      {{-340.0f + 340.0f * static_cast<float>(i), 0}, {320, 120}}, false);
    face->raycastTarget = true;
    face->gameObject().AddComponent<engine::Button>();
    Localised(r,
              ui::Text("Label", &face->gameObject(), fallbacks[i], {{0, 4}, {290, 80}},
                       {.size = 40, .bold = true, .fitMin = 22}),
              keys[i], fallbacks[i]);
    *ids[i] = face->gameObject().id();
  }
}

// The permission is read during the build, so it has to be set before the scene opens. When it is
// off nothing is created and the controller's TestButtonGrup keeps its default id.
void BuildTestPanel(Refs& r) {
  FishingPortManager* pm = r.port;
  if (!FishingPortManager::TestPanelAllowed()) return;
  ui::RoundButton("TestButton", r.canvas, Face::Red, ui::art::Icon("Plus"), {{226, 860}, {80, 80}},
                  [pm] { pm->OnClick_TestFishAdd_Button(); });
  GameObject* panel = &ui::Panel("TestButtonGrup", r.canvas, {{0, 300}, {1000, 420}})->gameObject();
  // These are the codes sent to the handler: the "+" captions send 0 to 4, the "x" captions 5 to
  // 9, and Reset sends 99. Codes and captions are paired by position.
  const int indices[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
  const char* captions[11] = {"+S", "+M", "+L", "+E", "+D", "xS", "xM", "xL", "xE", "xD", "Reset"};
  for (int i = 0; i < 11; ++i) {
    const int index = indices[i];
    // Lays the buttons out five to a row from the position, not the code. Position 7, "xL", is
    // column 2 of row 1 and lands at (0, 0); Reset, position 10, starts the third row at (-380,
    // -120).
    const float x = -380.0f + 190.0f * static_cast<float>(i % 5), y = 120.0f - 120.0f * static_cast<float>(i / 5);
    ui::LabelButton(fmt::format("Test_{}", index), panel, index == 99 ? Face::Red : Face::Blue, {{x, y}, {170, 100}},
                    captions[i], 34, [pm, index] { pm->OnClick_TestCreatFishButton(index); });
  }
  r.port->TestButtonGrup = panel->id();
}

// Returns early if the key is already taken, so repeated calls leave the first registration in
// place.
void RegisterEffect() {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (prefabs.Has(kEffect)) return;
  prefabs.Register(kEffect, [](GameObject* parent) {
    // Tank units: the effect sits on the creature at a little over its size.
    GameObject* o = GameObject::Create("Effect", parent);
    auto* picture = o->AddComponent<engine::Picture>("Textures/Effects/FeedBurst");
    // The burst covers the creature while it plays, so it must let presses through to what lies
    // beneath.
    picture->raycastTarget = false;
    // The size is in tank units: 1.4 becomes 210 canvas pixels at the tank's scale of 150.
    engine::RectTransform::Of(*o).SetSizeDelta({1.4f, 1.4f});
    return o;
  });
}

}  // namespace

// Runs the builders from back to front: the shop and revival windows come after the tabs so that
// their dimming layers cover them. The canvas, the text binder and the controller must exist
// before the first builder, which uses them without checks.
void BuildFishingPortScene(engine::Scene&) {
  BuildCamera();
  Refs r;
  r.canvas = ui::MainCanvas();
  r.texts = r.canvas->AddComponent<ui::LocalTexts>();
  GameObject* bg = GameObject::Create("Background", r.canvas);
  engine::RectTransform::Of(*bg).Stretch();
  bg->AddComponent<engine::Picture>("Textures/Backgrounds/FishingPort")->raycastTarget = false;
  // The controller's scene references are still empty when it is added and are filled by the
  // builders below, so nothing that runs during this call can rely on them.
  r.port = r.canvas->AddComponent<FishingPortManager>();

  BuildTank(r);
  BuildTopBar(r);
  BuildSizes(r);
  BuildPortView(r);
  BuildFishView(r);
  BuildDragonView(r);
  BuildFoodPanel(r);
  BuildTabs(r);
  BuildFoodShop(r);
  BuildRevivalWindow(r);
  BuildTestPanel(r);
}

// Has to run before the scene is opened by its name. It registers the build function and does not
// build anything on screen itself.
void RegisterFishingPortScene() {
  RegisterEffect();
  RegisterCreatureTemplates();
  engine::Engine::Get().scenes().Register(std::string(SceneIndex::FishingPort), BuildFishingPortScene);
}

}  // namespace qb
