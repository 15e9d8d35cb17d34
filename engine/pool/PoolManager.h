#pragma once
// Object pools by template path. Spawn hands out a copy of a template registered with the PrefabRegistry
// ("Prefabs/Characters/Character_001"), reusing one that was despawned before; Despawn takes it back.
//
// Ownership and lifetime:
// - PoolManager is an engine system: the books die with Engine::Reset. Tests and scenes find it through
//   Pools(), which adds it on first use.
// - Each pool keeps its copies under a holder object, made on first use in the scene active (or being
//   built) at that moment, so a pool's copies are destroyed with that scene and the pool starts afresh
//   in the next one. PoolOptions::persistent keeps the holder (and everything under it) across scene
//   loads; PoolOptions::parent puts the holder under an object so the pool lives and dies with it.
// - An object destroyed while it belongs to a pool simply leaves the pool's books.
//
// Spawn puts the copy under `parent` (the holder when none) keeping its local transform, moves it to
// `worldPosition` when given, then activates it: its components get OnEnable again on every spawn (and
// Awake on the first one). Despawn deactivates at once (OnDisable runs while it is still where the game
// put it), then moves it under the holder. Copies come back last in, first out: the most recently
// despawned copy is the next one spawned (it is the one most likely still warm in the caches).
// Despawning an object that no pool handed out, or one already despawned, logs a warning and changes
// nothing.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Vec.h"

namespace engine {

struct PoolOptions {
  /// Keep the holder and its copies when another scene loads.
  bool persistent = false;
  /// Put the holder under this object instead of at the scene root.
  GameObject* parent = nullptr;
  /// Name of the holder object; "Pool_" + the path with '/' turned into '_' when empty.
  std::string holderName;
};

class PoolManager final : public EngineSystem {
 public:
  /// Declares a pool with options; without it a pool is made with default options on first use.
  /// Options given later apply when the holder is next made (persistent applies at once).
  void CreatePool(const std::string& path, PoolOptions options = {});
  bool HasPool(const std::string& path) const { return pools_.contains(path); }

  /// Makes despawned copies until the pool holds at least `count` (spawned ones included); returns how
  /// many were made. Preloaded copies stay asleep: their Awake runs when they are first spawned.
  int Preload(const std::string& path, int count);

  /// A copy of the template, or nullptr (logged) when the path has no template.
  GameObject* Spawn(const std::string& path, GameObject* parent = nullptr,
                    std::optional<Vec3> worldPosition = std::nullopt);
  /// Returns the object to its pool now; cancels a delayed despawn of it.
  void Despawn(GameObject* object);
  /// Returns it after `delaySeconds` of game time (waits while the time scale is 0), or of real time
  /// when unscaled. Despawning it earlier cancels this. A second delayed despawn replaces the first
  /// unless the first is due sooner on the same clock.
  void Despawn(GameObject* object, float delaySeconds, bool unscaled = false);
  /// Every spawned copy of one pool, or of all pools.
  void DespawnAll(const std::string& path);
  void DespawnAll();

  /// Handed out by a pool and not yet returned.
  bool IsSpawned(const GameObject* object) const;
  /// Belongs to a pool, spawned or waiting in it.
  bool IsPooled(const GameObject* object) const;
  bool IsDespawnPending(const GameObject* object) const;
  /// Template path of a pooled object; empty for any other.
  std::string TemplatePathOf(const GameObject* object) const;

  /// Copies in use / waiting / both, for one pool.
  int CountSpawned(const std::string& path) const;
  int CountDespawned(const std::string& path) const;
  int CountTotal(const std::string& path) const { return CountSpawned(path) + CountDespawned(path); }
  /// Copies in use over all pools.
  int CountSpawned() const;
  /// The pool's holder object if it exists now.
  GameObject* Holder(const std::string& path) const;

  void Update() override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  struct Pool {
    std::string path;
    PoolOptions options;
    ObjectId parent;  // options.parent, kept as a handle
    ObjectId holder;
    std::vector<ObjectId> free;  // last = next to spawn
    int spawned = 0;
  };
  struct Member {
    Pool* pool = nullptr;
    bool spawned = false;
  };
  struct Pending {
    ObjectId id;
    double due = 0;
    bool unscaled = false;
  };

  Pool& PoolFor(const std::string& path);
  GameObject* HolderOf(Pool& pool);
  const Member* MemberOf(const GameObject* object) const;
  void CancelPending(ObjectId id);

  std::unordered_map<std::string, std::unique_ptr<Pool>> pools_;
  std::unordered_map<ObjectId, Member> members_;
  std::unordered_map<ObjectId, Pool*> holders_;
  std::vector<Pending> pending_;
};

/// The pool manager of the current engine (added on first use).
PoolManager& Pools();

}  // namespace engine
