#pragma once
// A picture choice for a world sprite: a resource path (empty: a plain colour box) and a tint. The
// placeholder art of the play scene is mostly tints; the paths are where the real pictures will go.
#include <string>

#include "engine/math/Vec.h"
#include "engine/ui/SpriteRenderer.h"

namespace qb {

struct Look {
  std::string sprite;
  engine::Color color = engine::Color::White();

  bool operator==(const Look&) const = default;
};

inline void ApplyLook(engine::SpriteRenderer& renderer, const Look& look) {
  renderer.SetSprite(look.sprite);
  renderer.color = look.color;
}

}  // namespace qb
