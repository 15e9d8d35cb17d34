#pragma once
// The three fixed catalogues: ball characters, consumable play items and permanent special items. Each
// is built in full, in code, on first use and never changes afterwards; the profile stores only ids and
// counts, everything else about a ball or item comes from here. Main thread only.
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameTypes.h"
#include "core/TextManager.h"

namespace qb {

struct CharacterData {
  qb::CharacterID CharacterID = qb::CharacterID::None;
  qb::MoneyType MoneyType = qb::MoneyType::Diamond;
  int Price = 0;
  std::string IconName;        // sprite in "Textures/Icons/"
  std::string ButtonIconName;  // sprite in "Textures/Buttons/"; the owned look adds "_on"
  std::string ObjectName;      // the ball's template, pooled per kind
  std::string Name;            // display name, not localised
  int RandomRate = 1;
  TextManager::Text ContentTextIndex = TextManager::Text::None;

  /// The localised description.
  std::string Content() const;
};

struct ItemData {
  qb::ItemID ItemID = qb::ItemID::None;
  int Price = 0;             // diamonds per unit
  int BuyCount = 1;          // units per purchase
  int EnableTurnCount = -1;  // first turn of a run in which it may be used; -1 = no lock
  float CoolTime = 0;        // seconds of cool-down after a use; 0 = spent until the next turn
  bool TurnReadyUse = false;
  bool BallShotUse = false;
  std::string IconName;
  std::string ButtonName;
  bool EquipEnable = false;
  int RandomRate = 0;  // chances out of 10000 in a draw; 0 = shares the rest equally
  std::string _name;
  std::string _content;
  TextManager::Text NameTextIndex = TextManager::Text::None;
  TextManager::Text ContentTextIndex = TextManager::Text::None;

  /// The override when set, else the localised text.
  std::string Name() const;
  void SetName(std::string name) { _name = std::move(name); }
  std::string Content() const;
  void SetContent(std::string content) { _content = std::move(content); }
  /// Turns still locked when `elapsedTurns` already count (0 for a new run): <= 0 means usable.
  int TurnLockRemaining(int elapsedTurns) const { return EnableTurnCount - elapsedTurns; }
  /// Offered in the shop's item list.
  bool IsSold() const { return Price > 0 && ItemID != qb::ItemID::Diamond; }
};

struct SpecialItemData {
  qb::SpecialItemID SpecialItemID = qb::SpecialItemID::None;
  int Price = 0;  // always diamonds
  std::string IconName;
  std::string _name;
  std::string _content;
  TextManager::Text NameTextIndex = TextManager::Text::None;
  TextManager::Text ContentTextIndex = TextManager::Text::None;

  std::string Name() const;
  void SetName(std::string name) { _name = std::move(name); }
  std::string Content() const;
  void SetContent(std::string content) { _content = std::move(content); }
};

/// One catalogue: records by id, in insertion order. Records are owned for the life of the process;
/// callers get shared references and must not change them.
template <class Id, class Record, Id Record::*Key>
class Catalogue {
 public:
  /// Adds the record under its id; an id already present keeps its first record.
  void AddData(Record record) {
    const Id id = record.*Key;
    if (_index.contains(id)) return;
    _records.push_back(std::move(record));
    _index.emplace(id, &_records.back());
    _order.push_back(&_records.back());
  }
  /// The record, or nullptr when the id has no row.
  const Record* GetData(Id id) const {
    const auto it = _index.find(id);
    return it == _index.end() ? nullptr : it->second;
  }
  /// Every record in insertion order.
  const std::vector<const Record*>& GetEnumerator() const { return _order; }

 private:
  std::deque<Record> _records;  // stable addresses
  std::unordered_map<Id, const Record*> _index;
  std::vector<const Record*> _order;
};

class CharacterDataManager : public Catalogue<CharacterID, CharacterData, &CharacterData::CharacterID> {
 public:
  static CharacterDataManager& Instance();
  static void ResetForTests();

 private:
  CharacterDataManager();
};

class ItemDataManager : public Catalogue<ItemID, ItemData, &ItemData::ItemID> {
 public:
  static ItemDataManager& Instance();
  static void ResetForTests();
  /// The shop's item list: rows with a price that are not the Diamond row, in catalogue order.
  std::vector<const ItemData*> ShopItems() const;
  /// Chances out of 10000 of each item in a draw over `items`: its RandomRate when above 0; the rest,
  /// split equally (integer division), for those at 0.
  static std::vector<int> DrawChances(std::span<const ItemData* const> items);

 private:
  ItemDataManager();
};

class SpecialItemDataManager : public Catalogue<SpecialItemID, SpecialItemData, &SpecialItemData::SpecialItemID> {
 public:
  static SpecialItemDataManager& Instance();
  static void ResetForTests();

 private:
  SpecialItemDataManager();
};

}  // namespace qb
