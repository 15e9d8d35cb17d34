/*
 * Collects the player's profile into one JSON object for the state dump, without changing it.
 * Lists and item stocks come straight from DefaultData, totals and best results through
 * UserManager's getters, and each boss record is joined by its id with the stage data in
 * BossDataManager.
 */
#include "profile/ProfileDump.h"

#include "boss/BossDataManager.h"
#include "core/GameTypesJson.h"
#include "profile/UserManager.h"

namespace qb {

nlohmann::json ProfileDumpSection() {
  const auto& user = UserManager::Instance();
  const auto& d = user.GetDefaultData();
  // Generic over the enum type, so one lambda serves balls, items and modes. Starting from an
  // explicit array makes an empty list print as [] and not null.
  const auto names = [](const auto& list) {
    nlohmann::json a = nlohmann::json::array();
    for (auto e : list) a.push_back(json::EnumText(e));
    return a;
  };
  nlohmann::json items = nlohmann::json::object();
  for (const auto& [name, count] : d.ItemCount) items[name] = count;

  nlohmann::json j = nlohmann::json::object();
  j["diamonds"] = user.Diamond();
  j["badges"] = user.BadgeCount();
  j["stars"] = user.StarCount();
  j["currentBall"] = json::EnumText(user.CurrentBallID());
  j["balls"] = names(d.BallList);
  j["itemCounts"] = std::move(items);
  j["equippedItems"] = names(d.SelectedItem);
  j["specialItems"] = names(d.SpecialItemList);
  j["specialItemsOn"] = names(d.SelectedSpecialItemList);
  j["bossSeriesBought"] = names(d.BossModeBuyList);
  j["bossSeriesPlayed"] = names(d.BossModePlayList);
  j["normalBestScore"] = user.NormalModeBestScore();
  j["normalBestTurn"] = user.NormalModeBestTurn();
  j["itemBestScore"] = user.ItemModeBestScore();
  j["itemBestTurn"] = user.ItemModeBestTurn();
  j["bossRecords"] = user.GetBossClearData().DataList.size();
  nlohmann::json stages = nlohmann::json::array();
  for (const auto& record : user.GetBossClearData().DataList) {
    // The lookup can give null for an id without stage data; the record is still listed then, with
    // "stage" null.
    const BossData* stage = BossDataManager::Instance().GetBossData(record.BossNewID);
    stages.push_back({{"id", record.BossNewID},
                      {"stage", stage ? nlohmann::json(stage->Name2()) : nlohmann::json(nullptr)},
                      {"clearTime", record.ClearTime},
                      {"clearShotCount", record.ClearShotCount},
                      {"score", record.Score}});
  }
  j["bossStages"] = std::move(stages);
  j["newItemGot"] = user.NewItemGot();
  return j;
}

}  // namespace qb
