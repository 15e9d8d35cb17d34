/*
 * Describes the open shop and buy window as JSON by searching the scene for their components.
 * Ownership, selection and stock are read from the widgets rather than the profile, so a row that
 * missed a refresh is reported as it looks. The page, count, price and currency come from the
 * controllers' accessors.
 */
#include "menus/shop/ShopDump.h"

#include <string>

#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "menus/shop/BallScrollView.h"
#include "menus/shop/ItemScrollView.h"
#include "menus/shop/ShopUIController.h"
#include "menus/shop/SpecialItemButtons.h"
#include "ui/shared/BuyPopup.h"

namespace qb {

namespace {

// Looks at the object's own flag and not its parents', so a mark on a hidden page still counts as
// shown. An id that no longer resolves gives false, which the callers' "owned" turns into true.
bool Shown(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o && o->activeSelf();
}

std::string TextOf(const engine::Label* label) { return label ? label->text() : std::string(); }

// Gives an empty string when the object is gone or carries no label.
std::string TextOf(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return TextOf(o ? o->GetComponent<engine::Label>() : nullptr);
}

// Diamond leaves the switch for the final return, which also catches values outside the
// enumeration. With no default case, compilers can warn about a currency added later.
const char* MoneyName(MoneyType type) {
  switch (type) {
    case MoneyType::Badge:
      return "Badge";
    case MoneyType::Star:
      return "Star";
    case MoneyType::Diamond:
      break;
  }
  return "Diamond";
}

}  // namespace

nlohmann::json ShopDumpSection() {
  auto* shop = engine::GameObject::FindObjectOfType<ShopUIController>();
  if (!shop) return nullptr;
  nlohmann::json balls = nlohmann::json::array();
  // Passing true includes inactive objects, needed because the shop shows one page at a time and
  // the lists of the others are dumped too.
  for (auto* view : engine::GameObject::FindObjectsOfType<BallScrollView>(true))
    for (const auto& ref : view->boxes())
      if (UICharacterBox* box = ref.get(); box && box->data())
        balls.push_back({{"id", std::string(ToName(box->data()->CharacterID))},
                         {"owned", !Shown(box->BuyBadge)},
                         {"selected", Shown(box->SelectMark)}});
  nlohmann::json items = nlohmann::json::array();
  for (auto* view : engine::GameObject::FindObjectsOfType<ItemScrollView>(true))
    for (const auto& ref : view->boxes())
      if (UIItemBox* box = ref.get(); box && box->data())
        items.push_back({{"id", std::string(ToName(box->data()->ItemID))}, {"stock", TextOf(box->CountText.get())}});
  nlohmann::json special = nlohmann::json::array();
  for (auto* button : engine::GameObject::FindObjectsOfType<SpecialItemButton>(true))
    special.push_back(
        {{"id", std::string(ToName(button->id()))}, {"owned", !Shown(button->BuyBadge)}, {"on", Shown(button->Mark)}});
  return {{"page", shop->currentPage()}, {"balls", balls}, {"items", items}, {"special", special}};
}

nlohmann::json BuyDumpSection() {
  auto* buy = engine::GameObject::FindObjectOfType<BuyPopup>();
  if (!buy) return nullptr;
  // The tests run in order and the first match names the kind; "none" remains for a window that
  // fits none of the three.
  const char* kind = buy->IsItem() ? "item" : buy->IsBall() ? "ball" : buy->IsSpecialItem() ? "special" : "none";
  return {{"kind", kind},
          {"name", TextOf(buy->NameText)},
          {"count", buy->count()},
          {"price", buy->price()},
          {"currency", MoneyName(buy->moneyType())}};
}

}  // namespace qb
