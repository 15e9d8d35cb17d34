#pragma once
// A picture choice for a world sprite: a resource path under the data root without its extension
// ("Textures/Play/Wall_Side"; empty: a plain colour box) and a tint multiplied into it.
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
