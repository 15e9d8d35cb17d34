#pragma once
// One fishing-port creature: a fish of one of three sizes, a little dragon or a dragon. Records are
// shared objects (PortInfo's kind lists hold shared pointers) so the screens and a dragon's body can keep
// a reference while the lists change around it.
#include <memory>

#include "engine/platform/DateTime.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class GameObject;
}

namespace qb {

/// Creature kinds: the index into PortInfo's per-kind arrays.
enum class FishKind : int { Small = 0, Medium = 1, Large = 2, NoDragon = 3, Dragon = 4, Unused = 5 };

struct FishData {
  int FishId = 0;  // look of its kind: 0..3 for fish, 0..4 for both dragon kinds
  int FishLv = 1;  // 1 for fish; 5 and up for dragons (shown level = FishLv - 4)
  /// The hunger deadline, local wall-clock time to the second. Stored as text in the engine's one
  /// locale-independent form (DateTime::ToText).
  engine::DateTime LastTime;
  /// Dead: recomputed from LastTime at load and at each recount, never saved.
  bool DeleteCheck = false;
  /// The creature's current scene object (not saved); resolves to nothing once that object is gone.
  engine::ObjectId NowFishObj;

  /// Alive while the deadline is at or after `now`; dead once `now` lies past it.
  bool IsDeadAt(engine::DateTime now) const { return LastTime < now; }
  engine::GameObject* NowFishObject() const;
};

using FishRecord = std::shared_ptr<FishData>;

}  // namespace qb
