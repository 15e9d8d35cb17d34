/*
 * Builds the item shop's window, its tabbed pages and the rows within them. BuildItemShopPopup
 * lays out the frame and runs one page builder per tab from a table. Ball, item and special rows
 * share ShopRow, which creates the widgets and returns pointers to them; the caller then adds the
 * component that drives the row and wires it up. The list views call BuildCharacterBox and
 * BuildItemBox from their Awake, so those rows appear after the page around them. The controller
 * is attached last, when pages and tabs exist to be handed over.
 */
#include "menus/shop/ShopLook.h"

#include <utility>
#include <vector>

#include "core/HighContrast.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "menus/rewards/RandomItemDirection.h"
#include "menus/rewards/ShopVideoItemReward.h"
#include "menus/shop/BallScrollView.h"
#include "menus/shop/ItemScrollView.h"
#include "menus/shop/ShopUIController.h"
#include "menus/shop/SpecialItemButtons.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/LocalTexts.h"
#include "ui/Panels.h"
#include "ui/Tabs.h"
#include "ui/Widgets.h"
#include "ui/shared/DiamondCounter.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;
namespace text = shop::text;
using shop::BUTTON_FOLDER;
using shop::LIST_BOTTOM_MARGIN;

// The window fills the screen but for a margin; its header sits across the top edge.
constexpr Vec2 kShopWindowSize{1020, 1760};
constexpr float kHeaderWidth = 520;
// The vertical figures depend on each other: the tab strip spans 550 to 660, and the pages start
// exactly at its foot (-140 + 690 = 550) and end at -830, 50 above the window's lower edge. Change
// one and the others must follow.
constexpr float kTabsY = 605;
constexpr Vec2 kTabsSize{960, 110};
constexpr Vec2 kPagesPos{0, -140};
constexpr Vec2 kPagesSize{960, 1380};
constexpr float kWellInset = 10;  // the lists sit inside the well by this much

// A row: the tile at the left, the texts in the middle, the price or state at the right.
constexpr float kRowTileSize = 140;
constexpr float kRowTileInset = 20;
constexpr float kRightWidth = 176;
constexpr float kRightInset = 20;
constexpr float kRowBorder = 40;

constexpr const char* kSelectedMark = "Textures/UI/SelectedMark";
constexpr const char* kSelectedGlow = "Textures/UI/SelectedGlow";
constexpr const char* kBuyBadge = "Textures/UI/Badge_Buy";

// Carries the widgets of a new row from ShopRow to its caller. The pointers own nothing; the
// objects belong to the scene tree below root.
struct ShopRowParts {
  engine::Button* button = nullptr;
  GameObject* root = nullptr;
  GameObject* tile = nullptr;
  engine::Picture* icon = nullptr;
  engine::Label* name = nullptr;
  engine::Label* content = nullptr;
  GameObject* buyBadge = nullptr;
  engine::Label* price = nullptr;
  engine::Label* state = nullptr;
};

