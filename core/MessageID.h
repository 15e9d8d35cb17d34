#pragma once
// The numbered game events that travel on the message bus. The numbers are part of saves and of the
// bus contract, so they never change; new messages go at the end.
//
// Payload conventions (what a receiver any_casts `args` to):
//   integer -> int, float -> float, boolean -> bool, 64-bit integer -> std::int64_t,
//   position -> engine::Vec3 (world units), enumeration value -> the enumeration itself
//   (qb::ModeType, qb::MessageID, qb::PopupManager::Popup, ...),
//   catalogue record -> a pointer to the catalogue's own record (ItemData*, CharacterData*, BossData*;
//   catalogues live for the whole process, so the pointer stays good),
//   array of one kind -> std::vector<float> (Play_Ball_Shot) or std::vector<int> (Play_GameOver),
//   array with fixed positions of different kinds -> qb::MessageArray (std::vector<std::any>).
//   A scene object in a payload (an anchor node) is an engine::GameObject*.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qb {

// X(name, number, payload) — the payload text is documentation only.
#define QB_MESSAGE_IDS(X)                                                                             \
  X(Tween_All_Kill, 0, "none")                                                                        \
  X(User_Update_Diamond, 1, "none")                                                                   \
  X(User_Update_Badge, 2, "none")                                                                     \
  X(User_Update_Star, 3, "none")                                                                      \
  X(Shop_Buy_Item, 4, "ItemData*")                                                                    \
  X(Shop_Buy_Ball, 5, "CharacterData*")                                                               \
  X(Shop_Buy_ItemListRefrash, 6, "none")                                                              \
  X(Shop_Buy_BallListRefrash, 7, "none")                                                              \
  X(Shop_Buy_PopupClose, 8, "none")                                                                   \
  X(Shop_Open_RandomBox, 9, "MessageArray{std::string icon sprite, std::string name}")                \
  X(Shop_Buy_SpecialItemListRefrash, 10, "none")                                                      \
  X(Shop_Tap, 11, "int tab index")                                                                    \
  X(Play_Start, 12, "none")                                                                           \
  X(Play_Touch_Down, 13, "none")                                                                      \
  X(Play_Touch_Up, 14, "none")                                                                        \
  X(Play_Touch_Cancel, 15, "none")                                                                    \
  X(Play_Touch_Drag, 16, "float aim rate -1..1")                                                      \
  X(Play_Touch_Drag_Euler, 17, "float aim angle (degrees)")                                           \
  X(Play_Ball_Reset, 18, "none")                                                                      \
  X(Play_Ball_Shot, 19, "std::vector<float> launch angles")                                           \
  X(Play_Ball_Item_Get, 20, "int balls gained")                                                       \
  X(Play_Ball_ItemDestroy_Get, 21, "int balls gained")                                                \
  X(Play_Ball_Item_Move, 22, "none")                                                                  \
  X(Play_Ball_Bottom_Collision, 23, "engine::Vec3; sender: the ball")                                 \
  X(Play_Ball_All_Stop, 24, "none")                                                                   \
  X(Play_Ball_Set_Position, 25, "engine::Vec3")                                                       \
  X(Play_Ball_Item_Create, 26, "MessageArray{CharacterID, engine::GameObject* anchor}")               \
  X(Play_Ball_SpeedUp, 27, "none")                                                                    \
  X(Play_Ball_RandomDir, 28, "none")                                                                  \
  X(Play_Ball_Multishot_Enable, 29, "int 1 on")                                                       \
  X(Play_Ball_Twoshot_Enable, 30, "int 1 two lines")                                                  \
  X(Play_Brick_Ready, 31, "none")                                                                     \
  X(Play_Brick_Ready_ContinueAfter, 32, "none")                                                       \
  X(Play_Brick_Clean, 33, "none")                                                                     \
  X(Play_Brick_Bottom_Arrival, 34, "none")                                                            \
  X(Play_UI_Activity, 35, "int 1 show")                                                               \
  X(Play_Direction_SetPosition, 36, "engine::Vec3 launch point")                                      \
  X(Play_AutoShot_Stop, 37, "none")                                                                   \
  X(Play_Brick_Remove, 38, "MessageID; sender: the brick")                                            \
  X(Play_Brick_Destroy, 39, "engine::Vec3")                                                           \
  X(Play_Effect_BoxCol, 40, "engine::Vec3")                                                           \
  X(Play_Effect_Collison_Wall, 41, "engine::Vec3")                                                    \
  X(Play_Effect_Collison_BallItem, 42, "engine::Vec3")                                                \
  X(Play_Effect_Collison_Brick, 43, "engine::Vec3")                                                   \
  X(Play_Effect_BackgroundEffect, 44, "ModeType")                                                     \
  X(Play_Effect_PlusBall, 45, "MessageArray{engine::Vec3, int count}")                                \
  X(Play_Effect_Set_CollisonEffectNumber, 46, "int 0..9")                                             \
  X(Play_Normal_Score, 47, "int")                                                                     \
  X(Play_Score_CurrentScore, 48, "int")                                                               \
  X(Play_Score_New_Record, 49, "none")                                                                \
  X(Play_Turn_CurrentTurn, 50, "int")                                                                 \
  X(Play_Save_BrickInfo, 51, "none")                                                                  \
  X(Play_Boss_Data, 52, "BossData*")                                                                  \
  X(Play_Boss_PlayTime, 53, "int seconds")                                                            \
  X(Play_Boss_Score, 54, "int")                                                                       \
  X(Play_Boss_BrickAllBroken, 55, "int volleys used minus one")                                       \
  X(Play_Boss_GameClear, 56, "MessageArray{int s, int volleys, std::int64_t score, reward or empty}") \
  X(Play_Boss_GameOver, 57, "std::int64_t score")                                                     \
  X(Play_Boss_Continue, 58, "int extra moves")                                                        \
  X(Play_Boss_ShotClearDirenction, 59, "int 1..3")                                                    \
  X(Play_Boss_Start, 60, "none")                                                                      \
  X(Play_Item_Use, 61, "ItemData*")                                                                   \
  X(Play_Item_Buy, 62, "ItemData*")                                                                   \
  X(Play_Item_Get, 63, "ItemData* or CharacterData*")                                                 \
  X(Play_Item_SlotPosition, 64, "MessageArray{ItemID, engine::Vec3 local position}")                  \
  X(Play_Item_Use_AutoShot, 65, "none")                                                               \
  X(Play_Pause, 66, "none")                                                                           \
  X(Play_Resume, 67, "none")                                                                          \
  X(Play_Warning, 68, "int 1 on, 0 off")                                                              \
  X(Play_GameOver, 69, "std::vector<int>{score, best, turn}")                                         \
  X(Play_Share, 70, "none")                                                                           \
  X(Play_Continue, 71, "none")                                                                        \
  X(Play_InputLock, 72, "bool input enabled")                                                         \
  X(Play_Direction_ItemGetEnd, 73, "none")                                                            \
  X(BossStage_Loading, 74, "none")                                                                    \
  X(Popup_Open, 75, "PopupManager::Popup")                                                            \
  X(Popup_Close, 76, "PopupManager::Popup")                                                           \
  X(Ad_End_RewardVideo, 77, "none")                                                                   \
  X(Facebook_SetReward, 78, "none")                                                                   \
  X(Diamond_Effect, 79, "none")

