/*
 * Assembles the buy window and registers the builders of the shop and wallet templates.
 * BuildBuyPopup creates the widgets and stores their ids in a BuyPopup component on the root, and
 * the buttons call back into that same component. Registration hands over functions only, so no
 * window is built by it.
 */
#include "menus/shop/RegisterShopTemplates.h"

#include <string>

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/rewards/RandomItemDirection.h"
#include "menus/rewards/ShopVideoItemReward.h"
#include "menus/shop/ShopLook.h"
#include "menus/wallet/DiamondShopPopup.h"
#include "ui/Buttons.h"
#include "ui/Counters.h"
#include "ui/NoticeWindow.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"
#include "ui/shared/BuyPopup.h"
#include "ui/shared/DiamondCounter.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

// Children are placed from the window's centre, so its edges lie at 450 to either side and 590
// above and below.
constexpr Vec2 kWindowSize{900, 1180};

// The first registration of a path wins; a later one leaves the existing builder in place, which
// makes repeated calls harmless.
void RegisterIfMissing(const std::string& path, engine::PrefabRegistry::Builder builder) {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) prefabs.Register(path, std::move(builder));
}

}  // namespace

GameObject* BuildBuyPopup(GameObject* parent) {
  auto* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::BuyPopup)), parent);
  ui::Blocker("Dim", root, ui::kDim);
  // Created before the buttons because their callbacks capture this pointer. They sit below the
  // object that holds the component.
  auto* popup = root->AddComponent<BuyPopup>();
  GameObject* window = ui::Window(root, kWindowSize, 620);
  // ui::Window has to provide a child at this path, as the result is used directly.
  popup->NameText = window->FindChild("Header/Title")->id();

  // Centred at (410, 540) with a size of 120, the button overhangs the window's corner by 20
  // sideways and 10 upwards.
  ui::RoundButton("CloseButton", window, Face::Red, ui::art::Icon("Close"),
                  {{kWindowSize.x / 2 - 40, kWindowSize.y / 2 - 50}, {120, 120}}, [popup] { popup->OnClickClose(); });

  // The prize in a lit well.
  GameObject* well = &ui::Well("IconWell", window, {{0, 300}, {360, 360}})->gameObject();
  ui::Image("Rays", well, ui::art::Rays, {{0, 0}, {350, 350}})->SetAlpha(0.45f);
  popup->Icon = ui::Image("Icon", well, "", {{0, 0}, {250, 250}})->gameObject().id();

  // Count: [-]  x N  [+]
  GameObject* count = ui::Node("CountControl", window, {{0, 50}, {600, 124}});
  popup->CountControl = count->id();
  ui::RoundButton("MinusButton", count, Face::Blue, ui::art::Icon("Minus"), {{-215, 0}, {116, 116}},
                  [popup] { popup->OnClickMinus(); });
  ui::RoundButton("PlusButton", count, Face::Blue, ui::art::Icon("Plus"), {{215, 0}, {116, 116}},
                  [popup] { popup->OnClickPlus(); });
  ui::Sliced("CountPlate", count, ui::art::Plate, {{0, 0}, {270, 100}}, 30);
  popup->CountText =
      ui::Text("Count", count, "x 1", {{0, 2}, {240, 90}}, {.size = 58, .bold = true, .wrap = false, .fitMin = 29})
          ->gameObject()
          .id();

  auto* content =
      ui::Text("Content", window, "", {{0, -130}, {780, 180}}, {.size = 44, .color = ui::kTextSoft, .fitMin = 22});
  content->SetLineSpacing(1.1f);
  popup->ContentText = content->gameObject().id();
  popup->layout.set = true;
  // Two arrangements of the description. Beside a count row it spans y -40 to -220; alone it spans
  // 110 to -220, so the lower edge stays put above the price and the text gains the place of the
  // count row.
  popup->layout.contentPosWithCount = {0, -130};
  popup->layout.contentSizeWithCount = {780, 180};
  popup->layout.contentPosAlone = {0, -55};
  popup->layout.contentSizeAlone = {780, 330};
  // At x = 130 the 480 wide buy button starts at -110, 15 to the right of the video button's edge
  // at -125. Without the video button it moves to the centre.
  popup->layout.buyXWithVideo = 130;
  popup->layout.buyXAlone = 0;

  // Price: currency symbol and number; the three symbols share one place.
  ui::CounterLook priceLook;
  priceLook.plate = ui::art::PanelInner;
  priceLook.border = 28;
  priceLook.symbol = ui::art::SymbolDiamond;
  priceLook.symbolName = "DiamondSymbol";
  priceLook.valueName = "Price";
  priceLook.value = {.size = 66, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 33};
  ui::Counter price = ui::NumberPlate("PricePlate", window, {{0, -305}, {400, 116}}, priceLook);
  popup->DiamondSymbol = price.symbol->gameObject().id();
  // Both extra symbols reuse the diamond's box and so cover it exactly; more than one active at a
  // time would overlap.
  popup->BadgeSymbol = ui::Image("BadgeSymbol", price.plate, ui::art::SymbolBadge, price.symbolBox)->gameObject().id();
  popup->StarSymbol = ui::Image("StarSymbol", price.plate, ui::art::SymbolStar, price.symbolBox)->gameObject().id();
  popup->PriceText = price.value->gameObject().id();

  // Buttons: watch a video (items only) or buy.
  auto* video = ui::WideButton("VideoButton", window, Face::Green, {{-250, -470}, {250, 150}},
                               [popup] { popup->OnClickVideoReward(); });
  // It grants the chosen count without paying: the face says so.
  ui::Image("Glyph", &video->gameObject(), ui::art::Icon("Video"), {{-62, 8}, {76, 76}});
  // The caption is looked up while the window is being built, not each time it is shown.
  ui::Text("Text", &video->gameObject(), TextManager::Instance().TextOr("VideoRewardFree", "Free"),
           {{46, 8}, {130, 90}}, {.size = 50, .bold = true, .wrap = false, .fitMin = 26});
  popup->VideoButton = video->gameObject().id();

  auto* buy = ui::LabelButton(
      "BuyButton", window, Face::Gold, {{130, -470}, {480, 150}},
      TextManager::Instance().TextOr("FIshingPortButton13", "Buy"), 62, [popup] { popup->OnClickBuy(); }, "Text");
  popup->BuyButton = buy->gameObject().id();
  return root;
}

// Popup paths are asked of PopupManager and the others come from the header's constants, so a path
// is spelled in one place.
void RegisterShopAndWalletTemplates() {
  ui::RegisterUiTemplates();  // the notices the shop opens
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::BuyPopup), BuildBuyPopup);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::ItemShopPopup), BuildItemShopPopup);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::DiamondShopPopup), BuildDiamondShopPopup);
  RegisterIfMissing(std::string(kDiamondCounterTemplate), CreateDiamondCounter);
  RegisterIfMissing(std::string(kRandomItemDirectionTemplate), BuildRandomItemDirection);
  RegisterIfMissing(std::string(kShopVideoItemRewardTemplate), BuildShopVideoItemReward);
}

}  // namespace qb
