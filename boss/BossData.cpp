#include "boss/BossData.h"

#include <fmt/format.h>

#include <cmath>

#include "boss/BossDataManager.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"

namespace qb {

int BossData::BossID() const {
  // Computed in 64 bits so a silly Number in a damaged file cannot overflow.
  const long long id = static_cast<long long>(BossDataManager::GetBaseID(Type)) + Number;
  if (id > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (id < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(id);
}

std::string BossData::Name() const { return fmt::format("{}-Boss[{:02}]", Type, Number); }
std::string BossData::Name2() const { return fmt::format("{}-{:02}", Type, Number); }
std::string BossData::IconName() const { return fmt::format("Boss{}_{:03}", Type, Number); }
std::string BossData::ObjectName() const { return IconName(); }

int BossData::LinkStage() const { return Number == 1 ? 0 : BossID() - 1; }

int BossData::StarCount(int clearTurn) const {
  if (clearTurn == 0) return 0;
  // Single-precision products, floored, as the rating has always been computed.
  const auto threshold = [this](float f) { return static_cast<long long>(std::floor(static_cast<float>(Turn) * f)); };
  const long long spare = static_cast<long long>(Turn) - clearTurn;
  if (spare >= threshold(0.9f)) return 3;
  if (spare >= threshold(0.6f)) return 2;
  if (spare >= threshold(0.3f)) return 1;
  return 0;
}

std::optional<BossData> BossData::FromJson(std::string_view text, std::string* error) {
  // A stage record is one flat object of a few dozen bytes.
  if (text.size() > 64 * 1024 || !engine::json::NestingAtMost(text, 1)) {
    if (error) *error = "larger or deeper than a stage record";
    return std::nullopt;
  }
  const auto root = engine::ParseJsonObject(text, error);
  if (!root) return std::nullopt;
  BossData data;
  const auto fail = [&](const char* member, const char* what = "has the wrong type or is out of range") {
    if (error) *error = fmt::format("member \"{}\" {}", member, what);
    return std::optional<BossData>{};
  };
  if (auto it = root->find("Type"); it != root->end()) {
    auto v = engine::json::ReadString(*it);
    if (!v) return fail("Type");
    data.Type = std::move(*v);
  }
  // Ranges a stage can have: numbers within a series, a boss that can be broken, a volley that starts
  // with balls and stays playable, a turn limit to rate against.
  struct IntMember {
    const char* name;
    int* field;
    int lowest;
    int highest;
  };
  for (const IntMember& m :
       {IntMember{"Number", &data.Number, 1, MAX_STAGE_NUMBER}, IntMember{"HP", &data.HP, 1, MAX_HP},
        IntMember{"StartBallCount", &data.StartBallCount, 1, MAX_START_BALLS},
        IntMember{"PlusBallCount", &data.PlusBallCount, 0, MAX_START_BALLS},
        IntMember{"Turn", &data.Turn, 1, MAX_TURNS}}) {
    const auto it = root->find(m.name);
    if (it == root->end()) return fail(m.name, "is missing");
    const auto v = engine::json::ReadInt(*it);
    if (!v || *v < m.lowest || *v > m.highest) return fail(m.name);
    *m.field = *v;
  }
  return data;
}

std::string BossData::ToJson() const {
  engine::OrderedJson j;
  j["Type"] = Type;
  j["Number"] = Number;
  j["HP"] = HP;
  j["StartBallCount"] = StartBallCount;
  j["PlusBallCount"] = PlusBallCount;
  j["Turn"] = Turn;
  return engine::JsonToText(j);
}

}  // namespace qb
