/*
 * Resolves a record's scene object from its id, or null without a valid id.
 */
#include "fishport/FishData.h"

#include "engine/Engine.h"

namespace qb {

engine::GameObject* FishData::NowFishObject() const {
  return NowFishObj.valid() ? engine::Engine::Get().Resolve(NowFishObj) : nullptr;
}

}  // namespace qb
