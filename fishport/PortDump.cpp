/*
 * Builds a JSON snapshot of the creature records and the port's plain settings. The records come
 * from the loaded singleton or, failing that, from the decoded stored text, and are counted and
 * listed against a single reading of the clock. The settings are then read directly from the
 * store.
 */
#include "fishport/PortDump.h"

#include <algorithm>

#include "engine/io/SettingsStore.h"
#include "fishport/PortInfo.h"
#include "fishport/tank/DragonLogic.h"

namespace qb {

nlohmann::json PortDumpSection() {
  fishsave::Lists peeked;
  const fishsave::Lists* lists = nullptr;
  if (PortInfo::HasInstance() && PortInfo::ins()->IsLoaded()) {
    lists = &PortInfo::ins()->FishList;
  } else if (auto stored = PortInfo::PeekStoredRecords()) {
    // `peeked` owns the decoded records for the rest of the function. If neither source has any,
    // `lists` stays null and each kind reports 0.
    peeked = std::move(*stored);
    lists = &peeked;
  }
  const auto now = engine::DateTime::Now();
  nlohmann::json records = nlohmann::json::array(), living = nlohmann::json::array();
  nlohmann::json creatures = nlohmann::json::array();
  for (int k = 0; k < PortInfo::KIND_COUNT; ++k) {
    int total = 0, alive = 0;
    if (lists) {
      for (const auto& r : (*lists)[static_cast<std::size_t>(k)]) {
        ++total;
        // Judged by the deadline because DeleteCheck is only as fresh as the last load or recount,
        // and is false on all peeked records.
        const bool isAlive = !r->IsDeadAt(now);
        if (isAlive) ++alive;
        nlohmann::json c = {{"kind", k},
                            {"look", r->FishId},
                            {"level", r->FishLv},
                            {"alive", isAlive},
                            {"deadline", r->LastTime.ToText()}};
        // A dragon on a screen: the body segments built so far (the tail not counted).
        if (engine::GameObject* object = r->NowFishObject())
          if (auto* body = object->GetComponent<DragonLogic>())
            c["segments"] = std::min<int>(body->BodyCreatCount, body->DragonLv);
        creatures.push_back(std::move(c));
      }
    }
    records.push_back(total);
    living.push_back(alive);
  }
  auto& store = engine::Settings();
  nlohmann::json food = nlohmann::json::array();
  for (int k = 0; k < 5; ++k) food.push_back(store.GetInt("Food" + std::to_string(k), 1));
  // Parsed here instead of calling GamePoint(), which would move an unreadable balance aside; the
  // dump shows null for it.
  const auto point = PortInfo::ParseGamePoint(store.GetString(PortInfo::GAMEPOINT, "0"));

  nlohmann::json j = nlohmann::json::object();
  j["records"] = std::move(records);
  j["living"] = std::move(living);
  j["creatures"] = std::move(creatures);
  j["food"] = std::move(food);
  j["gamePoint"] = point ? nlohmann::json(*point) : nlohmann::json(nullptr);
  j["fishShow"] = store.GetInt(PortInfo::FISH_ONOFF, 1);
  return j;
}

}  // namespace qb