/// A row under `parent` at `box`: its face (the touch target), tile, texts, price tag and state caption.
ShopRowParts ShopRow(std::string name, GameObject* parent, ui::Box box, float tileSize = kRowTileSize) {
  ShopRowParts r;
  engine::Picture* face = ui::Sliced(std::move(name), parent, ui::art::Row, box, kRowBorder);
  // The background picture takes the touch, so the button reacts across the row and not just on
  // its tile.
  face->raycastTarget = true;
  r.root = &face->gameObject();
  r.button = r.root->AddComponent<engine::Button>();
  const Vec2 size = box.size;

  // For an 880 wide row with the 140 tile, tileX = -440 + 20 + 70 = -350 and the tile spans -420
  // to -280.
  const float tileX = -size.x * 0.5f + kRowTileInset + tileSize * 0.5f;
  r.tile = ui::Node("Tile", r.root, {{tileX, 0}, {tileSize, tileSize}});
  r.icon = ui::Image("Icon", r.tile, "", {{0, 0}, {tileSize, tileSize}});

  // The texts get what the tile and the right column leave over. In the same row that is -258 to
  // 232, so 490 wide around x = -13; the 180 tile of the special rows leaves 450.
  const float textLeft = tileX + tileSize * 0.5f + 22;
  const float textRight = size.x * 0.5f - kRightInset - kRightWidth - 12;
  const float textWidth = textRight - textLeft;
  const float textX = (textLeft + textRight) * 0.5f;
  const float h = size.y;
  // The high-contrast look's larger print: the description takes more of the row (three lines stay
  // readable), the name a little less.
  const bool large = HighContrast::On();
  // In a 160 high row the name's box shrinks from 54.4 to 44.8 for large print while the
  // description's grows from 80 to 99.2. The setting is read as the row is built, so rows already
  // made keep their proportions.
  r.name =
      ui::Text("Name", r.root, "", {{textX, h * (large ? 0.31f : 0.24f)}, {textWidth, h * (large ? 0.28f : 0.34f)}},
               {.size = 44,
                .color = ui::kText,
                .bold = true,
                .align = engine::TextAnchor::MiddleLeft,
                .wrap = false,
                .fitMin = 26});
  r.content =
      ui::Text("Content", r.root, "", {{textX, -h * (large ? 0.15f : 0.17f)}, {textWidth, h * (large ? 0.62f : 0.5f)}},
               {.size = 25, .color = ui::kTextSoft, .align = engine::TextAnchor::MiddleLeft, .fitMin = 16});

  // The price tag and the state caption share this column, 244 to 420 in an 880 wide row. Both are
  // created here, and the component added by the caller decides which one shows.
  const float rightX = size.x * 0.5f - kRightInset - kRightWidth * 0.5f;
  ui::CounterLook look;
  look.plate = ui::art::PanelInner;
  look.border = 28;
  look.symbol = ui::art::SymbolDiamond;
  look.symbolName = "DiamondSymbol";
  look.valueName = "Price";
  look.value = {.size = 48, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 26};
  ui::Counter price = ui::NumberPlate("BuyBadge", r.root, {{rightX, -6}, {kRightWidth, 80}}, look);
  r.buyBadge = price.plate;
  r.price = price.value;
  ui::Badge("Tag", r.buyBadge, kBuyBadge, 60, ui::kTopLeft, Vec2{34, 10});
  r.state = ui::Text("State", r.root, "", {{rightX, 0}, {kRightWidth, h * 0.5f}},
                     {.size = 38, .color = ui::kTextSoft, .bold = true, .wrap = false, .fitMin = 20});
  return r;
}

/// A page's list filling the page inside the well; returns its content.
GameObject* ShopPageList(GameObject* page, const char* name, ui::ListView** list = nullptr) {
  // The well's inset is taken off on both sides, leaving 940 by 1360, enough for the 880 wide
  // boxes with 30 to spare at either side.
  ui::ListView* l = ui::List(name, page, {{0, 0}, kPagesSize - Vec2{2 * kWellInset, 2 * kWellInset}}, 100, 0);
  // Callers that add a component to the list need the view itself, and the returned content is not
  // enough for that.
  if (list) *list = l;
  return engine::Engine::Get().Resolve(l->content);
}

void SetShopContentHeight(GameObject* content, float height) {
  auto& rect = engine::RectTransform::Of(*content);
  rect.SetSizeDelta({rect.sizeDelta().x, height});
}

// ---- pages -----------------------------------------------------------------------------------------

