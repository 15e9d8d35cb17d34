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
#include "menus/shop/BuyPopup.h"
#include "menus/shop/ShopWidgets.h"
#include "menus/wallet/DiamondCounter.h"
#include "menus/wallet/DiamondShopPopup.h"

namespace qb {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace shopui;

constexpr Vec2 kWindowSize{900, 1180};

void RegisterIfMissing(const std::string& path, engine::PrefabRegistry::Builder builder) {
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) prefabs.Register(path, std::move(builder));
}

}  // namespace

GameObject* BuildBuyPopup(GameObject* parent) {
  auto* root = FullScreen(std::string(PopupManager::Name(PopupManager::Popup::BuyPopup)), parent, kDim);
  auto* popup = root->AddComponent<BuyPopup>();
  GameObject* window = Window(root, kWindowSize, 620);
  popup->NameText = window->FindChild("Header/Title")->id();

  auto* close = RoundButton("CloseButton", window, "Textures/UI/Button_Round_Red", "Textures/UI/Icon_Close",
                            {kWindowSize.x / 2 - 40, kWindowSize.y / 2 - 50}, 120);
  close->onClick.AddListener([popup] { popup->OnClickClose(); });

  // The prize in a lit well.
  auto* well = Sliced("IconWell", window, "Textures/UI/Panel_Inner", {0, 300}, {360, 360}, 28);
  Sprite("Rays", &well->gameObject(), "Textures/Popup/RandomBox_Rays", {0, 0}, {350, 350})->SetAlpha(0.45f);
  popup->Icon = Sprite("Icon", &well->gameObject(), "", {0, 0}, {250, 250})->gameObject().id();

  // Count: [-]  x N  [+]
  GameObject* count = Node("CountControl", window, {0, 50}, {600, 124});
  popup->CountControl = count->id();
  auto* minus =
      RoundButton("MinusButton", count, "Textures/UI/Button_Round_Blue", "Textures/UI/Icon_Minus", {-215, 0}, 116);
  minus->onClick.AddListener([popup] { popup->OnClickMinus(); });
  auto* plus =
      RoundButton("PlusButton", count, "Textures/UI/Button_Round_Blue", "Textures/UI/Icon_Plus", {215, 0}, 116);
  plus->onClick.AddListener([popup] { popup->OnClickPlus(); });
  Sliced("CountPlate", count, "Textures/HUD/Plate", {0, 0}, {270, 100}, 30);
  popup->CountText = Text("Count", count, "x 1", {0, 2}, {240, 90}, 58, kText, true)->gameObject().id();

  auto* content = Text("Content", window, "", {0, -130}, {780, 180}, 44, kSoftText);
  content->SetLineSpacing(1.1f);
  popup->ContentText = content->gameObject().id();
  popup->layout.set = true;
  popup->layout.contentPosWithCount = {0, -130};
  popup->layout.contentSizeWithCount = {780, 180};
  popup->layout.contentPosAlone = {0, -55};
  popup->layout.contentSizeAlone = {780, 330};
  popup->layout.buyXWithVideo = 130;
  popup->layout.buyXAlone = 0;

  // Price: currency symbol and number.
  auto* pricePlate = Sliced("PricePlate", window, "Textures/UI/Panel_Inner", {0, -305}, {400, 116}, 28);
  GameObject* plate = &pricePlate->gameObject();
  popup->DiamondSymbol =
      Sprite("DiamondSymbol", plate, "Textures/UI/Symbol_Diamond", {-118, 0}, {76, 76})->gameObject().id();
  popup->BadgeSymbol = Sprite("BadgeSymbol", plate, "Textures/UI/Symbol_Badge", {-118, 0}, {76, 76})->gameObject().id();
  popup->StarSymbol = Sprite("StarSymbol", plate, "Textures/UI/Symbol_Star", {-118, 0}, {76, 76})->gameObject().id();
  popup->PriceText = Text("Price", plate, "0", {36, 2}, {230, 100}, 66, kGoldText, true)->gameObject().id();

  // Buttons: watch a video (items only) or buy.
  auto* video = WideButton("VideoButton", window, "Textures/UI/Button_Green", {-250, -470}, {250, 150});
  Sprite("Glyph", &video->gameObject(), "Textures/UI/Icon_Video", {0, 8}, {92, 92});
  video->onClick.AddListener([popup] { popup->OnClickVideoReward(); });
  popup->VideoButton = video->gameObject().id();

  auto* buy = WideButton("BuyButton", window, "Textures/UI/Button_Gold", {130, -470}, {480, 150});
  Caption(buy, TextManager::Instance().TextOr("FIshingPortButton13", "Buy"), 62, kDarkText);
  buy->onClick.AddListener([popup] { popup->OnClickBuy(); });
  popup->BuyButton = buy->gameObject().id();
  return root;
}

void RegisterShopAndWalletTemplates() {
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::BuyPopup), BuildBuyPopup);
  RegisterIfMissing(PopupManager::TemplatePath(PopupManager::Popup::DiamondShopPopup), BuildDiamondShopPopup);
  RegisterIfMissing(std::string(kDiamondCounterTemplate), CreateDiamondCounter);
  RegisterIfMissing(std::string(kRandomItemDirectionTemplate), BuildRandomItemDirection);
  RegisterIfMissing(std::string(kShopVideoItemRewardTemplate), BuildShopVideoItemReward);
}

}  // namespace qb