enum class MessageID : int {
#define QB_MESSAGE_ENUM(name, number, payload) name = number,
  QB_MESSAGE_IDS(QB_MESSAGE_ENUM)
#undef QB_MESSAGE_ENUM
};

inline constexpr std::size_t kMessageIDCount = 80;

namespace detail {
inline constexpr std::array<std::string_view, kMessageIDCount> kMessageNames{
#define QB_MESSAGE_NAME(name, number, payload) #name,
    QB_MESSAGE_IDS(QB_MESSAGE_NAME)
#undef QB_MESSAGE_NAME
};
inline constexpr std::array<int, kMessageIDCount> kMessageNumbers{
#define QB_MESSAGE_NUMBER(name, number, payload) number,
    QB_MESSAGE_IDS(QB_MESSAGE_NUMBER)
#undef QB_MESSAGE_NUMBER
};
constexpr bool NumbersAreDense() {
  for (std::size_t i = 0; i < kMessageNumbers.size(); ++i)
    if (kMessageNumbers[i] != static_cast<int>(i)) return false;
  return true;
}
static_assert(NumbersAreDense(), "message numbers must run 0..79 in order, so a number indexes the name table");
}  // namespace detail

/// Member name ("Play_Ball_Shot"), or an empty view for a number outside the catalogue.
constexpr std::string_view ToName(MessageID id) {
  const auto i = static_cast<std::size_t>(id);
  return i < kMessageIDCount ? detail::kMessageNames[i] : std::string_view{};
}

/// The message of that exact member name, or nullopt.
constexpr std::optional<MessageID> MessageIDFromName(std::string_view name) {
  for (std::size_t i = 0; i < kMessageIDCount; ++i)
    if (detail::kMessageNames[i] == name) return static_cast<MessageID>(i);
  return std::nullopt;
}

constexpr bool IsValid(MessageID id) {
  return static_cast<int>(id) >= 0 && static_cast<std::size_t>(id) < kMessageIDCount;
}

}  // namespace qb