void BuildItemPage(GameObject* page, ui::LocalTexts* texts) {
  ui::ListView* list = nullptr;
  GameObject* content = ShopPageList(page, "ItemScrollView", &list);
  auto* view = list->gameObject().AddComponent<ItemScrollView>();
  // ItemScrollView::Awake gives up without Content, so this has to be set before it runs.
  view->Content = content->id();

  // The video's random item follows the last box.
  const int count = static_cast<int>(ItemScrollView::ItemsOnSale().size());
  constexpr float kVideoRowHeight = 230;
  // The slot after the last box gives the row's upper edge. With three items slot 3 is centred 615
  // down, so top = 615 - 80 = 535, which is 15 below the last box, the same gap as between boxes.
  // The 230 high row is then centred at y = -650.
  const float top = -view->SlotPosition(count).y - ItemScrollView::BOX_HEIGHT * 0.5f;
  const float y = -(top + kVideoRowHeight * 0.5f);
  engine::Picture* row = ui::Sliced("VideoRow", content, ui::art::Row,
                                    {{0, y}, {ItemScrollView::BOX_WIDTH, kVideoRowHeight}, ui::kTop}, kRowBorder);
  GameObject* r = &row->gameObject();
  // The texts span -420 to -56 and the video slot below starts at -34, so the two halves of the
  // row stay apart.
  constexpr float kTextX = -238, kTextWidth = 364;
  auto* title = ui::Text("Title", r, "", {{kTextX, 52}, {kTextWidth, 64}},
                         {.size = 42,
                          .color = ui::kGold,
                          .bold = true,
                          .align = engine::TextAnchor::MiddleLeft,
                          .wrap = false,
                          .fitMin = 24});
  texts->Bind(title, text::VideoTitle, "Free Item");
  auto* body = ui::Text("Text", r, "", {{kTextX, -32}, {kTextWidth, 110}},
                        {.size = 28, .color = ui::kTextSoft, .align = engine::TextAnchor::MiddleLeft, .fitMin = 18});
  texts->Bind(body, text::VideoText, "Watch a video for a random play item.");
  GameObject* slot = ui::Node("VideoSlot", r, {{196, 0}, {460, 150}});
  BuildShopVideoItemReward(slot);
  // The video row has to be part of the height, or the list could not scroll down to it. Three
  // items give 535 + 230 + LIST_BOTTOM_MARGIN.
  SetShopContentHeight(content, top + kVideoRowHeight + LIST_BOTTOM_MARGIN);
}

void BuildBallPage(GameObject* page, ui::LocalTexts* texts) {
  ui::ListView* list = nullptr;
  GameObject* content = ShopPageList(page, "BallScrollView", &list);
  auto* view = list->gameObject().AddComponent<BallScrollView>();
  view->Content = content->id();
  // Above the first ball: how the page works.
  const float hintY = (BallScrollView::FIRST_Y + BallScrollView::BOX_HEIGHT * 0.5f) * 0.5f;
  // The first ball's upper edge is at -280 + 80 = -200, so hintY is -100, the middle of the free
  // strip. The 110 high hint leaves 45 above and below; a smaller FIRST_Y offset would squeeze it.
  auto* hint = ui::Text("Hint", content, "", {{0, hintY}, {BallScrollView::BOX_WIDTH - 40, 110}, ui::kTop},
                        {.size = 34, .color = ui::kTextSoft, .fitMin = 20});
  texts->Bind(hint, text::BallHint, "Tap a ball you own to play with it.");
}

// ButtonT needs an OnClick method and the widget fields assigned below; a new kind of special item
// needs such a class and one more call in BuildSpecialPage.
template <class ButtonT>
void SpecialRow(GameObject* page, const char* name, float y, const char* picture) {
  constexpr Vec2 kSize{880, 250};
  constexpr float kBigTile = 180;
  ShopRowParts r = ShopRow(name, page, {{0, y}, kSize, ui::kTop}, kBigTile);
  auto* button = r.root->AddComponent<ButtonT>();
  r.button->onClick.AddListener([button] { button->OnClick(); });
  button->Icon = r.icon;
  button->NameText = r.name;
  button->ContentText = r.content;
  button->PriceText = r.price;
  button->StateText = r.state;
  button->BuyBadge = r.buyBadge->id();
  // The picture for an owned item is derived from the plain one: "ColorBlock" leads to
  // "ColorBlock_on" in the same folder, so both sprites must exist under these names.
  button->Picture = std::string(BUTTON_FOLDER) + picture;
  button->BoughtPicture = button->Picture + "_on";

  // The glow and the check hang below one node, so switching that node hides or shows them
  // together. At 204 it stands out 12 beyond the 180 tile on each side.
  GameObject* markRoot = ui::Node("SelectedItemMark", r.tile, {{0, 0}, {kBigTile + 24, kBigTile + 24}});
  auto* mark = markRoot->AddComponent<SelectedItemMark>();
  mark->Mark1 = ui::Image("Glow", markRoot, kSelectedGlow, {{0, 0}, {kBigTile + 24, kBigTile + 24}});
  mark->Mark2 = ui::Image("Check", markRoot, kSelectedMark, {{0, 0}, {kBigTile + 24, kBigTile + 24}});
  button->Mark = markRoot->id();
}

