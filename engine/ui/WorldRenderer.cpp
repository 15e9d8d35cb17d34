/*
 * Each renderer joins WorldMotion's list when constructed and leaves it when destroyed, using its
 * stored index to avoid a search.
 */
#include "engine/ui/WorldRenderer.h"

#include "engine/ui/WorldMotion.h"

namespace engine {

WorldRenderer::WorldRenderer() {
  auto& all = WorldMotion::Renderers();
  index_ = all.size();
  all.push_back(this);
}

WorldRenderer::~WorldRenderer() {
  auto& all = WorldMotion::Renderers();
  all[index_] = all.back();
  // With A, B, C, removing A moves C to slot 0, so C's index must become 0.
  all[index_]->index_ = index_;
  all.pop_back();
}

}  // namespace engine
