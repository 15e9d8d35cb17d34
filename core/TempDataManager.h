#pragma once
// The hand-over store: a few values that one scene leaves for the next (the mode to play, the boss
// stage, the last score shown). Values are std::any; readers any_cast them to the type of their key, so
// reading a key with no value as a required value throws std::bad_any_cast.
//
//   Key               value type
//   Mode              ModeType (Item from the start)
//   BossID            int
//   Score, Turn       int
//   VoiceGlowBricks   bool
//   PausePopup        anything
//   BrickColorIndex   int (0..4)
#include <any>
#include <map>
#include <optional>

#include "core/GameTypes.h"

namespace qb {

class TempDataManager {
 public:
  enum class Key : int {
    Mode = 0,
    BossID = 1,
    Score = 2,
    Turn = 3,
    VoiceGlowBricks = 4,
    PausePopup = 5,
    BrickColorIndex = 6
  };

  static TempDataManager& Instance();
  /// A fresh store, as at process start (tests).
  static void ResetForTests();

  /// Stores the value, replacing any earlier one; an empty std::any stores "none".
  void PushData(Key key, std::any value);
  /// The value, or an empty std::any; the value stays.
  std::any GetData(Key key) const;
  /// The value, or an empty std::any; the key's value is removed.
  std::any PopData(Key key);

  /// Whether the key holds a value (not "none").
  bool HasData(Key key) const;

  /// The mode to play, or none; a Mode value of another type throws std::bad_any_cast.
  std::optional<ModeType> Mode() const;

 private:
  TempDataManager();
  std::map<Key, std::any> data_;
};

}  // namespace qb
