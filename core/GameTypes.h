#pragma once
// Enumerations shared by every subsystem. Their numbers are stored in saves and sent in messages, so
// they never change. JSON writes them by member name and reads names or numbers (see FromJson below).
#include <array>
#include <optional>
#include <string_view>

namespace qb {

enum class ModeType : int {
  Normal = 0,
  Item = 1,
  BossA = 2, BossB = 3, BossC = 4, BossD = 5, BossE = 6, BossF = 7, BossG = 8, BossH = 9, BossI = 10, BossJ = 11,
  // The endless run of the day: the normal rules on a board drawn from the UTC date.
  Daily = 12,
};

enum class CharacterID : int {
  None = 0,
  Character_001 = 1, Character_002, Character_003, Character_004, Character_005, Character_006, Character_007,
  Character_008, Character_009, Character_010, Character_011, Character_012, Character_013, Character_014,
  RandmomMax = 15,
};

enum class BrickType : int {
  None = 0,
  Brick01G = 1, Brick01B = 2, Brick01BM = 3,
  Brick02G = 4, Brick02B = 5, Brick02BM = 6,
  Brick03G = 7, Brick03B = 8, Brick03BM = 9,
};

enum class ItemID : int { None = 0, ItemA = 1, ItemB = 2, ItemC = 3, ItemD = 4, Diamond = 5 };

enum class SpecialItemID : int { None = 0, Wall = 1, Guide = 2, Brick = 3, ItemPack1 = 4, ItemPack2 = 5 };

enum class MoneyType : int { Diamond = 0, Badge = 1, Star = 2 };

// ---- names ----------------------------------------------------------------------------------------

template <class E>
struct EnumNames;  // specialised below: static constexpr std::array<std::string_view, N> names; first value 0

template <>
struct EnumNames<ModeType> {
  static constexpr std::array<std::string_view, 13> names{"Normal", "Item",  "BossA", "BossB", "BossC",
                                                          "BossD",  "BossE", "BossF", "BossG", "BossH",
                                                          "BossI",  "BossJ", "Daily"};
};
template <>
struct EnumNames<CharacterID> {
  static constexpr std::array<std::string_view, 16> names{
      "None",          "Character_001", "Character_002", "Character_003", "Character_004", "Character_005",
      "Character_006", "Character_007", "Character_008", "Character_009", "Character_010", "Character_011",
      "Character_012", "Character_013", "Character_014", "RandmomMax"};
};
template <>
struct EnumNames<BrickType> {
  static constexpr std::array<std::string_view, 10> names{"None",     "Brick01G", "Brick01B", "Brick01BM",
                                                          "Brick02G", "Brick02B", "Brick02BM", "Brick03G",
                                                          "Brick03B", "Brick03BM"};
};
template <>
struct EnumNames<ItemID> {
  static constexpr std::array<std::string_view, 6> names{"None", "ItemA", "ItemB", "ItemC", "ItemD", "Diamond"};
};
template <>
struct EnumNames<SpecialItemID> {
  static constexpr std::array<std::string_view, 6> names{"None", "Wall", "Guide", "Brick", "ItemPack1", "ItemPack2"};
};
template <>
struct EnumNames<MoneyType> {
  static constexpr std::array<std::string_view, 3> names{"Diamond", "Badge", "Star"};
};

/// Member name, or an empty view for a number outside the enumeration.
template <class E>
constexpr std::string_view ToName(E value) {
  const auto i = static_cast<std::size_t>(value);
  return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view{};
}

template <class E>
constexpr std::optional<E> FromName(std::string_view name) {
  for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i)
    if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

template <class E>
constexpr std::optional<E> FromNumber(long long n) {
  if (n < 0 || n >= static_cast<long long>(EnumNames<E>::names.size())) return std::nullopt;
  return static_cast<E>(n);
}

template <class E>
constexpr int Count() {
  return static_cast<int>(EnumNames<E>::names.size());
}

inline constexpr bool IsBossMode(ModeType m) {
  return static_cast<int>(m) >= static_cast<int>(ModeType::BossA) &&
         static_cast<int>(m) <= static_cast<int>(ModeType::BossJ);
}
/// The modes whose board comes from the row generator (normal, item and the daily run).
inline constexpr bool IsEndlessMode(ModeType m) {
  return m == ModeType::Normal || m == ModeType::Item || m == ModeType::Daily;
}

}  // namespace qb
