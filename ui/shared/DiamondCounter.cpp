#include "ui/shared/DiamondCounter.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "ui/Buttons.h"
#include "ui/Widgets.h"
#include "ui/shared/DiamonEffect.h"
#include "ui/shared/DiamondButton.h"
#include "ui/shared/MyDiamondInfo.h"

namespace qb {

engine::GameObject* CreateDiamondCounter(engine::GameObject* parent) {
  constexpr float w = kDiamondCounterWidth, h = kDiamondCounterHeight;
  // Components wake up once the whole pill exists, also when a screen calls this outside a template.
  engine::Engine::ConstructionScope scope;
  auto* root = ui::Node("DiamondCounter", parent, {{0, 0}, {w, h}});
  auto* info = root->AddComponent<MyDiamondInfo>();
  // The whole pill is the touch target.
  auto* button = root->AddComponent<engine::Button>();
  button->onClick.AddListener([info] { info->OnClickDiamond(); });

  // The plate leaves room on the left for the symbol, which overhangs it a little.
  auto* back = ui::Sliced("Back", root, ui::art::Plate, {{10, 0}, {w - 20, h - 12}}, 30, 64.0f / (h - 12));
  button->SetTargetGraphic(back);
  auto* symbol = ui::Image("Symbol", root, ui::art::SymbolDiamond, {{-w / 2 + 34, 0}, {78, 78}});
  symbol->gameObject().AddComponent<DiamonEffect>();
  auto* count = ui::Text("Count", root, "0", {{-4, 2}, {w - 190, h - 20}},
                         {.size = 50, .bold = true, .wrap = false, .fitMin = 25});
  info->DiamondText = count->gameObject().id();

  auto* plus = ui::RoundButton("PlusButton", root, ui::Face::Gold, ui::art::Icon("Plus"), {{w / 2 - 38, 0}, {72, 72}});
  plus->gameObject().AddComponent<DiamondButton>();
  return root;
}

}  // namespace qb
