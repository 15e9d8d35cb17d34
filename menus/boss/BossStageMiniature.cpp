/*
 * Draws a stage's layout as small pictures inside one field rectangle. The layout is looked up by
 * the stage's object name and resolved into placements in slot units, which are then scaled to the
 * field's size. Trails are added first and the pieces after them in three layers, so creation
 * order decides what covers what. Touches are turned off on every picture, leaving them to
 * whatever holds the miniature.
 */
#include "menus/boss/BossStageMiniature.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boss/BossDataManager.h"
#include "boss/BossLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Picture.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

std::string PieceSprite(const BossData& stage, bosslayout::Kind kind) {
  switch (kind) {
    case bosslayout::Kind::Boss:
      return "Textures/Boss/" + stage.IconName();
    case bosslayout::Kind::Gauge:
      return "Textures/Bricks/Gauge01_0";
    case bosslayout::Kind::Block:
      return "Textures/Bricks/Block";
    case bosslayout::Kind::Pillar:
      return "Textures/Bricks/Pillar";
    case bosslayout::Kind::Ball:
      return "Textures/Balls/Character_001";
  }
  // Reached only by a kind the switch doesn't list; a new kind needs its own case to get a
  // picture.
  return {};
}

constexpr const char* kTrailDot = "Textures/Effects/Particle_Dot";
constexpr float kTrailStep = 0.45f;  // slots between the dots of a trail

/// Faint dots where a piece travels (its move path) or sweeps (the circle a turning piece covers), so a
/// stage's moving parts read at a glance.
void DrawTrail(engine::GameObject* field, const bosslayout::Placement& p, float slotW, float slotH) {
  // Placements count slots from the field's top left with y down, while pictures sit around the
  // centre with y up. With 7 by 10 slots of 30 by 25 units, slot point (0, 0) lands at (-105, 125)
  // and (3.5, 5) at (0, 0).
  auto toField = [&](float x, float y) {
    return engine::Vec2{(x - bosslayout::kFieldColumns * 0.5f) * slotW, (bosslayout::kFieldRows * 0.5f - y) * slotH};
  };
  auto dot = [&](engine::Vec2 at, int n) {
    engine::Picture* d = ui::Image(fmt::format("Trail_{}_{}", p.index, n), field, kTrailDot, {at, {7, 7}});
    d->SetColor({1, 1, 1, 0.45f});
    d->raycastTarget = false;
  };
  // Path and ring share this counter, so dot names stay distinct for a piece that both moves and
  // turns.
  int n = 0;
  if (p.move && p.move->Value.size() >= 2) {
    // The move values are x, y pairs, each an offset from the starting point and not from the pair
    // before; an odd last value is ignored. The path closes at the start, so {2, 0} from (1, 3)
    // runs (1, 3), (3, 3), (1, 3).
    std::vector<engine::Vec2> path{{p.x, p.y}};
    for (std::size_t i = 0; i + 1 < p.move->Value.size(); i += 2)
      path.push_back({p.x + p.move->Value[i], p.y + p.move->Value[i + 1]});
    path.push_back({p.x, p.y});
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const engine::Vec2 a = path[i], b = path[i + 1];
      const float length = std::hypot(b.x - a.x, b.y - a.y);
      // At least one step keeps a leg of no length from dividing by zero. A leg of 2 slots gives 4
      // steps, with dots at 0, 0.5, 1 and 1.5; its end is left to the next leg's first dot.
      const int steps = std::max(1, static_cast<int>(length / kTrailStep));
      for (int k = 0; k < steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        dot(toField(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t), n++);
      }
    }
  }
  if (p.rotate) {
    const bosslayout::Size base = bosslayout::BaseSize(p.kind);
    // Half the longer side of the scaled piece, used as the ring's radius.
    const float radius = 0.5f * std::max(base.w * p.sx, base.h * p.sy);
    constexpr int kRing = 12;
    for (int k = 0; k < kRing; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kRing;
      // The radius counts slot widths; down the field it spans as many widths, so more rows.
      dot(toField(p.x + radius * std::cos(a), p.y + radius * std::sin(a) * slotW / slotH), n++);
    }
  }
}

}  // namespace

int BuildStageMiniature(engine::GameObject* parent, const BossData& stage, engine::Vec2 pos, engine::Vec2 size) {
  // The field is made before the layout is looked up, so a stage whose layout can't be found or
  // resolved still shows an empty field.
  engine::Picture* field = ui::Image("Field", parent, "", {pos, size}, false);
  field->SetColor({0.02f, 0.03f, 0.10f, 0.78f});
  field->raycastTarget = false;
  const BossStageData* layout = BossDataManager::Instance().GetBossStageData(stage.ObjectName());
  if (!layout) return 0;
  const auto placements = bosslayout::ResolvePlacements(*layout, stage);
  if (!placements) return 0;
  const float slotW = size.x / bosslayout::kFieldColumns;
  const float slotH = size.y / bosslayout::kFieldRows;
  engine::GameObject* fieldObject = &field->gameObject();
  int drawn = 0;
  for (const bosslayout::Placement& p : *placements) DrawTrail(fieldObject, p, slotW, slotH);
  // Obstacles and pick-ups first, bricks over them, the boss on top.
  for (int pass = 0; pass < 3; ++pass) {
    for (const bosslayout::Placement& p : *placements) {
      const int layer = p.kind == bosslayout::Kind::Boss ? 2 : (bosslayout::IsBreakable(p.kind) ? 1 : 0);
      if (layer != pass) continue;
      const bosslayout::Size base = bosslayout::BaseSize(p.kind);
      const bool round = p.kind == bosslayout::Kind::Pillar || p.kind == bosslayout::Kind::Ball;
      engine::Vec2 box{base.w * p.sx * slotW, base.h * p.sy * slotH};
      // Slots aren't square, so round pieces take both sides from their width: one slot of 30 by
      // 25 gives 30 by 30 and not an oval.
      if (round) box = {base.w * p.sx * slotW, base.w * p.sx * slotW};
      const engine::Vec2 at{(p.x - bosslayout::kFieldColumns * 0.5f) * slotW,
                            (bosslayout::kFieldRows * 0.5f - p.y) * slotH};
      engine::Picture* piece =
          ui::Image(fmt::format("Piece_{}", p.index), fieldObject, PieceSprite(stage, p.kind), {at, box}, round);
      piece->raycastTarget = false;
      ++drawn;
    }
  }
  return drawn;
}

}  // namespace qb
