/*
 * Reports what the boss screens show as JSON, read from the live scene on each call with no state
 * kept here. One helper starts from the series pages and the other from the stage list, and each
 * gives null when the component it starts from isn't found. The exported function joins both
 * halves and is null only when both are.
 */
#include "menus/boss/BossSelectDump.h"

#include <string>

#include "boss/BossDataManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/boss/BossButtons.h"
#include "menus/boss/BossModeButton.h"
#include "menus/boss/BossSeries.h"
#include "menus/boss/BossStageScene.h"
#include "profile/UserManager.h"

namespace qb {

namespace {

nlohmann::json Pages() {
  auto* buttons = engine::GameObject::FindObjectOfType<BossButtons>();
  if (!buttons) return nullptr;
  const auto& user = UserManager::Instance();
  nlohmann::json series = nlohmann::json::array();
  for (BossModeButton* b : engine::GameObject::FindObjectsOfType<BossModeButton>()) {
    series.push_back({{"series", std::string(ToName(b->BossModeType))},
                      {"open", b->looksOpen()},
                      {"bought", user.IsBossModeBuy(b->BossModeType)},
                      {"played", user.IsBossModePlayed(b->BossModeType)},
                      {"newMark", engine::Live(b->NewMark) != nullptr && engine::Live(b->NewMark)->activeInHierarchy()},
                      {"price", bossselect::SeriesPrice(b->BossModeType)}});
  }
  return {{"page", buttons->currentPage()}, {"series", series}};
}

nlohmann::json Stages() {
  auto* controller = engine::GameObject::FindObjectOfType<BossStageController>();
  if (!controller) return nullptr;
  engine::GameObject* list = engine::Live(controller->Stages);
  auto* scroll = list ? list->GetComponent<engine::ScrollView>() : nullptr;
  const float offset = scroll ? scroll->scrollOffset() : 0;
  const float height = list ? engine::RectTransform::Of(*list).rect().size().y : 0;
  nlohmann::json tiles = nlohmann::json::array();
  for (std::size_t i = 0; i < controller->Tiles.size(); ++i) {
    engine::GameObject* tile = engine::Live(controller->Tiles[i]);
    auto* b = tile ? tile->GetComponent<BossStageButton>() : nullptr;
    // A skipped tile still uses up its index, so the row position and the last played mark of
    // later tiles stay right.
    if (!b) continue;
    const float top = BossStageController::TileTop(static_cast<int>(i));
    const float bottom = top + engine::RectTransform::Of(*tile).sizeDelta().y;
    tiles.push_back({{"name", tile->name()},
                     {"bossID", b->BossID},
                     {"locked", b->locked()},
                     {"stars", b->stars()},
                     {"lastPlayed", static_cast<int>(i) == controller->LastPlayedIndex},
                     {"inView", top >= offset - 0.5f && bottom <= offset + height + 0.5f}});
  }
  return {{"series", std::string(ToName(controller->Mode))}, {"tiles", tiles}};
}

}  // namespace

nlohmann::json BossSelectDumpSection() {
  nlohmann::json pages = Pages(), stages = Stages();
  if (pages.is_null() && stages.is_null()) return nullptr;
  return {{"pages", pages}, {"stages", stages}};
}

}  // namespace qb
