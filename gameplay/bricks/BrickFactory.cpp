/*
 * Spawns bricks from the pool by a template path built from the type's name, and takes them back.
 * Each spawned brick is given a pointer to this factory, through which BrickBase::ReturnToPool
 * finds Despawn.
 */
#include "gameplay/bricks/BrickFactory.h"

#include "engine/platform/Logging.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "gameplay/bricks/BrickBase.h"

namespace qb {

std::string BrickFactory::TemplatePath(BrickType type) {
  return std::string(TEMPLATE_FOLDER) + std::string(ToName(type));
}

engine::GameObject* BrickFactory::CreateBrick(BrickType type) {
  // A value without a name would give just the folder as its path.
  if (type == BrickType::None || ToName(type).empty()) {
    engine::log::Error("No brick template for type {}", static_cast<int>(type));
    return nullptr;
  }
  engine::GameObject* brick = engine::Pools().Spawn(TemplatePath(type));
  if (!brick) return nullptr;
  if (auto* b = brick->GetComponent<BrickBase>()) b->BrickManager = this;
  return brick;
}

void BrickFactory::Despawn(engine::GameObject* brick, float delay) {
  if (!brick) return;
  auto& pools = engine::Pools();
  // A brick that is already back is skipped, so a late second request does nothing.
  if (!pools.IsSpawned(brick)) return;
  if (delay > 0)
    pools.Despawn(brick, delay);
  else
    pools.Despawn(brick);
}

}  // namespace qb
