#include "menus/boss/BossStageMiniature.h"

#include <fmt/format.h>

#include <string>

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
  return {};
}

}  // namespace

int BuildStageMiniature(engine::GameObject* parent, const BossData& stage, engine::Vec2 pos, engine::Vec2 size) {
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
  // Obstacles and pick-ups first, bricks over them, the boss on top.
  for (int pass = 0; pass < 3; ++pass) {
    for (const bosslayout::Placement& p : *placements) {
      const int layer = p.kind == bosslayout::Kind::Boss ? 2 : (bosslayout::IsBreakable(p.kind) ? 1 : 0);
      if (layer != pass) continue;
      const bosslayout::Size base = bosslayout::BaseSize(p.kind);
      const bool round = p.kind == bosslayout::Kind::Pillar || p.kind == bosslayout::Kind::Ball;
      engine::Vec2 box{base.w * p.sx * slotW, base.h * p.sy * slotH};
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
