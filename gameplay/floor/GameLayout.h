#pragma once
// Every number that places something in the play scene, in one place. World units unless a name says
// "board units" (the brick board's own scale) or pixels. The board's vertical centre line is x = 0.
//
//   y  5.15 ─┬──────── top wall (outer) ────────┬─     balls above 5.0 count as escaped
//      4.85  │         top wall (inner face)    │
//      4.475 │  row 0 (newest row after slide)  │      TOP_ROW_Y; the next row slides in from 5.225
//       ...  │  rows every 0.75                 │
//      2.46  │  (line-clear bar stops here)     │
//     -3.2   │┄┄┄┄┄ danger zone top ┄┄┄┄┄┄┄┄┄┄┄┄│      one row before the bottom line
//     -3.9   │            ● StartPosition       │
//     -4.0  ─┴──────── bottom line (top face) ──┴─     bricks touching it end the run
//     -5.0                                             struck pick-ups fall to here
//       x: -3.45 -3.15                       3.15 3.45 (walls; balls beyond ±3.3 count as escaped)
//
// Camera: orthographic, half-height 9 on the 1080×1920 screen, so 9 world units = 960 px
// (106.67 px per unit) and the screen is 10.125 units wide.
#include <array>

#include "engine/math/Vec.h"

namespace qb::layout {

// ---- camera and screen -----------------------------------------------------------------------------
inline constexpr float SCREEN_WIDTH_PX = 1080.0f;
inline constexpr float SCREEN_HEIGHT_PX = 1920.0f;
inline constexpr float CAMERA_ORTHOGRAPHIC_SIZE = 9.0f;  // half-height; Camera::FitOrthographicSizeToScreen
inline constexpr float PIXELS_PER_UNIT = SCREEN_HEIGHT_PX / (2.0f * CAMERA_ORTHOGRAPHIC_SIZE);  // 106.67
inline constexpr float SCREEN_WORLD_WIDTH = SCREEN_WIDTH_PX / PIXELS_PER_UNIT;                  // 10.125
inline constexpr engine::Vec3 CAMERA_POSITION{0.0f, 0.0f, -10.0f};

// ---- brick board -----------------------------------------------------------------------------------
inline constexpr int HORIZONTAL_SLOT_COUNT = 7;
/// World units per board unit: the board node carries this scale, bricks are sized in board units.
inline constexpr float BOARD_SCALE = 1.0f / 160.0f;
/// Slot width and row height in board units (a slot is 0.9 world units wide, a row 0.75 high).
inline constexpr float BRICK_BASE_WIDTH = 144.0f;
inline constexpr float BRICK_BASE_HEIGHT = 120.0f;
/// Local x offsets of a brick of width 1, 2, 3 from its first slot (board units).
inline constexpr float BRICK_OFFSET_WIDTH2 = 72.0f;
inline constexpr float BRICK_OFFSET_WIDTH3 = 140.0f;
/// A three-slot template's shape sits this far right of its pivot, so that the 140 offset centres it
/// on its middle slot (144) like the other widths.
inline constexpr float BRICK3_PIVOT_SHIFT = BRICK_BASE_WIDTH - BRICK_OFFSET_WIDTH3;  // 4
/// Empty space between neighbouring bricks, board units (each brick is this much smaller than its slots).
inline constexpr float BRICK_GAP = 8.0f;
/// Visible and solid size of a brick of `width` slots, board units.
constexpr engine::Vec2 BrickSize(int width) {
  return {BRICK_BASE_WIDTH * static_cast<float>(width) - BRICK_GAP, BRICK_BASE_HEIGHT - BRICK_GAP};
}
constexpr float BrickOffset(int width) {
  return width == 2 ? BRICK_OFFSET_WIDTH2 : (width == 3 ? BRICK_OFFSET_WIDTH3 : 0.0f);
}

inline constexpr float SLOT_WIDTH_WORLD = BRICK_BASE_WIDTH * BOARD_SCALE;   // 0.9
inline constexpr float ROW_HEIGHT_WORLD = BRICK_BASE_HEIGHT * BOARD_SCALE;  // 0.75
/// World x of slot 0's centre; the board node (and its anchor) stand there.
inline constexpr float BOARD_X = -SLOT_WIDTH_WORLD * (HORIZONTAL_SLOT_COUNT - 1) * 0.5f;  // -2.7
/// World y of the newest row once the board has settled (the board's starting height).
inline constexpr float TOP_ROW_Y = 4.475f;
inline constexpr engine::Vec3 BOARD_ANCHOR_POSITION{BOARD_X, TOP_ROW_Y, 0.0f};
/// World x of each slot's centre.
inline constexpr std::array<float, HORIZONTAL_SLOT_COUNT> SLOT_X{
    BOARD_X + 0 * SLOT_WIDTH_WORLD, BOARD_X + 1 * SLOT_WIDTH_WORLD, BOARD_X + 2 * SLOT_WIDTH_WORLD,
    BOARD_X + 3 * SLOT_WIDTH_WORLD, BOARD_X + 4 * SLOT_WIDTH_WORLD, BOARD_X + 5 * SLOT_WIDTH_WORLD,
    BOARD_X + 6 * SLOT_WIDTH_WORLD};
/// Seconds of one board slide.
inline constexpr float BOARD_MOVE_TIME = 0.3f;

// ---- walls -----------------------------------------------------------------------------------------
inline constexpr float WALL_THICKNESS = 0.3f;
inline constexpr float FIELD_HALF_WIDTH = 3.15f;  // inner faces of the side walls
inline constexpr float FIELD_TOP = 4.85f;         // inner face of the top wall
/// Side walls run from half a unit below the bottom line (closing the corners) to the top wall's outer face.
inline constexpr float WALL_SIDE_BOTTOM = -4.5f;
inline constexpr float WALL_SIDE_TOP = FIELD_TOP + WALL_THICKNESS;
inline constexpr engine::Vec3 WALL_LEFT_POSITION{-FIELD_HALF_WIDTH - WALL_THICKNESS * 0.5f,
                                                 (WALL_SIDE_BOTTOM + WALL_SIDE_TOP) * 0.5f, 0.0f};
inline constexpr engine::Vec3 WALL_RIGHT_POSITION{FIELD_HALF_WIDTH + WALL_THICKNESS * 0.5f,
                                                  (WALL_SIDE_BOTTOM + WALL_SIDE_TOP) * 0.5f, 0.0f};
inline constexpr engine::Vec2 WALL_SIDE_SIZE{WALL_THICKNESS, WALL_SIDE_TOP - WALL_SIDE_BOTTOM};
inline constexpr engine::Vec3 WALL_TOP_POSITION{0.0f, FIELD_TOP + WALL_THICKNESS * 0.5f, 0.0f};
inline constexpr engine::Vec2 WALL_TOP_SIZE{2.0f * (FIELD_HALF_WIDTH + WALL_THICKNESS), WALL_THICKNESS};

/// The bottom line: an invisible solid box whose top face is BOTTOM_LINE_Y. Thick, so that balls put
/// back below their launch point (0.1 lower each time) still overlap it.
inline constexpr float BOTTOM_LINE_Y = -4.0f;
inline constexpr float BOTTOM_LINE_THICKNESS = 2.0f;
inline constexpr engine::Vec3 BOTTOM_LINE_POSITION{0.0f, BOTTOM_LINE_Y - BOTTOM_LINE_THICKNESS * 0.5f, 0.0f};
inline constexpr engine::Vec2 BOTTOM_LINE_SIZE{2.0f * (FIELD_HALF_WIDTH + WALL_THICKNESS), BOTTOM_LINE_THICKNESS};

/// The danger zone: a trigger band from the bottom line up to WARNING_AREA_TOP, reaching into the row
/// that the next slide would bring onto the bottom line.
inline constexpr float WARNING_AREA_TOP = -3.2f;
inline constexpr engine::Vec3 WARNING_AREA_POSITION{0.0f, (BOTTOM_LINE_Y + WARNING_AREA_TOP) * 0.5f, 0.0f};
inline constexpr engine::Vec2 WARNING_AREA_SIZE{2.0f * FIELD_HALF_WIDTH, WARNING_AREA_TOP - BOTTOM_LINE_Y};

// ---- balls -----------------------------------------------------------------------------------------
inline constexpr float BALL_RADIUS = 0.1f;
/// First launch point of a new run: a ball resting on the bottom line at the centre.
inline constexpr engine::Vec3 START_POSITION{0.0f, BOTTOM_LINE_Y + BALL_RADIUS, 0.0f};
/// Escape bounds of a flying ball.
inline constexpr float BOUND_BOX_OUT_CHECK_LEFT = -3.3f;
inline constexpr float BOUND_BOX_OUT_CHECK_RIGHT = 3.3f;
inline constexpr float BOUND_BOX_OUT_CHECK_TOP = 5.0f;
/// Where a struck pick-up falls to (it meets the bottom line on the way).
inline constexpr float BALL_ITEM_FALL_Y = -5.0f;
/// The band of screen heights in which a touch grabs the launch ball (markers' world positions).
inline constexpr engine::Vec3 BALL_CHECK_POINT_TOP{0.0f, START_POSITION.y + 0.5f, 0.0f};
inline constexpr engine::Vec3 BALL_CHECK_POINT_BOTTOM{0.0f, START_POSITION.y - 0.5f, 0.0f};

// ---- touch area ------------------------------------------------------------------------------------
/// The aiming area: the field with its walls, and the strip below the bottom line down to
/// TOUCH_AREA_BOTTOM (touches level with or below the launch point are offset drags).
inline constexpr float TOUCH_AREA_BOTTOM = -6.15f;
inline constexpr float TOUCH_AREA_TOP = FIELD_TOP + WALL_THICKNESS;                // 5.15
inline constexpr float TOUCH_AREA_HALF_WIDTH = FIELD_HALF_WIDTH + WALL_THICKNESS;  // 3.45
inline constexpr engine::Vec3 TOUCH_AREA_POSITION{0.0f, (TOUCH_AREA_TOP + TOUCH_AREA_BOTTOM) * 0.5f, 0.0f};
inline constexpr engine::Vec2 TOUCH_AREA_SIZE{2.0f * TOUCH_AREA_HALF_WIDTH, TOUCH_AREA_TOP - TOUCH_AREA_BOTTOM};
/// The InputOutCheck border: four strips this wide just outside the touch area.
inline constexpr float INPUT_OUT_CHECK_THICKNESS = 1.0f;

// ---- item effects (positions the item objects use) -------------------------------------------------
/// The line-clear bar rises from here to ARRIVAL_POS_Y.
inline constexpr float ITEM_B_BASE_Y = BOTTOM_LINE_Y - 0.2f;
inline constexpr float ITEM_B_ARRIVAL_POS_Y = 2.46f;

// ---- pictures (world sizes of the art; colliders above are not affected) ---------------------------
/// The play pictures are drawn at 100 native units per world unit: the field patterns cover the touch
/// area, the wall pictures their walls, the danger-zone band its zone.
inline constexpr float ART_UNITS_PER_WORLD = 100.0f;
inline constexpr engine::Vec2 FIELD_PICTURE_SIZE{690.0f, 1130.0f};  // native units, = TOUCH_AREA_SIZE
/// The bottom-line glow, centred on the line (its ends run under the side walls).
inline constexpr engine::Vec2 BOTTOM_GLOW_SIZE{6.9f, 0.4f};
/// The ball pictures' disc is 60 of their 64 units: drawn so that the disc is the collider.
inline constexpr float BALL_PICTURE_SIZE = 2.0f * BALL_RADIUS * 64.0f / 60.0f;
/// The glow under the resting ball, centred on the bottom line below the launch point.
inline constexpr engine::Vec2 LAUNCH_PAD_SIZE{1.0f, 0.3f};
/// Aim lines: width of the textured line.
inline constexpr float AIM_LINE_WIDTH = 0.24f;
/// Strength numbers on hit-point bricks: text height and lift above the centre (board units).
inline constexpr float BRICK_NUMBER_SIZE = 56.0f;
inline constexpr float BRICK_NUMBER_LIFT = 3.0f;
/// Longer numbers shrink to keep this far from the brick's sides (board units).
inline constexpr float BRICK_NUMBER_MARGIN = 16.0f;
/// A ball brick's carrier ring (world units; the carrier undoes the board scale).
inline constexpr float CARRIER_PICTURE_SIZE = 0.36f;
inline constexpr float HIT_FLASH_SIZE = 0.5f;
inline constexpr engine::Vec2 PLUS_BADGE_SIZE{1.0f, 0.6f};
/// The "+N" on the badge sits right of its ring, on the pill's middle (badge-local world units).
inline constexpr engine::Vec2 PLUS_TEXT_OFFSET{0.16f, 0.01f};
inline constexpr float PLUS_TEXT_SIZE = 0.28f;
/// The burst's bar (728 of its 760 units) reaches the side walls' inner faces.
inline constexpr engine::Vec2 LINE_CLEAR_BURST_SIZE{6.58f, 1.73f};

// ---- drawing order (sortingOrder of world renderers) -----------------------------------------------
inline constexpr int SORT_BACKGROUND = -10;
inline constexpr int SORT_FIELD = -9;
/// Bottom glow and danger band lie under the walls, so the walls close their ends.
inline constexpr int SORT_FLOOR_GLOW = -1;
inline constexpr int SORT_WALL = 0;
inline constexpr int SORT_BRICK = 2;
inline constexpr int SORT_BRICK_GAGE = 3;
inline constexpr int SORT_BALL_ITEM = 4;
inline constexpr int SORT_BALL = 5;
inline constexpr int SORT_EFFECT = 8;
/// The game-over veil covers the board and its effects (the HUD is drawn after the world).
inline constexpr int SORT_VEIL = 10;

}  // namespace qb::layout