void BuildSpecialPage(GameObject* page, ui::LocalTexts* texts) {
  // This page has no scrolling list, so its contents must fit 1380. The rows span 35 to 285 and
  // 315 to 565 below the top, and the hint ends at 795.
  SpecialRow<GuideItemButton>(page, "GuideButton", -160, "SpecialGuide");
  SpecialRow<SpecialBrickItemButton>(page, "BrickButton", -440, "ColorBlock");
  auto* hint =
      ui::Text("Hint", page, "", {{0, -720}, {820, 150}, ui::kTop}, {.size = 32, .color = ui::kTextSoft, .fitMin = 20});
  texts->Bind(hint, text::SpecialHint, "Special items are yours for good.\nTap one you own to switch it.");
}

}  // namespace

// ---- rows ------------------------------------------------------------------------------------------

namespace shop {

// Makes an empty row. The caller has to follow with SetCharacterData; until then data() is null,
// taps are ignored and the list's Refresh skips the row.
UICharacterBox* BuildCharacterBox(GameObject* content, std::string name, Vec2 size, Vec2 pos) {
  engine::Engine::ConstructionScope scope;
  ShopRowParts r = ShopRow(std::move(name), content, {pos, size, ui::kTop});
  auto* box = r.root->AddComponent<UICharacterBox>();
  r.button->onClick.AddListener([box] { box->OnClickButton(); });
  box->Icon = r.icon;
  box->NameText = r.name;
  box->ContentText = r.content;
  box->PriceText = r.price;
  box->StateText = r.state;
  box->BuyBadge = r.buyBadge->id();
  // Sized from the row and not the tile: a height of 160 gives 156, which frames the 140 tile with
  // 8 on each side.
  box->SelectMark =
      ui::Image("SelectMark", r.tile, kSelectedMark, {{0, 0}, {size.y - 4, size.y - 4}})->gameObject().id();
  return box;
}

// Like the ball's row it comes without data, which SetItemData supplies. It has no selection mark.
UIItemBox* BuildItemBox(GameObject* content, std::string name, Vec2 size, Vec2 pos) {
  engine::Engine::ConstructionScope scope;
  ShopRowParts r = ShopRow(std::move(name), content, {pos, size, ui::kTop});
  auto* box = r.root->AddComponent<UIItemBox>();
  r.button->onClick.AddListener([box] { box->OnClickButton(); });
  box->Icon = r.icon;
  box->NameText = r.name;
  box->ContentText = r.content;
  box->PriceText = r.price;
  r.state->gameObject().SetActive(false);  // items are bought again and again: no state
  // The stock on a plate across the foot of the tile.
  ui::CounterLook stock;
  stock.valueName = "Count";
  stock.value = {.size = 34, .color = ui::kWhite, .bold = true, .wrap = false, .fitMin = 20};
  // Placed from kRowTileSize, so it relies on ShopRow using its default tile size here. The plate
  // is centred at -62 and reaches 17 below the tile's edge. The initial text has the form that
  // SetCount writes.
  box->CountText = ui::NumberPlate("Stock", r.tile, {{0, -kRowTileSize * 0.5f + 8}, {110, 50}}, stock, "x 0").value;
  return box;
}

}  // namespace shop

// ---- the popup -------------------------------------------------------------------------------------

