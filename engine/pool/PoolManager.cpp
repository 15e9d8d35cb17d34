/*
 * Reuses objects built from templates, with one pool for each template path. Spawn takes a waiting
 * copy or builds one, and Despawn switches it off and puts it back under the pool's holder;
 * delayed despawns wait in pending_ until Update finds them due. members_ ties an object's id to
 * its pool and tells whether it is out, while the pool keeps the matching count and the list of
 * waiting ids, so a change to one side needs the other. Objects are held by id and looked up
 * again, because callbacks or game code may destroy them in between.
 */
#include "engine/pool/PoolManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

PoolManager& Pools() {
  Engine& e = Engine::Get();
  if (auto* p = e.GetSystem<PoolManager>()) return *p;
  return *e.AddSystem<PoolManager>();
}

// Options may change after the pool is in use, but a live holder keeps its name and parent; the
// new ones apply when the next holder is made.
void PoolManager::CreatePool(const std::string& path, PoolOptions options) {
  Pool& p = PoolFor(path);
  p.parent = options.parent ? options.parent->id() : ObjectId{};
  p.options = std::move(options);
  p.options.parent = nullptr;  // only the handle is kept
  if (GameObject* h = Live(p.holder); h && p.options.persistent && !h->parent()) GameObject::DontDestroyOnLoad(h);
}

PoolManager::Pool& PoolManager::PoolFor(const std::string& path) {
  auto it = pools_.find(path);
  if (it != pools_.end()) return *it->second;
  // Held through a unique_ptr so that its address stays put while the map grows; members_ and
  // holders_ keep raw pointers to it.
  auto p = std::make_unique<Pool>();
  p->path = path;
  Pool& ref = *p;
  pools_.emplace(path, std::move(p));
  return ref;
}

GameObject* PoolManager::HolderOf(Pool& pool) {
  if (GameObject* h = Live(pool.holder)) return h;
  std::string name = pool.options.holderName;
  if (name.empty()) {
    name = "Pool_" + pool.path;
    std::replace(name.begin(), name.end(), '/', '_');  // a '/' would read as a path in Find
  }
  GameObject* parent = Live(pool.parent);
  GameObject* h = GameObject::Create(std::move(name), parent);
  if (pool.options.persistent && !parent) GameObject::DontDestroyOnLoad(h);
  pool.holder = h->id();
  holders_[h->id()] = &pool;
  return h;
}

int PoolManager::Preload(const std::string& path, int count) {
  Pool& pool = PoolFor(path);
  // Copies in use count too: with count 10, 3 spawned and 4 waiting, 3 more are made.
  int have = pool.spawned + static_cast<int>(pool.free.size());
  int made = 0;
  while (have < count) {
    GameObject* holder = HolderOf(pool);
    GameObject* obj = nullptr;
    {
      // Deactivated before the build finishes, so its components wake only when first spawned.
      Engine::ConstructionScope scope;
      obj = Engine::Get().prefabs().Instantiate(path, holder);
      if (obj) obj->SetActive(false);
    }
    // A failed build ends the loop; the copies made so far stay in the pool and are what the
    // result counts.
    if (!obj) break;
    members_[obj->id()] = Member{&pool, false};
    pool.free.push_back(obj->id());
    ++have;
    ++made;
  }
  return made;
}

GameObject* PoolManager::Spawn(const std::string& path, GameObject* parent, std::optional<Vec3> worldPosition) {
  Pool& pool = PoolFor(path);
  GameObject* dest = parent ? parent : HolderOf(pool);
  while (!pool.free.empty()) {
    const ObjectId id = pool.free.back();
    pool.free.pop_back();
    GameObject* obj = Live(id);
    if (!obj) {
      members_.erase(id);  // destroyed at the end of this frame; its hook finds nothing left to do
      continue;
    }
    // The copy is still inactive here, so OnEnable will see its final parent and position. Spawn
    // itself resets nothing else left from the last use.
    obj->SetParent(dest, false);
    if (worldPosition) obj->transform().SetPosition(*worldPosition);
    members_[id].spawned = true;  // before OnEnable, which may ask
    ++pool.spawned;
    obj->SetActive(true);
    return obj;
  }
  GameObject* obj = nullptr;
  {
    // Placed before the build finishes, so Awake/OnEnable see the final parent and position.
    Engine::ConstructionScope scope;
    obj = Engine::Get().prefabs().Instantiate(path, dest);
    if (obj) {
      if (worldPosition) obj->transform().SetPosition(*worldPosition);
      members_[obj->id()] = Member{&pool, true};
      ++pool.spawned;
      // A template that is itself inactive still yields an active object.
      if (!obj->activeSelf()) obj->SetActive(true);
    }
  }
  if (!obj) spdlog::error("Pool '{}': cannot spawn, no template with that path", path);
  return obj;
}

void PoolManager::Despawn(GameObject* object) {
  if (!object) return;
  const ObjectId id = object->id();
  auto it = members_.find(id);
  if (it == members_.end()) {
    spdlog::warn("Despawn of '{}', which no pool handed out: ignored", object->name());
    return;
  }
  if (!it->second.spawned) {
    spdlog::warn("Despawn of '{}', which is already back in its pool: ignored", object->name());
    return;
  }
  // A copy keeps its id when reused, so a leftover timer would despawn it under its next user.
  CancelPending(id);
  Pool& pool = *it->second.pool;
  // Marked before SetActive, so an OnDisable that calls Despawn again ends at the warning above.
  // `it` is not used after SetActive, since callbacks may change members_.
  it->second.spawned = false;
  --pool.spawned;
  object->SetActive(false);
  // OnDisable may have destroyed it for good.
  if (!Live(id) || !members_.contains(id)) return;
  object->SetParent(HolderOf(pool), false);
  // Listed last, so a Spawn made from OnDisable cannot pick this copy while it is still being put
  // away.
  pool.free.push_back(id);
}

