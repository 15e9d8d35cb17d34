/*
 * Keeps one list of message names and numbers and expands it three times, into the enumeration, a
 * table of names and a table of numbers, so the three cannot drift apart. A compile-time check
 * requires entry i to carry number i; with that, the lookups use a number directly as an index and
 * an index as a message. An id can hold any int that was cast to it, so ToName and IsValid test
 * the range first. MessageManager sizes its arrays by the same count and calls IsValid before it
 * indexes them.
 */
#pragma once
// The numbered game events that travel on the message bus. The numbers are part of saves and of the
// bus contract, so they never change; new messages go at the end. Each message's payload type is bound
// to its id in core/MessagePayloads.h.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qb {

// X(name, number)
#define QB_MESSAGE_IDS(X)                     \
  X(Tween_All_Kill, 0)                        \
  X(User_Update_Diamond, 1)                   \
  X(User_Update_Badge, 2)                     \
  X(User_Update_Star, 3)                      \
  X(Shop_Buy_Item, 4)                         \
  X(Shop_Buy_Ball, 5)                         \
  X(Shop_Buy_ItemListRefrash, 6)              \
  X(Shop_Buy_BallListRefrash, 7)              \
  X(Shop_Buy_PopupClose, 8)                   \
  X(Shop_Open_RandomBox, 9)                   \
  X(Shop_Buy_SpecialItemListRefrash, 10)      \
  X(Shop_Tap, 11)                             \
  X(Play_Start, 12)                           \
  X(Play_Touch_Down, 13)                      \
  X(Play_Touch_Up, 14)                        \
  X(Play_Touch_Cancel, 15)                    \
  X(Play_Touch_Drag, 16)                      \
  X(Play_Touch_Drag_Euler, 17)                \
  X(Play_Ball_Reset, 18)                      \
  X(Play_Ball_Shot, 19)                       \
  X(Play_Ball_Item_Get, 20)                   \
  X(Play_Ball_ItemDestroy_Get, 21)            \
  X(Play_Ball_Item_Move, 22)                  \
  X(Play_Ball_Bottom_Collision, 23)           \
  X(Play_Ball_All_Stop, 24)                   \
  X(Play_Ball_Set_Position, 25)               \
  X(Play_Ball_Item_Create, 26)                \
  X(Play_Ball_SpeedUp, 27)                    \
  X(Play_Ball_RandomDir, 28)                  \
  X(Play_Ball_Multishot_Enable, 29)           \
  X(Play_Ball_Twoshot_Enable, 30)             \
  X(Play_Brick_Ready, 31)                     \
  X(Play_Brick_Ready_ContinueAfter, 32)       \
  X(Play_Brick_Clean, 33)                     \
  X(Play_Brick_Bottom_Arrival, 34)            \
  X(Play_UI_Activity, 35)                     \
  X(Play_Direction_SetPosition, 36)           \
  X(Play_AutoShot_Stop, 37)                   \
  X(Play_Brick_Remove, 38)                    \
  X(Play_Brick_Destroy, 39)                   \
  X(Play_Effect_BoxCol, 40)                   \
  X(Play_Effect_Collison_Wall, 41)            \
  X(Play_Effect_Collison_BallItem, 42)        \
  X(Play_Effect_Collison_Brick, 43)           \
  X(Play_Effect_BackgroundEffect, 44)         \
  X(Play_Effect_PlusBall, 45)                 \
  X(Play_Effect_Set_CollisonEffectNumber, 46) \
  X(Play_Normal_Score, 47)                    \
  X(Play_Score_CurrentScore, 48)              \
  X(Play_Score_New_Record, 49)                \
  X(Play_Turn_CurrentTurn, 50)                \
  X(Play_Save_BrickInfo, 51)                  \
  X(Play_Boss_Data, 52)                       \
  X(Play_Boss_PlayTime, 53)                   \
  X(Play_Boss_Score, 54)                      \
  X(Play_Boss_BrickAllBroken, 55)             \
  X(Play_Boss_GameClear, 56)                  \
  X(Play_Boss_GameOver, 57)                   \
  X(Play_Boss_Continue, 58)                   \
  X(Play_Boss_ShotClearDirenction, 59)        \
  X(Play_Boss_Start, 60)                      \
  X(Play_Item_Use, 61)                        \
  X(Play_Item_Buy, 62)                        \
  X(Play_Item_Get, 63)                        \
  X(Play_Item_SlotPosition, 64)               \
  X(Play_Item_Use_AutoShot, 65)               \
  X(Play_Pause, 66)                           \
  X(Play_Resume, 67)                          \
  X(Play_Warning, 68)                         \
  X(Play_GameOver, 69)                        \
  X(Play_Share, 70)                           \
  X(Play_Continue, 71)                        \
  X(Play_InputLock, 72)                       \
  X(Play_Direction_ItemGetEnd, 73)            \
  X(BossStage_Loading, 74)                    \
  X(Popup_Open, 75)                           \
  X(Popup_Close, 76)                          \
  X(Ad_End_RewardVideo, 77)                   \
  X(Facebook_SetReward, 78)                   \
  X(Diamond_Effect, 79)

