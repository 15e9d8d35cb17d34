#pragma once
// A stage's layout drawn small, from its layout file, as the stage tile's picture: the field, the boss
// brick with the stage's own picture, the gauge bricks, blocks, pillars and ball pick-ups where the stage
// places them (moving and turning pieces at their starting pose, with faint dots along the path a piece
// travels or round the circle a turning piece sweeps). Drawn when the list opens, so it always
// shows the layout the game plays.
#include "engine/math/Vec.h"

namespace engine {
class GameObject;
}

namespace qb {

struct BossData;

/// Builds the picture under `parent` as "Field" (size `size`, centred at `pos`); a stage without a
/// readable layout gets the empty field. Returns the number of pieces drawn.
int BuildStageMiniature(engine::GameObject* parent, const BossData& stage, engine::Vec2 pos, engine::Vec2 size);

}  // namespace qb
