/*
 * Swaps a fish between its living and dead pictures, and spreads one alpha value over a group of
 * pictures.
 */
#include "fishport/tank/CreatureLooks.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Picture.h"

namespace qb {

void FishStateScript::InitFish(bool isDead) {
  _dead = isDead;
  engine::SetActive(DieFihs, isDead);
  engine::SetActive(NoDie, !isDead);
}

void CharAlpaAni::Update() {
  // _applied starts at -1, so the default alpha of 1 is written on the first Update.
  if (AlpaValue == _applied) return;
  _applied = AlpaValue;
  for (engine::ObjectId id : ChildSPR)
    if (engine::GameObject* o = engine::Live(id))
      if (auto* picture = o->GetComponent<engine::Picture>()) picture->SetColor({1, 1, 1, AlpaValue});
}

}  // namespace qb