// Each X(name, number) becomes one enumerator, so X(Play_Start, 12) gives Play_Start = 12.
enum class MessageID : int {
#define QB_MESSAGE_ENUM(name, number) name = number,
  QB_MESSAGE_IDS(QB_MESSAGE_ENUM)
#undef QB_MESSAGE_ENUM
};

// Must grow by one with each message added to the list. Left too small, the tables below have too
// many initialisers and do not compile; set too large, the spare number entries are 0 and the
// density check fails.
inline constexpr std::size_t kMessageIDCount = 80;

namespace detail {
// The text is the enumerator's own spelling, so renaming a message also changes the string that
// MessageIDFromName and the send counter lookup by name accept.
inline constexpr std::array<std::string_view, kMessageIDCount> kMessageNames{
#define QB_MESSAGE_NAME(name, number) #name,
    QB_MESSAGE_IDS(QB_MESSAGE_NAME)
#undef QB_MESSAGE_NAME
};
// Holds the numbers as written in the list, in list order, only so that the check below can
// compare them with their positions.
inline constexpr std::array<int, kMessageIDCount> kMessageNumbers{
#define QB_MESSAGE_NUMBER(name, number) number,
    QB_MESSAGE_IDS(QB_MESSAGE_NUMBER)
#undef QB_MESSAGE_NUMBER
};
// The language lets two enumerators share a value, so a repeated number would compile without this
// check. If the entries for 41 and 42 changed places, i = 41 would find 42 and the result would be
// false.
constexpr bool NumbersAreDense() {
  for (std::size_t i = 0; i < kMessageNumbers.size(); ++i)
    if (kMessageNumbers[i] != static_cast<int>(i)) return false;
  return true;
}
static_assert(NumbersAreDense(), "message numbers must run 0..79 in order, so a number indexes the name table");
}  // namespace detail

/// Member name ("Play_Ball_Shot"), or an empty view for a number outside the catalogue.
constexpr std::string_view ToName(MessageID id) {
  // A negative id turns into a huge unsigned value, so this one comparison rejects both ends of
  // the range: -1 and 80 both give an empty view.
  const auto i = static_cast<std::size_t>(id);
  return i < kMessageIDCount ? detail::kMessageNames[i] : std::string_view{};
}

/// The message of that exact member name, or nullopt.
constexpr std::optional<MessageID> MessageIDFromName(std::string_view name) {
  // A linear, case-sensitive search over the names. The index found is the message's number
  // because the numbers are dense; an empty name matches nothing and gives nullopt.
  for (std::size_t i = 0; i < kMessageIDCount; ++i)
    if (detail::kMessageNames[i] == name) return static_cast<MessageID>(i);
  return std::nullopt;
}

// Tests the number only, so 0 and 79 pass while -1 and 80 fail. The bus relies on it to keep its
// array indexes in range.
constexpr bool IsValid(MessageID id) {
  return static_cast<int>(id) >= 0 && static_cast<std::size_t>(id) < kMessageIDCount;
}

}  // namespace qb
