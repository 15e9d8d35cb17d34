#pragma once
// Where the play scene's pictures live: resource paths under the data root, without the extension, as
// SpriteRenderer, Picture, LineRenderer and ParticleBurst take them. The pictures and their native sizes
// are listed in data/Textures/README.md; their world sizes are in GameLayout.h.
#include <string>

namespace qb::art {

inline constexpr const char* PLAY_BACKGROUND = "Textures/Backgrounds/Play";
inline constexpr const char* PLAY_BACKGROUND_WARNING = "Textures/Backgrounds/Play_Warning";
inline constexpr const char* PLAY_BACKGROUND_BOSS = "Textures/Backgrounds/Play_Boss";
inline constexpr const char* GAME_OVER_VEIL = "Textures/Backgrounds/GameOver";

inline constexpr const char* FIELD[3] = {"Textures/Play/Field_0", "Textures/Play/Field_1", "Textures/Play/Field_2"};
inline constexpr const char* WALL_SIDE = "Textures/Play/Wall_Side";
inline constexpr const char* WALL_SIDE_LIT = "Textures/Play/Wall_Side_Lit";
inline constexpr const char* WALL_TOP = "Textures/Play/Wall_Top";
inline constexpr const char* WALL_TOP_LIT = "Textures/Play/Wall_Top_Lit";
inline constexpr const char* BOTTOM_LINE = "Textures/Play/BottomLine";
inline constexpr const char* BOTTOM_LINE_WARNING = "Textures/Play/BottomLine_Warning";
inline constexpr const char* DANGER_ZONE = "Textures/Play/DangerZone";
inline constexpr const char* LAUNCH_PAD = "Textures/Play/LaunchPad";
inline constexpr const char* AIM_LINE = "Textures/Play/AimLine";
inline constexpr const char* AIM_LINE_GUIDE = "Textures/Play/AimLine_Guide";

inline constexpr const char* ITEM_B_BAR = "Textures/Play/ItemB_Bar";
inline constexpr const char* ITEM_C_SWEEPER = "Textures/Play/ItemC_Sweeper";
inline constexpr const char* ITEM_D_NEEDLE = "Textures/Play/ItemD_Needle";
inline constexpr const char* ITEM_SLOT = "Textures/Play/ItemSlot";
inline constexpr const char* ITEM_SLOT_COOL = "Textures/Play/ItemSlot_Cool";
inline constexpr const char* ITEM_SLOT_LOCK = "Textures/Play/ItemSlot_Lock";
inline constexpr const char* ITEM_SLOT_NEXT_TURN = "Textures/Play/ItemSlot_NextTurn";
inline constexpr const char* NUMBER_PLATE = "Textures/HUD/Plate";  // 9-slice pill, border 30
inline constexpr float NUMBER_PLATE_BORDER = 30;
inline constexpr const char* DIAMOND = "Textures/UI/Symbol_Diamond";

inline constexpr const char* BALL_CARRIER = "Textures/Bricks/BallCarrier";
// The boss board's pieces.
inline constexpr const char* BOSS_FACE_FOLDER = "Textures/Boss/";  // + the stage's IconName
inline constexpr const char* BOSS_FRAME = "Textures/Bricks/BossFrame";
inline constexpr const char* BOSS_HP_BACK = "Textures/Bricks/BossHpBack";
inline constexpr const char* BOSS_HP_FILL = "Textures/Bricks/BossHpFill";
inline constexpr const char* BOSS_GAUGE_BODY = "Textures/Bricks/BossGaugeBody";
inline constexpr const char* BOSS_GAUGE_FILL = "Textures/Bricks/BossGaugeFill";
inline constexpr const char* BOSS_BLOCK = "Textures/Bricks/Block";
inline constexpr const char* BOSS_BLOCK_MOVE = "Textures/Bricks/BlockMove";
inline constexpr const char* BOSS_PILLAR = "Textures/Bricks/Pillar";
inline constexpr const char* BOSS_PILLAR_MOVE = "Textures/Bricks/PillarMove";
inline constexpr const char* BOSS_PICKUP = "Textures/Bricks/BossPickup";

inline constexpr const char* PARTICLE_DOT = "Textures/Effects/Particle_Dot";
inline constexpr const char* PARTICLE_STAR = "Textures/Effects/Particle_Star";
inline constexpr const char* PARTICLE_SHARD = "Textures/Effects/Particle_Shard";
inline constexpr const char* PARTICLE_SPARK = "Textures/Effects/Particle_Spark";
inline constexpr const char* LINE_CLEAR_BURST = "Textures/Effects/LineClearBurst";

inline constexpr const char* HINT_START = "Textures/Hints/Start";
inline constexpr const char* HINT_FINGER = "Textures/Hints/Finger";
inline constexpr const char* HINT_TOUCH_BAR = "Textures/Hints/TouchBar";
inline constexpr const char* HINT_TOUCH_MARK = "Textures/Hints/TouchMark";
inline constexpr const char* HINT_PULSE = "Textures/Hints/Pulse";

/// The five colour sets of hit-point bricks; set 0 is the default look.
inline constexpr int BRICK_COLOUR_SETS = 5;

inline std::string Width2(int width) { return "0" + std::to_string(width); }
/// Body of a hit-point brick `width` slots wide (dark socket and rim) in colour set `set`.
inline std::string BrickBody(int width, int set) {
  return "Textures/Bricks/Brick" + Width2(width) + "_" + std::to_string(set);
}
/// Its glossy face, the strength gauge drawn over the body.
inline std::string BrickGauge(int width, int set) {
  return "Textures/Bricks/Gauge" + Width2(width) + "_" + std::to_string(set);
}
inline std::string BallBrick(int width) { return "Textures/Bricks/BallBrick" + Width2(width); }
inline std::string BallMoveBrick(int width) { return "Textures/Bricks/BallMoveBrick" + Width2(width); }

/// Ball look `look` (1..12: "Character_001".."Character_012").
inline std::string Ball(int look) {
  const std::string n = std::to_string(look);
  return "Textures/Balls/Character_" + std::string(3 - n.size(), '0') + n;
}
/// Look `index` of a ball kind with several ("Character_013_0".."_4", "Character_014_0".."_2").
inline std::string BallLook(int kind, int index) { return Ball(kind) + "_" + std::to_string(index); }
/// Hit flash of collision-effect number `index` (0..9).
inline std::string HitFlash(int index) { return "Textures/Effects/HitFlash_" + std::to_string(index); }
/// Plus-count badge of a pick-up count (5, 10, 20, … 90, 99).
inline std::string PlusBall(int count) {
  return std::string("Textures/Effects/PlusBall_") + (count < 10 ? "0" : "") + std::to_string(count);
}

}  // namespace qb::art
