/*
 * Converts the three profile records to JSON text and back. A read passes through ParseObject for
 * syntax and depth, ReadMembers for the typed fields, and Checked, which picks the Damage overload
 * for rules about the values; failure at any stage gives up the whole record. The Damage rules run
 * on reading only, so a writer will put out values that the next read refuses. A new member needs
 * a line in Write and one in the matching reader table.
 */
#include "profile/ProfileRecords.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>

#include "core/GameTypesJson.h"
#include "engine/io/Json.h"

namespace qb::profiletext {
namespace {

using engine::OrderedJson;

// Starts as an explicit array so that an empty list is written as [] and not as null.
template <class E>
OrderedJson EnumArray(const std::vector<E>& values) {
  OrderedJson a = OrderedJson::array();
  for (E e : values) a.push_back(json::EnumValue<OrderedJson>(e));
  return a;
}

// Reads the members of `root` in document order through a table of member readers; any reader that
// refuses its value fails the whole record.
using MemberReader = std::function<bool(const OrderedJson&)>;

// Walks the document and not the table, so a missing member simply leaves its field at the
// default. When two names share a field the later one wins: {"Diamond":5,"_diamond":7} ends with
// 7. Fields read before a failure stay changed, so the caller must drop the record when this
// returns false.
bool ReadMembers(const OrderedJson& root, const std::map<std::string, MemberReader, std::less<>>& readers,
                 std::string* error) {
  for (auto it = root.begin(); it != root.end(); ++it) {
    const auto r = readers.find(it.key());
    if (r == readers.end()) continue;  // members of newer versions are ignored
    if (!r->second(it.value())) {
      if (error) *error = fmt::format("member \"{}\" has the wrong type or is out of range", it.key());
      return false;
    }
  }
  return true;
}

// The depth is measured on the raw text first, so text nested too deeply is refused before a tree
// is built from it.
std::optional<OrderedJson> ParseObject(std::string_view text, std::string* error) {
  // Records nest at most three deep (boss records: record, list, entry).
  if (!json::NestingAtMost(text, 3)) {
    if (error) *error = "nested deeper than a profile record";
    return std::nullopt;
  }
  return engine::ParseOrderedJsonObject(text, error);
}

// Builds a reader that holds `field` by reference: the record must outlive the reader table and
// stay in place while it is used. `read` returns an optional, and an empty one leaves the field
// untouched.
template <class T, class F>
MemberReader Into(T& field, F read) {
  return [&field, read](const OrderedJson& j) {
    auto v = read(j);
    if (!v) return false;
    field = std::move(*v);
    return true;
  };
}

MemberReader IntInto(int& field) {
  return Into(field, [](const OrderedJson& j) { return json::ReadInt(j); });
}
MemberReader BoolInto(bool& field) {
  return Into(field, [](const OrderedJson& j) { return json::ReadBool(j); });
}

// E is deduced from the field, so the element type of the list also selects the enum whose names
// are accepted.
template <class E>
MemberReader EnumListInto(std::vector<E>& field) {
  return Into(field, [](const OrderedJson& j) {
    return json::ReadArray<E>(j, [](const OrderedJson& e) { return json::ReadEnum<E>(e); });
  });
}

// Counts the game only ever adds to or spends down to zero; a negative one is a damaged file.
std::optional<std::string> NegativeCount(std::initializer_list<std::pair<const char*, long long>> counts) {
  // Stops at the first negative value in the order given, so the message names one member even if
  // several are damaged.
  for (const auto& [name, value] : counts)
    if (value < 0) return fmt::format("member \"{}\" is negative ({})", name, value);
  return std::nullopt;
}

// Looks for values that have the right type but cannot be true. Zero is accepted throughout, since
// a wallet or a stock may be used up.
std::optional<std::string> Damage(const DefaultData& d) {
  if (auto why = NegativeCount({{"Diamond", d.Diamond},
                                {"PlayDay", d.PlayDay},
                                {"UsedBadgeCount", d.UsedBadgeCount},
                                {"UsedStarCount", d.UsedStarCount},
                                {"AcquiredBadgeCount", d.AcquiredBadgeCount},
                                {"AcquiredStarCount", d.AcquiredStarCount}}))
    return why;
  for (const auto& [name, count] : d.ItemCount)
    if (count < 0) return fmt::format("item \"{}\" has a negative stock ({})", name, count);
  // Any mode name reads as a valid ModeType, so an endless mode in these lists gets past the
  // member readers and has to be caught here. The loop goes over pointers to avoid copying the
  // lists.
  for (const auto* list : {&d.BossModeBuyList, &d.BossModePlayList})
    for (ModeType m : *list)
      if (!IsBossMode(m)) return fmt::format("{} is listed as a boss series", json::EnumText(m));
  return std::nullopt;
}

// Only the sign is tested: a normal mode best of 0 is accepted although a new record starts at 1.
std::optional<std::string> Damage(const ScoreData& d) {
  return NegativeCount({{"NormalModeBestScore", d.NormalModeBestScore},
                        {"ItemModeBestScore", d.ItemModeBestScore},
                        {"NormalModeBestTurn", d.NormalModeBestTurn},
                        {"ItemModeBestTurn", d.ItemModeBestTurn},
                        {"CurrentTurn", d.CurrentTurn},
                        {"CurrentScore", d.CurrentScore}});
}

// Besides negative values this refuses a second entry for the same boss, as there would be no
// telling which one holds the best results.
std::optional<std::string> Damage(const BossClearData& d) {
  std::vector<int> ids;
  for (const auto& s : d.DataList) {
    if (s.BossNewID < 0 || s.ClearTime < 0 || s.ClearShotCount < 0 || s.Score < 0)
      return fmt::format("boss record {} holds a negative value", s.BossNewID);
    // Searches only the ids of earlier entries, so with two entries for boss 7 the second one is
    // reported.
    if (std::find(ids.begin(), ids.end(), s.BossNewID) != ids.end())
      return fmt::format("boss {} has two records", s.BossNewID);
    ids.push_back(s.BossNewID);
  }
  return std::nullopt;
}

// Callers name T because it cannot be deduced when they pass a plain record. An empty input is
// handed back as it is, leaving `error` alone; otherwise the overload of Damage for T decides.
template <class T>
std::optional<T> Checked(std::optional<T> record, std::string* error) {
  if (!record) return record;
  if (auto why = Damage(*record)) {
    if (error) *error = *why;
    return std::nullopt;
  }
  return record;
}

}  // namespace

// OrderedJson keeps insertion order, so the order of these assignments is the order in the file.
std::string Write(const DefaultData& d) {
  OrderedJson j;
  j["Diamond"] = d.Diamond;
  j["NewItemGot"] = d.NewItemGot;
  j["ItemModePlay"] = d.ItemModePlay;
  j["PlayDay"] = d.PlayDay;
  j["IsSecondWeekOver"] = d.IsSecondWeekOver;
  j["CheckDailyRewardTime"] = d.CheckDailyRewardTime;
  j["UsedBadgeCount"] = d.UsedBadgeCount;
  j["UsedStarCount"] = d.UsedStarCount;
  j["AcquiredBadgeCount"] = d.AcquiredBadgeCount;
  j["AcquiredStarCount"] = d.AcquiredStarCount;
  j["CurrentBallID"] = json::EnumValue<OrderedJson>(d.CurrentBallID);
  // Goes into the same field as "Diamond" on reading, where the later one counts, so both must be
  // written from the same value.
  j["_diamond"] = d.Diamond;
  // Must be an explicit object: an empty stock is then written as {}, while a null would be
  // refused by the "ItemCount" reader.
  OrderedJson items = OrderedJson::object();
  for (const auto& [name, count] : d.ItemCount) items[name] = count;
  j["ItemCount"] = std::move(items);
  j["BallList"] = EnumArray(d.BallList);
  j["SelectedItem"] = EnumArray(d.SelectedItem);
  j["SpecialItemList"] = EnumArray(d.SpecialItemList);
  j["SelectedSpecialItemList"] = EnumArray(d.SelectedSpecialItemList);
  j["CheckFacebookReward"] = d.CheckFacebookReward;
  // Only once there is something to keep, so the files of a player who never entered boss mode stay as
  // every earlier version wrote them.
  if (!d.BossModeBuyList.empty()) j["BossModeBuyList"] = EnumArray(d.BossModeBuyList);
  if (!d.BossModePlayList.empty()) j["BossModePlayList"] = EnumArray(d.BossModePlayList);
  return engine::JsonToText(j);
}

std::string Write(const ScoreData& d) {
  OrderedJson j;
  j["NormalModeBestScore"] = d.NormalModeBestScore;
  j["ItemModeBestScore"] = d.ItemModeBestScore;
  j["NormalModeBestTurn"] = d.NormalModeBestTurn;
  j["ItemModeBestTurn"] = d.ItemModeBestTurn;
  j["CurrentTurn"] = d.CurrentTurn;
  j["CurrentScore"] = d.CurrentScore;
  // The last four members repeat values written above under a second name. The reader sends both
  // names to one field, so a difference between them would let the later one replace the first.
  j["_itemModeBestScore"] = d.ItemModeBestScore;
  j["_itemModeBestTurn"] = d.ItemModeBestTurn;
  j["currentTurn"] = d.CurrentTurn;
  j["currentScore"] = d.CurrentScore;
  return engine::JsonToText(j);
}

std::string Write(const BossClearData& d) {
  // With no boss records this still gives {"DataList":[]}. Entries keep the order of the vector,
  // which is the order of first finish.
  OrderedJson list = OrderedJson::array();
  for (const auto& s : d.DataList) {
    OrderedJson e;
    e["BossNewID"] = s.BossNewID;
    e["ClearTime"] = s.ClearTime;
    e["ClearShotCount"] = s.ClearShotCount;
    e["Score"] = s.Score;
    list.push_back(std::move(e));
  }
  OrderedJson j;
  j["DataList"] = std::move(list);
  return engine::JsonToText(j);
}

std::optional<DefaultData> ReadDefaultData(std::string_view text, std::string* error) {
  const auto root = ParseObject(text, error);
  if (!root) return std::nullopt;
  // Declared before the table because the readers below write into it by reference.
  DefaultData d;
  const std::map<std::string, MemberReader, std::less<>> readers{
      {"Diamond", IntInto(d.Diamond)},
      {"_diamond", IntInto(d.Diamond)},
      {"NewItemGot", BoolInto(d.NewItemGot)},
      {"ItemModePlay", BoolInto(d.ItemModePlay)},
      {"PlayDay", IntInto(d.PlayDay)},
      {"IsSecondWeekOver", BoolInto(d.IsSecondWeekOver)},
      {"CheckDailyRewardTime", Into(d.CheckDailyRewardTime, [](const OrderedJson& j) { return json::ReadString(j); })},
      {"UsedBadgeCount", IntInto(d.UsedBadgeCount)},
      {"UsedStarCount", IntInto(d.UsedStarCount)},
      {"AcquiredBadgeCount", IntInto(d.AcquiredBadgeCount)},
      {"AcquiredStarCount", IntInto(d.AcquiredStarCount)},
      {"CurrentBallID", Into(d.CurrentBallID, [](const OrderedJson& j) { return json::ReadEnum<CharacterID>(j); })},
      {"ItemCount", Into(d.ItemCount,
                         [](const OrderedJson& j) -> std::optional<std::vector<std::pair<std::string, int>>> {
                           if (!j.is_object()) return std::nullopt;
                           // Collected separately and handed over only when complete, so one bad
                           // count refuses the member without leaving half a stock list. The
                           // document's order is kept.
                           std::vector<std::pair<std::string, int>> out;
                           for (auto it = j.begin(); it != j.end(); ++it) {
                             const auto n = json::ReadInt(it.value());
                             if (!n) return std::nullopt;
                             out.emplace_back(it.key(), *n);
                           }
                           return out;
                         })},
      {"BallList", EnumListInto(d.BallList)},
      {"SelectedItem", EnumListInto(d.SelectedItem)},
      {"SpecialItemList", EnumListInto(d.SpecialItemList)},
      {"SelectedSpecialItemList", EnumListInto(d.SelectedSpecialItemList)},
      {"CheckFacebookReward", BoolInto(d.CheckFacebookReward)},
      {"BossModeBuyList", EnumListInto(d.BossModeBuyList)},
      {"BossModePlayList", EnumListInto(d.BossModePlayList)},
  };
  if (!ReadMembers(*root, readers, error)) return std::nullopt;
  // The move must come after ReadMembers, since the readers still refer to `d`.
  return Checked<DefaultData>(std::move(d), error);
}

std::optional<ScoreData> ReadScoreData(std::string_view text, std::string* error) {
  const auto root = ParseObject(text, error);
  if (!root) return std::nullopt;
  // Members missing from the text keep the defaults set here, so an empty object reads as a new
  // player's scores.
  ScoreData d;
  const std::map<std::string, MemberReader, std::less<>> readers{
      {"NormalModeBestScore", IntInto(d.NormalModeBestScore)},
      {"ItemModeBestScore", IntInto(d.ItemModeBestScore)},
      {"_itemModeBestScore", IntInto(d.ItemModeBestScore)},
      {"NormalModeBestTurn", IntInto(d.NormalModeBestTurn)},
      {"ItemModeBestTurn", IntInto(d.ItemModeBestTurn)},
      {"_itemModeBestTurn", IntInto(d.ItemModeBestTurn)},
      {"CurrentTurn", IntInto(d.CurrentTurn)},
      {"currentTurn", IntInto(d.CurrentTurn)},
      {"CurrentScore", IntInto(d.CurrentScore)},
      {"currentScore", IntInto(d.CurrentScore)},
  };
  if (!ReadMembers(*root, readers, error)) return std::nullopt;
  // Passed as a copy, which is cheap for a record made only of ints.
  return Checked<ScoreData>(d, error);
}

std::optional<BossClearData> ReadBossClearData(std::string_view text, std::string* error) {
  const auto root = ParseObject(text, error);
  if (!root) return std::nullopt;
  BossClearData d;
  // Each entry gets its own table, because the readers are bound to that entry's `s`. An entry
  // without "BossNewID" keeps id 0, so two of them count as duplicates and Damage refuses the
  // record.
  const auto readEntry = [](const OrderedJson& e) -> std::optional<BossClearData::BossStageData> {
    if (!e.is_object()) return std::nullopt;
    BossClearData::BossStageData s;
    const std::map<std::string, MemberReader, std::less<>> readers{
        {"BossNewID", IntInto(s.BossNewID)},
        {"ClearTime", IntInto(s.ClearTime)},
        {"ClearShotCount", IntInto(s.ClearShotCount)},
        {"Score", Into(s.Score, [](const OrderedJson& j) { return json::ReadInt64(j); })},
    };
    // No reason is collected for a single entry; the outer ReadMembers reports the failure under
    // the name "DataList".
    if (!ReadMembers(e, readers, nullptr)) return std::nullopt;
    return s;
  };
  // The "DataList" reader refers to `readEntry` by reference, so that lambda has to live as long
  // as this table.
  const std::map<std::string, MemberReader, std::less<>> readers{
      {"DataList", Into(d.DataList,
                        [&readEntry](const OrderedJson& j) {
                          return json::ReadArray<BossClearData::BossStageData>(j, readEntry);
                        })},
  };
  if (!ReadMembers(*root, readers, error)) return std::nullopt;
  return Checked<BossClearData>(std::move(d), error);
}

}  // namespace qb::profiletext
