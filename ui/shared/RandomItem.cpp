/*
 * Builds a new candidate list from the catalogue for every draw and leaves the choice to
 * RandomProvide.
 */
#include "ui/shared/RandomItem.h"

#include <vector>

#include "core/GameTypes.h"
#include "engine/platform/Logging.h"
#include "profile/Catalogues.h"
#include "ui/shared/RandomProvide.h"

namespace qb {

namespace {

const ItemData* Draw() {
  std::vector<RandomProvide::CheckInfo> list;
  for (ItemID id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}) {
    const ItemData* row = ItemDataManager::Instance().GetData(id);
    // A missing row is logged and left out; with all four missing the list is empty and Draw
    // returns null.
    if (!row) {
      engine::log::Error("RandomItem: no catalogue row for {}", ToName(id));
      continue;
    }
    list.push_back({row->RandomRate, row});
  }
  return RandomProvide::Get(list).Data;
}

}  // namespace

const ItemData* RandomItem::GetItem() { return Draw(); }
const ItemData* RandomItem::GetItemWithoutRandomBox() { return Draw(); }

}  // namespace qb
