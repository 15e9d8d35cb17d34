/*
 * Builds the "records" section of the state dump from the play-games backend, the local records,
 * the daily records and the popups now open. The local records may not be installed: the section
 * then keeps its keys, with achievements locked and both boards empty. Small helpers turn a
 * board's runs and the list on display into JSON, with null for what has no value.
 */
#include "menus/records/RecordsDump.h"

#include "core/PopupManager.h"
#include "engine/scene/GameObject.h"
#include "menus/records/RecordsPopups.h"
#include "run/DailyDate.h"
#include "run/DailyRecords.h"
#include "services/LocalRecords.h"
#include "services/ServiceBackends.h"
#include "services/ServiceSettings.h"

namespace qb {

namespace {

// A negative number stands for "no value": -1 becomes null, while 0 stays 0.
nlohmann::json Value(std::int64_t v) { return v < 0 ? nlohmann::json(nullptr) : nlohmann::json(v); }

// Keeps the order in which the records hold the board. The result begins as an array, so an empty
// board gives [] and not null; a run without a mode has null there.
nlohmann::json Runs(const LocalRecords& records, std::string_view board) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& run : records.Board(board))
    out.push_back({{"score", Value(run.score)},
                   {"turn", Value(run.turn)},
                   {"mode", run.mode ? nlohmann::json(std::string(ToName(*run.mode))) : nlohmann::json(nullptr)},
                   {"date", run.date.ToText()}});
  return out;
}

nlohmann::json Screen() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return nullptr;
  // Stays null when no list popup is open. If several are open, the last match in the manager's
  // order is the one reported.
  nlohmann::json screen = nullptr;
  for (engine::GameObject* popup : popups->OpenPopups()) {
    if (popup->GetComponent<AchievementsPopup>()) screen = {{"kind", "achievements"}};
    // The daily board is tested first, then board 1; any other number is reported as "bestScore".
    if (auto* boards = popup->GetComponent<LeaderboardsPopup>())
      screen = {{"kind", "leaderboards"},
                {"board", boards->board() == LeaderboardsPopup::DAILY_BOARD ? "daily"
                          : boards->board() == 1                            ? "bestTurn"
                                                                            : "bestScore"}};
  }
  return screen;
}

}  // namespace

nlohmann::json RecordsDumpSection() {
  const auto& games = Backends().playGames;
  nlohmann::json out = {{"signedIn", games->IsAuthenticated()}, {"account", games->AccountName()}};
  LocalRecords* records = InstalledRecords();
  nlohmann::json achievements = nlohmann::json::array();
  for (const AchievementEntry& a : GameAchievements()) {
    // The state and the date come from this one value, so an entry cannot be unlocked without a
    // date.
    const auto date = records ? records->UnlockedAt(a.id) : std::nullopt;
    achievements.push_back({{"id", std::string(a.id)},
                            {"name", std::string(a.key)},
                            {"unlocked", date.has_value()},
                            {"date", date ? nlohmann::json(date->ToText()) : nlohmann::json(nullptr)}});
  }
  out["achievements"] = achievements;
  out["bestScore"] = records ? Runs(*records, ServiceSettings::LeaderboardBestScore) : nlohmann::json::array();
  out["bestTurn"] = records ? Runs(*records, ServiceSettings::LeaderboardBestTurn) : nlohmann::json::array();
  // Testing the pointer first keeps the copy from being asked of records that are not installed.
  out["damagedCopy"] =
      records && records->DamagedCopy() ? nlohmann::json(records->DamagedCopy()->string()) : nlohmann::json(nullptr);
  out["screen"] = Screen();
  const auto& days = DailyRecords::Instance();
  nlohmann::json played = nlohmann::json::array();
  for (const auto& d : days.Days())
    played.push_back({{"date", d.date}, {"score", d.score}, {"turn", d.turn}, {"practice", d.practice}});
  // Read once, so "today" and "attemptOpen" speak of the same day even if midnight passes during
  // the dump.
  const std::string today = daily::Today();
  out["daily"] = {
      {"today", today},
      {"attemptOpen", days.AttemptOpen(today)},
      {"days", played},
      {"damagedCopy", days.DamagedCopy() ? nlohmann::json(days.DamagedCopy()->string()) : nlohmann::json(nullptr)}};
  return out;
}

}  // namespace qb
