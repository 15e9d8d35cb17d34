#pragma once
// What each message carries: MessagePayload<id>::type is the one payload type a publisher passes and a
// handler receives (void: the message carries nothing). The bus only accepts that type, so a wrong
// payload is a compile error rather than a failed cast at run time.
//
// Positions are world units; catalogue records are pointers to the catalogue's own record (catalogues
// live for the whole process, so the pointer stays good); a scene object is an engine::GameObject*.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/GameTypes.h"
#include "core/MessageID.h"
#include "core/PopupKind.h"
#include "engine/math/Vec.h"

namespace engine {
class GameObject;
}

namespace qb {

struct ItemData;
struct CharacterData;
struct BossData;

/// A reward shown to the player: a play item, a ball, or nothing.
using RewardRecord = std::variant<std::monostate, const ItemData*, const CharacterData*>;

/// Shop_Open_RandomBox: what the random box reveals.
struct RandomBoxPrize {
  std::string icon;  // picture path
  std::string name;  // localised name
};

/// Play_Ball_Item_Create: a ball pick-up to make under a brick.
struct BallItemSpawn {
  CharacterID kind = CharacterID::None;
  engine::GameObject* anchor = nullptr;  // the brick's anchor node; the pick-up sits at its local origin
};

/// Play_Effect_PlusBall: the plus-count picture of a struck pick-up.
struct PlusBallEffect {
  engine::Vec3 position;  // world units
  int count = 0;
};

/// Play_Boss_GameClear: the result of a cleared boss stage.
struct BossClearResult {
  int seconds = 0;  // play time
  int volleys = 0;
  std::int64_t score = 0;
  RewardRecord reward;
};

/// Play_Item_SlotPosition: where an item slot sits.
struct ItemSlotPlace {
  ItemID item = ItemID::None;
  engine::Vec3 position;  // local position of the slot
};

template <MessageID ID>
struct MessagePayload;  // every id is specialised below

// X(name, payload type)
#define QB_MESSAGE_PAYLOADS(X)                                                                 \
  X(Tween_All_Kill, void)                                                                      \
  X(User_Update_Diamond, void)                                                                 \
  X(User_Update_Badge, void)                                                                   \
  X(User_Update_Star, void)                                                                    \
  X(Shop_Buy_Item, const ItemData*)                                                            \
  X(Shop_Buy_Ball, const CharacterData*)                                                       \
  X(Shop_Buy_ItemListRefrash, void)                                                            \
  X(Shop_Buy_BallListRefrash, void)                                                            \
  X(Shop_Buy_PopupClose, void)                                                                 \
  X(Shop_Open_RandomBox, RandomBoxPrize)                                                       \
  X(Shop_Buy_SpecialItemListRefrash, void)                                                     \
  X(Shop_Tap, int) /* tab index */                                                             \
  X(Play_Start, void)                                                                          \
  X(Play_Touch_Down, void)                                                                     \
  X(Play_Touch_Up, void)                                                                       \
  X(Play_Touch_Cancel, void)                                                                   \
  X(Play_Touch_Drag, float)       /* aim rate -1 (full left) .. 1 (full right) */              \
  X(Play_Touch_Drag_Euler, float) /* aim angle, degrees */                                     \
  X(Play_Ball_Reset, void)                                                                     \
  X(Play_Ball_Shot, std::vector<float>) /* launch angles in degrees, one per aim line */       \
  X(Play_Ball_Item_Get, int)            /* balls gained */                                     \
  X(Play_Ball_ItemDestroy_Get, int)     /* balls gained */                                     \
  X(Play_Ball_Item_Move, void)                                                                 \
  X(Play_Ball_Bottom_Collision, engine::Vec3) /* where the ball landed; sender: the ball */    \
  X(Play_Ball_All_Stop, void)                                                                  \
  X(Play_Ball_Set_Position, engine::Vec3)                                                      \
  X(Play_Ball_Item_Create, BallItemSpawn)                                                      \
  X(Play_Ball_SpeedUp, void)                                                                   \
  X(Play_Ball_RandomDir, void)                                                                 \
  X(Play_Ball_Multishot_Enable, int)     /* 1 on, anything else off */                         \
  X(Play_Ball_Twoshot_Enable, int)       /* 1 two aim lines, anything else one */              \
  X(Play_Brick_Ready, int)               /* turns played so far */                             \
  X(Play_Brick_Ready_ContinueAfter, int) /* turns played so far */                             \
  X(Play_Brick_Clean, void)                                                                    \
  X(Play_Brick_Bottom_Arrival, void)                                                           \
  X(Play_UI_Activity, int)                    /* 1 show, anything else hide */                 \
  X(Play_Direction_SetPosition, engine::Vec3) /* the launch point */                           \
  X(Play_AutoShot_Stop, void)                                                                  \
  X(Play_Brick_Remove, MessageID) /* Play_Brick_Remove or Play_Brick_Destroy; sender: brick */ \
  X(Play_Brick_Destroy, engine::Vec3)                                                          \
  X(Play_Effect_BoxCol, engine::Vec3)                                                          \
  X(Play_Effect_Collison_Wall, engine::Vec3)                                                   \
  X(Play_Effect_Collison_BallItem, engine::Vec3)                                               \
  X(Play_Effect_Collison_Brick, engine::Vec3)                                                  \
  X(Play_Effect_BackgroundEffect, ModeType)                                                    \
  X(Play_Effect_PlusBall, PlusBallEffect)                                                      \
  X(Play_Effect_Set_CollisonEffectNumber, int) /* 0..9 */                                      \
  X(Play_Normal_Score, int)                                                                    \
  X(Play_Score_CurrentScore, int)                                                              \
  X(Play_Score_New_Record, void)                                                               \
  X(Play_Turn_CurrentTurn, int)                                                                \
  X(Play_Save_BrickInfo, void)                                                                 \
  X(Play_Boss_Data, const BossData*)                                                           \
  X(Play_Boss_PlayTime, int) /* seconds */                                                     \
  X(Play_Boss_Score, int)                                                                      \
  X(Play_Boss_BrickAllBroken, int) /* volleys used minus one */                                \
  X(Play_Boss_GameClear, BossClearResult)                                                      \
  X(Play_Boss_GameOver, std::int64_t)   /* score */                                            \
  X(Play_Boss_Continue, int)            /* extra moves */                                      \
  X(Play_Boss_ShotClearDirenction, int) /* 1..3 */                                             \
  X(Play_Boss_Start, void)                                                                     \
  X(Play_Item_Use, const ItemData*)                                                            \
  X(Play_Item_Buy, const ItemData*)                                                            \
  X(Play_Item_Get, RewardRecord)                                                               \
  X(Play_Item_SlotPosition, ItemSlotPlace)                                                     \
  X(Play_Item_Use_AutoShot, void)                                                              \
  X(Play_Pause, void)                                                                          \
  X(Play_Resume, void)                                                                         \
  X(Play_Warning, int)               /* 1 on, 0 off */                                         \
  X(Play_GameOver, std::vector<int>) /* {score, best of the mode, turn} */                     \
  X(Play_Share, void)                                                                          \
  X(Play_Continue, void)                                                                       \
  X(Play_InputLock, bool) /* input enabled */                                                  \
  X(Play_Direction_ItemGetEnd, void)                                                           \
  X(BossStage_Loading, void)                                                                   \
  X(Popup_Open, PopupKind)                                                                     \
  X(Popup_Close, PopupKind)                                                                    \
  X(Ad_End_RewardVideo, void)                                                                  \
  X(Facebook_SetReward, void)                                                                  \
  X(Diamond_Effect, void)

#define QB_MESSAGE_PAYLOAD(name, ...)      \
  template <>                              \
  struct MessagePayload<MessageID::name> { \
    using type = __VA_ARGS__;              \
  };
QB_MESSAGE_PAYLOADS(QB_MESSAGE_PAYLOAD)
#undef QB_MESSAGE_PAYLOAD

template <MessageID ID>
using MessagePayloadT = typename MessagePayload<ID>::type;

/// Whether the message carries a payload.
template <MessageID ID>
inline constexpr bool kHasPayload = !std::is_void_v<MessagePayloadT<ID>>;

namespace detail {
template <std::size_t... I>
constexpr bool EveryMessageHasPayloadType(std::index_sequence<I...>) {
  return (requires { typename MessagePayload<static_cast<MessageID>(I)>::type; } && ...);
}
static_assert(EveryMessageHasPayloadType(std::make_index_sequence<kMessageIDCount>{}),
              "every message needs its payload type in QB_MESSAGE_PAYLOADS");
}  // namespace detail

}  // namespace qb
