#include "menus/wallet/DiamondCounter.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "menus/shop/ShopWidgets.h"
#include "menus/wallet/DiamonEffect.h"
#include "menus/wallet/DiamondButton.h"
#include "menus/wallet/MyDiamondInfo.h"

namespace qb {

engine::GameObject* CreateDiamondCounter(engine::GameObject* parent) {
  using namespace shopui;
  constexpr float w = kDiamondCounterWidth, h = kDiamondCounterHeight;
  // Components wake up once the whole pill exists, also when a screen calls this outside a template.
  engine::Engine::ConstructionScope scope;
  auto* root = Node("DiamondCounter", parent, {0, 0}, {w, h});
  auto* info = root->AddComponent<MyDiamondInfo>();
  // The whole pill is the touch target.
  auto* button = root->AddComponent<engine::Button>();
  button->onClick.AddListener([info] { info->OnClickDiamond(); });

  // The plate leaves room on the left for the symbol, which overhangs it a little.
  auto* back = Sliced("Back", root, "Textures/HUD/Plate", {10, 0}, {w - 20, h - 12}, 30, 64.0f / (h - 12));
  button->SetTargetGraphic(back);
  auto* symbol = Sprite("Symbol", root, "Textures/UI/Symbol_Diamond", {-w / 2 + 34, 0}, {78, 78});
  symbol->gameObject().AddComponent<DiamonEffect>();
  auto* count = Text("Count", root, "0", {-4, 2}, {w - 190, h - 20}, 50, kText, true);
  info->DiamondText = count->gameObject().id();

  auto* plus =
      RoundButton("PlusButton", root, "Textures/UI/Button_Round_Gold", "Textures/UI/Icon_Plus", {w / 2 - 38, 0}, 72);
  plus->gameObject().AddComponent<DiamondButton>();
  return root;
}

}  // namespace qb