GameObject* BuildItemShopPopup(GameObject* parent) {
  engine::Engine::ConstructionScope scope;
  GameObject* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::ItemShopPopup)), parent);
  ui::Blocker("Dim", root, ui::kDim);
  auto* texts = root->AddComponent<ui::LocalTexts>();
  GameObject* window = ui::Window(root, kShopWindowSize, kHeaderWidth);
  // The title label comes from ui::Window, which must provide this path; it is bound here instead
  // of being created.
  texts->Bind(window->FindChild("Header/Title")->GetComponent<engine::Label>(), shop::text::Title, "Shop");

  // Pages first: the controller shows one of them when it wakes.
  ui::Well("PagesWell", window, {kPagesPos, kPagesSize});
  GameObject* pages = ui::Node("Pages", window, {kPagesPos, kPagesSize});
  struct PageDef {
    const char* name;
    const char* key;
    const char* fallback;
    void (*build)(GameObject*, ui::LocalTexts*);
  };
  // The position in this table becomes the tab's Index, the number in its object name and the
  // page's place in the controller's Pages. Reordering the entries therefore changes which number
  // stands for which page.
  const PageDef defs[] = {{"ItemPage", shop::text::TabItems, "Items", BuildItemPage},
                          {"BallPage", shop::text::TabBalls, "Balls", BuildBallPage},
                          {"SpecialPage", shop::text::TabSpecial, "Special", BuildSpecialPage}};

  std::vector<engine::ObjectId> pageIds;
  std::vector<ShopTapButton*> tabButtons;
  GameObject* tabs = ui::Node("Tabs", window, {{0, kTabsY}, kTabsSize});
  const int n = static_cast<int>(std::size(defs));
  // Three entries give slots 320 wide and faces of 312, leaving 8 between neighbours. A further
  // entry narrows them all.
  const float tabWidth = kTabsSize.x / static_cast<float>(n);
  const ui::Line slots = ui::Line::Centred({0, 0}, {tabWidth, 0}, n);
  for (int i = 0; i < n; ++i) {
    const PageDef& def = defs[i];
    GameObject* page = ui::Node(def.name, pages, {{0, 0}, kPagesSize});
    def.build(page, texts);
    pageIds.push_back(page->id());

    engine::Picture* face =
        ui::Sliced("Tab_" + std::to_string(i), tabs, ui::art::TabOff, {slots.At(i), {tabWidth - 8, kTabsSize.y}}, 40);
    face->raycastTarget = true;
    auto* tab = face->gameObject().AddComponent<ShopTapButton>();
    tab->Index = i;
    tab->Face = face;
    auto* caption = ui::Text("Label", &face->gameObject(), "", {{0, 4}, {tabWidth - 50, kTabsSize.y * 0.78f}},
                             {.size = 46, .color = ui::kTextSoft, .bold = true, .wrap = false, .fitMin = 24});
    texts->Bind(caption, def.key, def.fallback);
    tab->Caption = caption;
    // The index is captured by value, since the loop variable is gone by the time of a tap.
    face->gameObject().AddComponent<engine::Button>()->onClick.AddListener([tab, i] { tab->OnClickButton(i); });
    tabButtons.push_back(tab);
  }

  auto* back = ui::RoundButton("ShopBackButton", window, Face::Blue, ui::art::Icon("Back"),
                               {{-kShopWindowSize.x / 2 + 40, kShopWindowSize.y / 2 - 50}, {120, 120}});
  // Its Shop is filled in at the end of the function, because the controller does not exist yet.
  auto* backButton = back->gameObject().AddComponent<ShopBackButton>();
  back->onClick.AddListener([backButton] { backButton->OnClickButton(); });

  // The counter spans y 695 to 795 at the window's right, which keeps it 35 clear of the tab
  // strip's upper edge at 660.
  GameObject* wallet =
      ui::Node("DiamondInfo", window, {{kShopWindowSize.x / 2 - 200, kShopWindowSize.y / 2 - 135}, {300, 100}});
  CreateDiamondCounter(wallet);

  // The prize reveal covers the whole shop.
  BuildRandomItemDirection(root);

  // Last, so that every page has built its lists before the controller hides all pages but one.
  auto* shopUi = root->AddComponent<ShopUIController>();
  // Pages and Tabs were filled in the same loop, so equal positions belong together. The id vector
  // is moved out and must not be used afterwards.
  shopUi->Pages = std::move(pageIds);
  for (ShopTapButton* tab : tabButtons) shopUi->Tabs.emplace_back(tab);
  backButton->Shop = shopUi;
  return root;
}

}  // namespace qb
