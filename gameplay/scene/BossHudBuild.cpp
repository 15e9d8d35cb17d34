/*
 * Builds the boss run's HUD under one "Boss" node, switches off the normal score pieces it
 * replaces, and reads the result back for the state dump. Each builder creates its widgets and
 * stores references to them in a component (BossInfo, BossTurnInfo or BossScoreDirection), which
 * can then drive them without searching by name. BossHudDumpSection finds those components by
 * type, so it keeps no pointers between calls. Positions are offsets from the anchor given in each
 * box, with y growing upward, so pieces hung from the top have negative y.
 */
#include "gameplay/scene/BossHudBuild.h"

#include <string>

#include "boss/BossData.h"
#include "core/TextManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "gameplay/hud/BossInfo.h"
#include "gameplay/hud/BossScoreDirection.h"
#include "gameplay/hud/BossTurnInfo.h"
#include "gameplay/hud/HudArt.h"
#include "gameplay/hud/HudLayout.h"
#include "ui/Art.h"
#include "ui/Widgets.h"

namespace qb {

namespace bosshud {

using engine::GameObject;
using engine::Vec2;
using ui::Box;
namespace H = hudlayout;
namespace hudart = hud::art;

// ---- where the boss pieces go (canvas units; see gameplay/hud/HudLayout.h for the bands)
constexpr Vec2 NAME_PLATE_POS{0, -46};  // top bar, in place of the score caption
constexpr Vec2 NAME_PLATE_SIZE{220, 56};
constexpr float NAME_FONT = 38;
constexpr float STAR_SLOT = 92;  // stars in the plates row, between the clock and the diamonds
// A step of 104 with slots of 92 leaves a gap of 12 between neighbouring stars.
constexpr float STAR_STEP = 104;
constexpr float STARS_Y = H::PLATE_ROW_Y + 2;
// The turns left: a plate at the top of the left column, the icons under it, top to bottom.
constexpr int TURN_ICON_COUNT = 10;
constexpr Vec2 TURN_PLATE_SIZE{152, 132};
// This is the plate's centre: a gap of 12 plus half the height of 132 puts it 78 below the top of
// the field.
constexpr float TURN_PLATE_Y = -(H::FIELD_TOP_FROM_TOP + 12 + TURN_PLATE_SIZE.y * 0.5f);
constexpr float TURN_ICON_SIZE = 56;
constexpr float TURN_ICON_STEP = 80;
// From the plate's centre, 66 down is its bottom edge and 28 more is the gap, so the icons begin
// 172 below the top of the field.
constexpr float TURN_ICONS_TOP = TURN_PLATE_Y - TURN_PLATE_SIZE.y * 0.5f - 28;  // top edge of the icons
// The milestone banner, across the upper field.
constexpr Vec2 SCORE_BACK_SIZE{900, 160};
constexpr Vec2 SCORE_IMAGE_SIZE{600, 160};

ui::TextStyle BossLine(float size, engine::Color color) {
  return {.size = size, .color = color, .bold = true, .wrap = false};
}

// The pieces are deactivated, not destroyed, so pointers held to them stay valid. A null layout or
// a missing child is skipped.
void HideNormalScore(GameObject* layout) {
  for (const char* name : {"ScoreCaption", "Score", "TurnPlate"})
    if (GameObject* piece = layout ? layout->FindChild(name) : nullptr) piece->SetActive(false);
}

// BossInfo is added first so that each label and star can be stored in it as it is created.
void BuildInfo(GameObject* boss) {
  auto* info = boss->AddComponent<BossInfo>();
  const std::string none;
  auto* plate =
      &ui::Sliced("NamePlate", boss, ui::art::Plate, {NAME_PLATE_POS, NAME_PLATE_SIZE, ui::kTop}, H::PLATE_BORDER, 1.6f)
           ->gameObject();
  info->BossName =
      ui::Text("BossName", plate, none, {{0, 0}, NAME_PLATE_SIZE - Vec2{24, 0}}, BossLine(NAME_FONT, ui::kGold));
  auto scoreStyle = BossLine(H::SCORE_FONT, ui::kWhite);
  scoreStyle.fitMin = 56;
  info->Score = ui::Text("Score", boss, none, {H::SCORE_POS - Vec2{0, 8}, H::SCORE_SIZE, ui::kTop}, scoreStyle);

  // The clock, where the normal run has its turn plate.
  const Vec2 size = H::PLATE_SIZE;
  auto* time = &ui::Sliced("TimePlate", boss, ui::art::Plate, {{H::PLATE_SIDE_X, H::PLATE_ROW_Y}, size, ui::kTopLeft},
                           H::PLATE_BORDER)
                    ->gameObject();
  ui::Text("Caption", time, TextManager::Instance().TextOr("HudBossTime", "TIME"),
           {{0, -24}, {size.x - 40, 34}, ui::kTop}, BossLine(H::PLATE_CAPTION_FONT, ui::kCaption));
  ui::Image("Clock", time, hudart::Clock, {{42, 36}, {46, 46}, ui::kBottomLeft});
  auto timeStyle = BossLine(42, ui::kWhite);
  timeStyle.fitMin = 28;
  // The box is moved 30 to the right and made 116 narrower than the plate to clear the clock
  // picture. Its left edge falls at 88, while the picture, centred at 42 and 46 wide, ends at 65.
  info->Time =
      ui::Text("Time", time, BossInfo::FormatPlayTime(1), {{30, 36}, {size.x - 116, 62}, ui::kBottom}, timeStyle);

  auto* stars = ui::Node("Stars", boss, {{0, STARS_Y}, {STAR_STEP * 3, STAR_SLOT}, ui::kTop});
  for (int k = 0; k < 3; ++k) {
    const std::string index = std::to_string(k);
    // Subtracting 1 centres the row: k = 0, 1, 2 gives x = -104, 0, 104.
    const Box box{{(static_cast<float>(k) - 1) * STAR_STEP, 0}, {STAR_SLOT, STAR_SLOT}};
    auto* slot = &ui::Image("Slot" + index, stars, hudart::StarEmpty, box)->gameObject();
    // The filled star is a child of its empty slot and covers it exactly, so hiding the star
    // uncovers the empty picture. The loop index is also the index in Stars.
    info->Stars[static_cast<std::size_t>(k)] =
        ui::Image("Star" + index, slot, hudart::Star, {{0, 0}, {STAR_SLOT, STAR_SLOT}});
  }
}

void BuildTurns(GameObject* boss) {
  const Box plateBox{{H::SIDE_COLUMN_WIDTH * 0.5f, TURN_PLATE_Y}, TURN_PLATE_SIZE, ui::kTopLeft};
  auto* plate = &ui::Sliced("TurnPlate", boss, ui::art::Plate, plateBox, H::PLATE_BORDER)->gameObject();
  ui::Text("Caption", plate, TextManager::Instance().TextOr("HudBossTurns", "TURNS"),
           {{0, -22}, {TURN_PLATE_SIZE.x - 24, 32}, ui::kTop}, [] {
             auto style = BossLine(26, ui::kCaption);
             style.fitMin = 18;
             return style;
           }());
  auto* value = ui::Text("TurnValue", plate, "x 0", {{0, 40}, {TURN_PLATE_SIZE.x - 20, 64}, ui::kBottom},
                         BossLine(H::PLATE_VALUE_FONT, ui::kWhite));
  // The component sits on the counter label's own object, not on the plate; the icons are handed
  // to it through TurnIcon.
  auto* turns = value->gameObject().AddComponent<BossTurnInfo>();
  const float height = TURN_ICON_STEP * TURN_ICON_COUNT;
  // The node is 10 * 80 = 800 high and placed by its centre, so half of that is subtracted to
  // bring its top edge to TURN_ICONS_TOP.
  auto* icons =
      ui::Node("TurnIcons", boss,
               {{H::SIDE_COLUMN_WIDTH * 0.5f, TURN_ICONS_TOP - height * 0.5f}, {TURN_ICON_SIZE, height}, ui::kTopLeft});
  // Icons are added from top to bottom, so TurnIcon[0] is the highest. Measured from the node's
  // top, the centres run from -28 for k = 0 through -108 for k = 1 to -748 for k = 9.
  for (int k = 0; k < TURN_ICON_COUNT; ++k)
    turns->TurnIcon.push_back(ui::Image("Icon" + std::to_string(k), icons, hudart::TurnIcon,
                                        {{0, -TURN_ICON_SIZE * 0.5f - TURN_ICON_STEP * static_cast<float>(k)},
                                         {TURN_ICON_SIZE, TURN_ICON_SIZE},
                                         ui::kTop}));
}

// Back and picture share the same x and centre line, and the picture is created second, as the
// later child. Its sprite is left for later, since it depends on the milestone.
void BuildScoreDirection(GameObject* boss) {
  auto* banner = ui::Node("ScoreDirection", boss, {{0, H::BANNER_Y}, SCORE_BACK_SIZE});
  auto* direction = banner->AddComponent<BossScoreDirection>();
  direction->ScoreBack = ui::Image("ScoreBack", banner, hudart::ScoreBack, {{H::BANNER_BASE_X, 0}, SCORE_BACK_SIZE});
  direction->ScoreImage = ui::Image("ScoreImage", banner, "", {{H::BANNER_BASE_X, 0}, SCORE_IMAGE_SIZE});
  // Waiting off-screen and clear until a milestone is passed.
  direction->ScoreBack.get()->SetAlpha(0);
  direction->ScoreImage.get()->SetAlpha(0);
}

}  // namespace bosshud

// The builders share nothing but the Boss node, so their order decides just the order of its
// children.
void BuildBossHud(engine::GameObject* hudRoot, engine::GameObject* normalLayout) {
  bosshud::HideNormalScore(normalLayout);
  auto* boss = ui::Fill("Boss", hudRoot);
  bosshud::BuildInfo(boss);
  bosshud::BuildTurns(boss);
  bosshud::BuildScoreDirection(boss);
}

nlohmann::json BossHudDumpSection() {
  auto* info = engine::GameObject::FindObjectOfType<BossInfo>();
  // BossInfo stands for the whole boss HUD: without it the section is JSON null. The turn and
  // milestone keys are added separately, so a reader must expect them to be absent when their
  // component is not found.
  if (!info) return nullptr;
  nlohmann::json out;
  // A label that does not resolve gives an empty string, so its key is still written.
  const auto text = [](const engine::ComponentRef<engine::Label>& label) {
    const engine::Label* l = label.get();
    return l ? l->text() : std::string();
  };
  out["name"] = text(info->BossName);
  out["time"] = text(info->Time);
  out["score"] = info->currentScore();
  out["scoreText"] = text(info->Score);
  out["bossScore"] = info->accScore();
  out["stars"] = info->starCount();
  if (auto* turns = engine::GameObject::FindObjectOfType<BossTurnInfo>()) {
    out["turnsLeft"] = turns->shown();
    out["turnLimit"] = turns->moves();
    out["iconsShown"] = turns->iconsShown();
  }
  if (auto* direction = engine::GameObject::FindObjectOfType<BossScoreDirection>()) {
    out["milestonesLeft"] = direction->checkScoreList().size();
    out["lastMilestone"] = direction->lastShown();
  }
  return out;
}

}  // namespace qb