void PoolManager::Despawn(GameObject* object, float delaySeconds, bool unscaled) {
  if (!object) return;
  // Written as a negation so that NaN, like zero and negative delays, despawns at once.
  if (!(delaySeconds > 0)) {
    Despawn(object);
    return;
  }
  const Member* m = MemberOf(object);
  if (!m || !m->spawned) {
    spdlog::warn("Delayed despawn of '{}', which is not a spawned pool object: ignored", object->name());
    return;
  }
  const TimeState& t = Engine::Get().time();
  const double due = (unscaled ? t.unscaledTime : t.time) + delaySeconds;
  for (Pending& p : pending_) {
    if (p.id != object->id()) continue;
    // On the same clock the earlier time wins: with 12 pending at time 10, a delay of 1 gives 11
    // and replaces it, while a delay of 5 gives 15 and is dropped. Times on different clocks do
    // not compare, so there the newer request wins.
    if (p.unscaled != unscaled || due < p.due) p = Pending{object->id(), due, unscaled};
    return;
  }
  pending_.push_back({object->id(), due, unscaled});
}

void PoolManager::DespawnAll(const std::string& path) {
  std::vector<ObjectId> ids;
  for (const auto& [id, m] : members_)
    if (m.spawned && m.pool->path == path) ids.push_back(id);
  for (ObjectId id : ids)
    if (GameObject* o = Engine::Get().Resolve(id); o && IsSpawned(o)) Despawn(o);
}

void PoolManager::DespawnAll() {
  // Ids are collected first because Despawn runs callbacks that may change members_; for the same
  // reason the second loop checks again that the object is alive and still out.
  std::vector<ObjectId> ids;
  for (const auto& [id, m] : members_)
    if (m.spawned) ids.push_back(id);
  for (ObjectId id : ids)
    if (GameObject* o = Engine::Get().Resolve(id); o && IsSpawned(o)) Despawn(o);
}

const PoolManager::Member* PoolManager::MemberOf(const GameObject* object) const {
  if (!object) return nullptr;
  auto it = members_.find(object->id());
  return it == members_.end() ? nullptr : &it->second;
}

bool PoolManager::IsSpawned(const GameObject* object) const {
  const Member* m = MemberOf(object);
  return m && m->spawned;
}

bool PoolManager::IsPooled(const GameObject* object) const { return MemberOf(object) != nullptr; }

bool PoolManager::IsDespawnPending(const GameObject* object) const {
  return object &&
         std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == object->id(); });
}

std::string PoolManager::TemplatePathOf(const GameObject* object) const {
  const Member* m = MemberOf(object);
  return m ? m->pool->path : std::string();
}

int PoolManager::CountSpawned(const std::string& path) const {
  auto it = pools_.find(path);
  return it == pools_.end() ? 0 : it->second->spawned;
}

int PoolManager::CountDespawned(const std::string& path) const {
  auto it = pools_.find(path);
  return it == pools_.end() ? 0 : static_cast<int>(it->second->free.size());
}

int PoolManager::CountSpawned() const {
  int n = 0;
  for (const auto& [path, p] : pools_) n += p->spawned;
  return n;
}

GameObject* PoolManager::Holder(const std::string& path) const {
  auto it = pools_.find(path);
  return it == pools_.end() ? nullptr : Live(it->second->holder);
}

void PoolManager::CancelPending(ObjectId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void PoolManager::Update() {
  if (pending_.empty()) return;
  const TimeState& t = Engine::Get().time();
  std::vector<ObjectId> due;
  std::erase_if(pending_, [&](const Pending& p) {
    // A hair of tolerance so that a delay of 0.1 s is over after five 0.02 s frames despite rounding.
    const bool over = (p.unscaled ? t.unscaledTime : t.time) + 1e-6 >= p.due;
    // Despawn is put off until erase_if is done, since it edits pending_ itself through
    // CancelPending.
    if (over) due.push_back(p.id);
    return over;
  });
  for (ObjectId id : due)
    if (GameObject* o = Engine::Get().Resolve(id); o && IsSpawned(o)) Despawn(o);
}

void PoolManager::OnObjectDestroyed(GameObject& object) {
  const ObjectId id = object.id();
  if (auto h = holders_.find(id); h != holders_.end()) {
    // The copies waiting under it go with it.
    Pool& pool = *h->second;
    for (ObjectId f : pool.free) members_.erase(f);
    pool.free.clear();
    pool.holder = {};
    holders_.erase(h);
  }
  auto it = members_.find(id);
  if (it == members_.end()) return;
  Pool& pool = *it->second.pool;
  // The entry tells where the object was tallied, in the spawned count or in the free list, so it
  // is read before it is erased.
  if (it->second.spawned)
    --pool.spawned;
  else
    std::erase(pool.free, id);
  members_.erase(it);
  CancelPending(id);
}

}  // namespace engine
