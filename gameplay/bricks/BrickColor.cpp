/*
 * Gives a brick its look on each enable: a random colour variant while the special item is
 * selected, otherwise the look kept in Awake. The default has to be put back explicitly, since a
 * reused brick still wears its last variant.
 */
#include "gameplay/bricks/BrickColor.h"

#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "profile/UserManager.h"

namespace qb {

namespace {
// The first child is the gauge on hit-point bricks and the carrier on moving ball bricks; null
// when it has no picture.
engine::SpriteRenderer* GagePicture(engine::GameObject& o) {
  return o.children().empty() ? nullptr : o.children().front()->GetComponent<engine::SpriteRenderer>();
}
}  // namespace

void BrickColor::Awake() {
  if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) _brickDefault = {r->sprite(), r->color};
  if (auto* g = GagePicture(gameObject())) _gageDefault = {g->sprite(), g->color};
}

void BrickColor::OnEnable() {
  auto* picture = gameObject().GetComponent<engine::SpriteRenderer>();
  auto* gage = GagePicture(gameObject());
  if (!UserManager::Instance().IsSelectedSpecialItem(SpecialItemID::Brick) || BrickSprite.empty()) {
    _index = -1;
    if (picture) ApplyLook(*picture, _brickDefault);
    if (gage) ApplyLook(*gage, _gageDefault);
    return;
  }
  _index = engine::Random().Range(0, static_cast<int>(BrickSprite.size()));
  if (picture) ApplyLook(*picture, BrickSprite[static_cast<std::size_t>(_index)]);
  // The index is wrapped in case there are fewer gauge looks: with 5 brick looks and 3 gauge
  // looks, index 4 uses gauge look 1.
  if (gage && !GageSprite.empty()) ApplyLook(*gage, GageSprite[static_cast<std::size_t>(_index) % GageSprite.size()]);
}

}  // namespace qb
