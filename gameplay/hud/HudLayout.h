#pragma once
// Where the play screen's overlay puts things, in canvas units (1 unit = 1 px of the 1080x1920 screen,
// y up). Positions are relative to the anchor named in each group (top edge, bottom edge, corners or the
// centre of the screen). The HUD keeps to the bands the play field leaves free:
//
//     0 ┌────────────────────────────┐  top bar: pause · SCORE · sound
//   240 │  TURN        (BEST)   ◆ 50 │  plates row (best only in the item mode; ◆ = DiamondInfo)
//   411 ├──┬──────────────────────┬──┤  top wall (field, aiming area)
//       │  │                      │  │
//  1387 │ ⟲├──── bottom line ─────┤⇉ │  recall (left column) · ball switch (right column)
//  1616 │  └──────────────────────┘  │  end of the aiming area
//       │  [ speed-up ]  or  item row│  normal mode: speed-up button; item mode: the item slots
//  1920 └────────────────────────────┘
#include "engine/math/Vec.h"
#include "gameplay/floor/GameLayout.h"

namespace qb::hudlayout {

using engine::Vec2;

/// Screen px from the top edge to the field's top (the top wall's outer face) and from the bottom edge
/// to the bottom line.
inline constexpr float FIELD_TOP_FROM_TOP =
    layout::SCREEN_HEIGHT_PX * 0.5f - layout::TOUCH_AREA_TOP * layout::PIXELS_PER_UNIT;  // ~411
inline constexpr float BOTTOM_LINE_FROM_BOTTOM =
    layout::SCREEN_HEIGHT_PX * 0.5f + layout::BOTTOM_LINE_Y * layout::PIXELS_PER_UNIT;  // ~533
/// Width of the columns beside the field (left of the left wall, right of the right wall).
inline constexpr float SIDE_COLUMN_WIDTH =
    layout::SCREEN_WIDTH_PX * 0.5f - layout::TOUCH_AREA_HALF_WIDTH * layout::PIXELS_PER_UNIT;  // ~172

// ---- top bar (anchor: top edge / top corners) ------------------------------------------------------
inline constexpr Vec2 TOP_BAR_SIZE{1080, 240};
inline constexpr float TOP_ROW_Y = -108;
inline constexpr float CORNER_BUTTON_X = 92;  // from the left or right edge
inline constexpr float CORNER_BUTTON_SIZE = 128;
/// The fish box's switch, left of the sound button (from the right edge), clear of the score.
inline constexpr float FISH_SWITCH_X = CORNER_BUTTON_X + 142;
inline constexpr float FISH_SWITCH_SIZE = 104;
inline constexpr Vec2 SCORE_CAPTION_POS{0, -44};
inline constexpr Vec2 SCORE_CAPTION_SIZE{400, 40};
inline constexpr float SCORE_CAPTION_FONT = 32;
inline constexpr Vec2 SCORE_POS{0, -122};
inline constexpr Vec2 SCORE_SIZE{600, 124};
inline constexpr float SCORE_FONT = 108;

// ---- plates row under the top bar ------------------------------------------------------------------
inline constexpr float PLATE_ROW_Y = -(TOP_BAR_SIZE.y + FIELD_TOP_FROM_TOP) * 0.5f + 4;  // ~-321
inline constexpr Vec2 PLATE_SIZE{290, 104};
inline constexpr float PLATE_BORDER = 30;
inline constexpr float PLATE_SIDE_X = 30 + PLATE_SIZE.x * 0.5f;  // from the left or right edge
inline constexpr float PLATE_CAPTION_FONT = 30;
inline constexpr float PLATE_VALUE_FONT = 50;
inline constexpr Vec2 DIAMOND_INFO_SIZE = PLATE_SIZE;

// ---- beside the field, above the bottom line (anchor: bottom corners) -------------------------------
inline constexpr float SIDE_BUTTON_X = SIDE_COLUMN_WIDTH * 0.5f;
inline constexpr float SIDE_BUTTON_Y = BOTTOM_LINE_FROM_BOTTOM - 96;  // just under the bottom line
inline constexpr float SIDE_BUTTON_SIZE = 136;
/// The finish button in the left column, above the recall button, with its caption over it.
inline constexpr float FINISH_BUTTON_Y = SIDE_BUTTON_Y + 250;
inline constexpr float FINISH_CAPTION_Y = FINISH_BUTTON_Y + 100;
inline constexpr Vec2 FINISH_CAPTION_SIZE{SIDE_COLUMN_WIDTH - 24, 48};

// ---- below the aiming area (anchor: bottom edge) ----------------------------------------------------
inline constexpr Vec2 SPEED_BUTTON_POS{0, 150};
inline constexpr Vec2 SPEED_BUTTON_SIZE{420, 150};

// ---- banners (anchor: screen centre) ----------------------------------------------------------------
inline constexpr float BANNER_Y = 240;
inline constexpr float BANNER_BASE_X = 1000;  // waiting off-screen to the right
inline constexpr Vec2 NEW_RECORD_SIZE{900, 180};
inline constexpr Vec2 SHOT_CLEAR_SIZE{900, 200};

// ---- game-over screen (anchor: screen centre) -------------------------------------------------------
inline constexpr Vec2 GO_WINDOW_POS{0, 45};
inline constexpr Vec2 GO_WINDOW_SIZE{940, 1250};
inline constexpr Vec2 GO_HEADER_POS{0, 660};
inline constexpr Vec2 GO_HEADER_SIZE{600, 120};
inline constexpr float GO_SCORE_CAPTION_Y = 535;
inline constexpr float GO_SCORE_Y = 430;
inline constexpr float GO_SCORE_FONT = 136;
inline constexpr float GO_STATS_Y = 250;
inline constexpr Vec2 GO_STAT_SIZE{400, 150};
inline constexpr float GO_STAT_X = 210;
inline constexpr Vec2 GO_REWARD_POS{0, 80};
inline constexpr Vec2 GO_REWARD_SIZE{820, 150};
inline constexpr Vec2 GO_CONTINUE_POS{0, -100};
inline constexpr Vec2 GO_CONTINUE_SIZE{680, 170};
inline constexpr float GO_WALLET_Y = -255;
inline constexpr float GO_ROW_Y = -445;
inline constexpr float GO_ROW_BUTTON = 132;
inline constexpr float GO_ROW_STEP = 170;

// ---- pause and quit windows (anchor: screen centre) -------------------------------------------------
inline constexpr Vec2 PAUSE_WINDOW_SIZE{780, 780};
inline constexpr Vec2 PAUSE_HEADER_POS{0, 380};
inline constexpr Vec2 PAUSE_BUTTON_SIZE{580, 150};
inline constexpr float PAUSE_BUTTON_TOP_Y = 165;
inline constexpr float PAUSE_BUTTON_STEP = 190;
inline constexpr Vec2 END_WINDOW_SIZE{860, 600};
inline constexpr Vec2 END_BUTTON_SIZE{330, 140};

}  // namespace qb::hudlayout
