/*
 * One macro list of text ids is expanded twice, into the enum and into a parallel array of names,
 * so both share one spelling. ToName() uses an id's number as an index into that array, and
 * TextIDFromName() searches the array and returns the position as the id. Both directions work
 * only while the numbers run from 0 without gaps in row order and kTextIDCount equals the number
 * of rows.
 */
#pragma once
// The text ids of the localised tables. A member's value is its position; its name is the key in the
// tables "Datas/Text_" + country code. Spelling is as the tables have it ("FIshingPort", "Inagme").
// 28 and 29 are reserved numbers that no screen shows (kept so the later numbers stay put).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qb {

// Each row is handed to the macro passed as X. A new id goes last, with number 99, and
// kTextIDCount rises to 100; the Tip06 row then needs a trailing backslash to continue the macro.
// A row put in the middle shifts every later name by one place, so all later numbers would have to
// change with it.
#define QB_TEXT_IDS(X)           \
  X(None, 0)                     \
  X(TutorialText01, 1)           \
  X(TutorialText02, 2)           \
  X(TutorialText03, 3)           \
  X(TutorialText04, 4)           \
  X(TutorialText05, 5)           \
  X(TutorialText06, 6)           \
  X(TutorialText07, 7)           \
  X(TutorialText08, 8)           \
  X(TutorialText09, 9)           \
  X(TutorialText10, 10)          \
  X(TutorialText11, 11)          \
  X(TutorialText12, 12)          \
  X(TutorialText13, 13)          \
  X(TutorialText14, 14)          \
  X(TutorialText15, 15)          \
  X(TutorialText16, 16)          \
  X(TutorialText17, 17)          \
  X(TutorialText18, 18)          \
  X(TutorialText19, 19)          \
  X(TutorialText20, 20)          \
  X(TutorialText21, 21)          \
  X(TutorialText22, 22)          \
  X(LackDiamond, 23)             \
  X(BuyDiamond, 24)              \
  X(BuyBoss, 25)                 \
  X(RewardVideoDiamond, 26)      \
  X(AndroidPermmision, 27)       \
  X(Reserved28, 28)              \
  X(Reserved29, 29)              \
  X(CouponUsed, 30)              \
  X(CouponAlreadyUsed, 31)       \
  X(CouponValid, 32)             \
  X(CouponUseError, 33)          \
  X(CharacterAContent, 34)       \
  X(CharacterBContent, 35)       \
  X(CharacterCContent, 36)       \
  X(CharacterDContent, 37)       \
  X(CharacterEContent, 38)       \
  X(CharacterFContent, 39)       \
  X(CharacterGContent, 40)       \
  X(CharacterHContent, 41)       \
  X(CharacterIContent, 42)       \
  X(CharacterJContent, 43)       \
  X(ItemAName, 44)               \
  X(ItemBName, 45)               \
  X(ItemCName, 46)               \
  X(ItemDName, 47)               \
  X(ItemEName, 48)               \
  X(ItemAContent, 49)            \
  X(ItemBContent, 50)            \
  X(ItemCContent, 51)            \
  X(ItemDContent, 52)            \
  X(ItemEContent, 53)            \
  X(PlayItemReward, 54)          \
  X(ChangeLanguage, 55)          \
  X(SpecialItemGuideName, 56)    \
  X(SpecialItemGuideContent, 57) \
  X(SpecialItemBrickName, 58)    \
  X(SpecialItemBrickContent, 59) \
  X(MainButton01, 60)            \
  X(MainButton02, 61)            \
  X(MainButton03, 62)            \
  X(MainButton04, 63)            \
  X(MainButton05, 64)            \
  X(MainButton06, 65)            \
  X(MainButton07, 66)            \
  X(FIshingPortButton01, 67)     \
  X(FIshingPortButton02, 68)     \
  X(FIshingPortButton03, 69)     \
  X(FIshingPortButton04, 70)     \
  X(FIshingPortButton05, 71)     \
  X(FIshingPortButton06, 72)     \
  X(FIshingPortButton07, 73)     \
  X(FIshingPortButton08, 74)     \
  X(FIshingPortButton09, 75)     \
  X(FIshingPortButton10, 76)     \
  X(FIshingPortButton11, 77)     \
  X(FIshingPortButton12, 78)     \
  X(FIshingPortButton13, 79)     \
  X(FIshingPortButton14, 80)     \
  X(FIshingPortButton15, 81)     \
  X(FIshingPortButton16, 82)     \
  X(FIshingPortButton17, 83)     \
  X(FIshingPortButton18, 84)     \
  X(FIshingPortButton19, 85)     \
  X(FIshingPortButton20, 86)     \
  X(FIshingPortButton21, 87)     \
  X(FIshingPortButton22, 88)     \
  X(Inagme01, 89)                \
  X(Inagme02, 90)                \
  X(Inagme03, 91)                \
  X(Ingame04, 92)                \
  X(Tip01, 93)                   \
  X(Tip02, 94)                   \
  X(Tip03, 95)                   \
  X(Tip04, 96)                   \
  X(Tip05, 97)                   \
  X(Tip06, 98)

enum class TextID : int {
// This expansion uses the number: X(LackDiamond, 23) becomes LackDiamond = 23.
#define QB_TEXT_ENUM(name, number) name = number,
  QB_TEXT_IDS(QB_TEXT_ENUM)
#undef QB_TEXT_ENUM
};

// Kept by hand: ids 0 to 98 make 99. If it is too small, the name array has too many initialisers
// and does not compile. If it is too large, the build passes but the array ends in empty names,
// and TextIDFromName("") would match one of them.
inline constexpr std::size_t kTextIDCount = 99;

namespace detail {
// This expansion drops the number, so a name's place comes from row order alone: "LackDiamond"
// sits at index 23 because 23 rows precede it.
inline constexpr std::array<std::string_view, kTextIDCount> kTextNames{
#define QB_TEXT_NAME(name, number) #name,
    QB_TEXT_IDS(QB_TEXT_NAME)
#undef QB_TEXT_NAME
};
}  // namespace detail

/// Member name, or an empty view outside the enumeration.
constexpr std::string_view ToName(TextID id) {
  // A negative id becomes a huge size_t and fails the same test as one that is too large: 98 gives
  // "Tip06", 99 and -1 give an empty view.
  const auto i = static_cast<std::size_t>(id);
  return i < kTextIDCount ? detail::kTextNames[i] : std::string_view{};
}

constexpr std::optional<TextID> TextIDFromName(std::string_view name) {
  // The comparison is exact, including case: "FIshingPortButton01" gives id 67,
  // "FishingPortButton01" gives nothing.
  for (std::size_t i = 0; i < kTextIDCount; ++i)
    if (detail::kTextNames[i] == name) return static_cast<TextID>(i);
  return std::nullopt;
}

/// Ids that screens show: every member except None and the reserved 28 and 29.
constexpr bool IsShownText(TextID id) {
  // Any int can be cast to TextID, so the range test is needed as well: 99 passes the three
  // comparisons and fails only there.
  return id != TextID::None && id != TextID::Reserved28 && id != TextID::Reserved29 &&
         static_cast<std::size_t>(id) < kTextIDCount;
}

}  // namespace qb
