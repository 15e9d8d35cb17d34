/*
 * Keeps a world of objects, components, systems and scenes and drives it frame by frame. Objects
 * live in slots and are named by ids that stop resolving once the slot is freed; components belong
 * to their object and are also listed in a flat registry for the per-frame hooks. A component goes
 * through Awake, OnEnable and a deferred Start before RunFrame calls its update hooks. Destruction
 * requested during a frame is queued until its end. Hooks may create, disable or destroy things,
 * which is why lists are copied or taken over before they are walked and flags are checked again
 * after a hook.
 */
#include "engine/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

namespace {
Engine* g_engine = nullptr;
}  // namespace

namespace detail {
bool InLoadedScene(const GameObject& object) {
  Scene* s = object.scene();
  return s && (s->isLoaded() || s == Engine::Get().scenes().dontDestroyOnLoadScene());
}
}  // namespace detail

// g_engine is set after the constructor returns, so code run by the constructor must not call Get,
// or it would build another engine.
Engine& Engine::Get() {
  if (!g_engine) g_engine = new Engine();
  return *g_engine;
}

GameObject* Live(ObjectId id) {
  GameObject* o = Engine::Get().Resolve(id);
  return o && !o->isDestroyed() ? o : nullptr;
}

void SetActive(ObjectId id, bool active) {
  if (GameObject* o = Live(id)) o->SetActive(active);
}

void Engine::Reset() {
  if (g_engine) {
    // Keep g_engine pointing at the old world while it tears down: OnDestroy hooks may reach it.
    Engine* old = g_engine;
    delete old;
    g_engine = nullptr;
  }
  g_engine = new Engine();
}

Engine::Engine() {
  scenes_.current_ = std::make_unique<Scene>();
  scenes_.current_->name_ = "";
  scenes_.current_->handle_ = scenes_.nextHandle_++;
  scenes_.current_->loaded_ = true;
  scenes_.active_ = scenes_.current_.get();
  scenes_.dontDestroy_.name_ = "DontDestroyOnLoad";
  scenes_.dontDestroy_.handle_ = -1;
  scenes_.dontDestroy_.loaded_ = true;
}

Engine::~Engine() {
  // Set first, so a destroy requested by a hook is queued and not carried out in the middle of the
  // unload.
  tearingDown_ = true;
  scenes_.UnloadAll();
  sequences_.Clear();
  // Systems go last: components unregister from them in OnDestroy.
  systemIndex_.clear();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name, GameObject* parent) {
  std::uint32_t index;
  // The slot freed last is reused first. FreeTree has raised its generation, so ids of the earlier
  // object do not match the new one.
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object.reset(new GameObject(std::move(name)));
  GameObject* o = slot.object.get();
  o->id_ = ObjectId::Make(index, slot.generation);
  ++liveObjects_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    Scene* s = scenes_.building_ ? scenes_.building_ : scenes_.active_;
    o->scene_ = s;
    s->roots_.push_back(o);
  }
  return o;
}

// An id matches while its generation equals the slot's: after the object with index 3, generation
// 1 is freed, the slot holds generation 2 and the old id gives null. An object whose destruction
// is merely requested still resolves.
GameObject* Engine::Resolve(ObjectId id) const {
  if (!id.valid() || id.index() >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index()];
  if (s.generation != id.generation() || !s.object) return nullptr;
  return s.object.get();
}

std::vector<GameObject*> Engine::RootObjects() {
  std::vector<GameObject*> out;
  if (scenes_.active_) out = scenes_.active_->roots_;
  out.insert(out.end(), scenes_.dontDestroy_.roots_.begin(), scenes_.dontDestroy_.roots_.end());
  return out;
}

// ---------------------------------------------------------------- components

Engine::ConstructionScope::ConstructionScope() { ++Engine::Get().constructionDepth_; }

Engine::ConstructionScope::~ConstructionScope() {
  Engine& e = Engine::Get();
  // Scopes nest; the wake-up waits for the outermost one to end, when the whole build is in place.
  if (--e.constructionDepth_ == 0) e.FlushConstruction();
}

// The owner holds the component; the registry holds a plain pointer at registryIndex_. components_
// and hookState_ share that index and must grow, be cleared and be compacted together. A component
// on an inactive object sleeps until AwakenTree reaches it.
void Engine::Attach(GameObject& owner, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = &owner;
  c->registryIndex_ = static_cast<std::uint32_t>(components_.size());
  components_.push_back(c);
  hookState_.push_back(0);
  owner.components_.push_back(std::move(component));
  if (constructionDepth_ > 0) {
    pendingConstruction_.push_back(c);
    return;
  }
  if (owner.activeInHierarchy()) AwakenComponent(*c);
}

void Engine::FlushConstruction() {
  // Awake everything of the build first, as a loaded template would.
  while (!pendingConstruction_.empty()) {
    auto batch = std::move(pendingConstruction_);
    pendingConstruction_.clear();
    std::vector<Component*> toEnable;
    for (Component* c : batch) {
      // A component under an inactive object leaves the list here; AwakenTree wakes it when the
      // object becomes active.
      if (c->destroyed_ || c->awoken_ || !c->owner_->activeInHierarchy()) continue;
      c->awoken_ = true;
      c->Awake();
      toEnable.push_back(c);
    }
    for (Component* c : toEnable)
      if (!c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy()) EnableComponent(*c);
  }
}

void Engine::AwakenComponent(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  c.awoken_ = true;
  c.Awake();
  if (!c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  if (c.onEnableCalled_ || c.destroyed_) return;
  c.onEnableCalled_ = true;
  RefreshRunnable(c);
  c.OnEnable();
  // Start waits for RunPendingStarts. A component switched off and on again before that is queued
  // once.
  if (!c.started_ && std::find(pendingStart_.begin(), pendingStart_.end(), &c) == pendingStart_.end())
    pendingStart_.push_back(&c);
}

void Engine::DisableComponent(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  RefreshRunnable(c);
  c.OnDisable();
}

void Engine::AwakenTree(GameObject& o) {
  if (!o.activeSelf_) return;
  // Copy: hooks may add components or children.
  std::vector<Component*> comps;
  for (auto& c : o.components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      if (constructionDepth_ > 0) continue;  // the construction flush wakes it
      AwakenComponent(*c);
    } else if (c->enabled_) {
      EnableComponent(*c);
    }
  }
  auto children = o.children_;
  for (GameObject* ch : children) AwakenTree(*ch);
}

void Engine::ActivationChanged(GameObject& object, bool wasActive) {
  const bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  if (now) {
    AwakenTree(object);
    return;
  }
  // Deactivated: every component below that was running gets OnDisable; their sequences stop.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) {
      sequences_.StopAll(c.get());
      DisableComponent(*c);
    }
    for (GameObject* ch : o->children_)
      if (ch->activeSelf_) stack.push_back(ch);
  }
}

void Engine::RunPendingStarts() {
  // Repeats until the queue is empty, as a Start can enable components whose own Start then runs
  // in this call too.
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      // One disabled in the meantime drops out; EnableComponent queues it again, as it has not
      // started.
      if (c->started_ || c->destroyed_ || !c->onEnableCalled_) continue;
      c->started_ = true;
      RefreshRunnable(*c);
      c->Start();
    }
  }
}

// Must follow a change of started_, onEnableCalled_ or destroyed_, as the hook passes look at this
// bit first. The other bits stay, so hooks marked as missing remain skipped.
void Engine::RefreshRunnable(Component& c) {
  const std::uint32_t i = c.registryIndex_;
  if (i >= components_.size() || components_[i] != &c) return;
  const bool runs = c.started_ && c.onEnableCalled_ && !c.destroyed_;
  hookState_[i] = static_cast<std::uint8_t>(runs ? (hookState_[i] | kHookRunnable) : (hookState_[i] & ~kHookRunnable));
}

void Engine::MarkHookMissing(Component& c, std::uint8_t bit) {
  const std::uint32_t i = c.registryIndex_;
  if (i < components_.size() && components_[i] == &c) hookState_[i] |= bit;
}

template <class F>
void Engine::ForEachActiveComponent(F&& f, std::uint8_t skipIf) {
  // Components added by a hook join in the next pass, as before.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Passes when the runnable bit is set and the skipIf bit is not. Indexing rather than
    // iterating survives a hook that adds components and makes the vector reallocate.
    if ((hookState_[i] & (kHookRunnable | skipIf)) != kHookRunnable) continue;
    Component* c = components_[i];
    // The flags can only be stale for a component freed inside this pass.
    if (!c || c->destroyed_ || !c->started_ || !c->onEnableCalled_) continue;
    f(*c);
  }
}

// ---------------------------------------------------------------- destruction

void Engine::RequestDestroy(GameObject* object, float delay) {
  if (delay > 0) {
    // Kept by id, so an object freed earlier is simply not found. The due time is in scaled time:
    // asked at 10 with a delay of 2, it falls due at 12, and a time scale of 0 holds it back.
    delayedDestroys_.push_back({object->id(), time_.time + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->id());
  if (!inFrame_ && constructionDepth_ == 0 && !tearingDown_) {
    // Outside the frame loop (start-up code, tests) there is no end of frame to wait for.
    ProcessDestroys();
  }
}

void Engine::RequestDestroy(Component* component) {
  if (component->destroyed_) return;
  component->destroyed_ = true;
  RefreshRunnable(*component);
  componentDestroyQueue_.push_back(component);
  if (!inFrame_ && constructionDepth_ == 0 && !tearingDown_) ProcessDestroys();
}

void Engine::ProcessDestroys() {
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    // The small margin lets a timer fire in the frame that reaches its time despite rounding.
    if (delayedDestroys_[i].at <= time_.time + 1e-6) {
      if (GameObject* o = Resolve(delayedDestroys_[i].id); o && !o->destroyRequested_) {
        o->destroyRequested_ = true;
        destroyQueue_.push_back(o->id());
      }
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Hooks may request more destruction, so this goes on until both queues are empty, components
  // before objects in each round.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      GameObject* owner = c->owner_;
      if (!owner) continue;
      // Still attached? (its object may have been freed in the meantime)
      auto it = std::find_if(owner->components_.begin(), owner->components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      if (it == owner->components_.end()) continue;
      sequences_.StopAll(c);
      DisableComponent(*c);
      if (c->awoken_) c->OnDestroy();
      components_[c->registryIndex_] = nullptr;
      hookState_[c->registryIndex_] = 0;
      ++freedComponents_;
      std::erase(pendingStart_, c);
      // Find again: OnDestroy may have added components.
      it = std::find_if(owner->components_.begin(), owner->components_.end(),
                        [c](const auto& p) { return p.get() == c; });
      owner->components_.erase(it);
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    // An id whose object went with its parent earlier in this list no longer resolves and is
    // passed over.
    for (ObjectId id : objs)
      if (GameObject* o = Resolve(id)) DestroyImmediate(o);
  }
  // Compact the registry when it is mostly holes.
  if (freedComponents_ > 256 && freedComponents_ * 2 > components_.size() && !inFrame_) {
    // With 600 entries and 301 holes, 301 > 256 and 602 > 600, so the 299 live ones move down in
    // their order. Within a frame this is put off, as the hook passes walk the registry by index.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[kept] = components_[i];
      hookState_[kept] = hookState_[i];
      components_[kept]->registryIndex_ = static_cast<std::uint32_t>(kept);
      ++kept;
    }
    components_.resize(kept);
    hookState_.resize(kept);
    freedComponents_ = 0;
  }
}

// Takes the whole tree through one stage after another: OnDisable, OnDestroy, notice to the
// systems, detaching, freeing. Memory is released last, so hooks and systems can still reach the
// other objects of the tree.
void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  object->destroyRequested_ = true;
  // OnDisable for the running part of the tree, then OnDestroy for everything that woke up.
  if (object->activeInHierarchy()) {
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      for (auto& c : o->components_) DisableComponent(*c);
      for (GameObject* ch : o->children_)
        if (ch->activeSelf_) stack.push_back(ch);
    }
  }
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    o->destroyRequested_ = true;
    for (GameObject* ch : o->children_) stack.push_back(ch);
  }
  for (GameObject* o : order) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      sequences_.StopAll(c);
      const bool wasDestroyed = c->destroyed_;
      c->destroyed_ = true;
      RefreshRunnable(*c);
      if (c->awoken_ && !(wasDestroyed && c->owner_ == nullptr)) c->OnDestroy();
    }
  }
  for (GameObject* o : order)
    for (auto& s : systems_) s->OnObjectDestroyed(*o);
  // Detach from the hierarchy.
  if (object->parent_) {
    std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
  } else if (object->scene_) {
    std::erase(object->scene_->roots_, object);
  }
  FreeTree(object);
}

// Children are freed first. Raw pointers to the components must leave the registry and the pending
// lists before the reset deletes the object that owns them.
void Engine::FreeTree(GameObject* object) {
  auto children = std::move(object->children_);
  object->children_.clear();
  for (GameObject* ch : children) {
    ch->parent_ = nullptr;
    FreeTree(ch);
  }
  for (auto& c : object->components_) {
    Component* raw = c.get();
    if (raw->registryIndex_ < components_.size() && components_[raw->registryIndex_] == raw) {
      components_[raw->registryIndex_] = nullptr;
      hookState_[raw->registryIndex_] = 0;
      ++freedComponents_;
    }
    std::erase(pendingStart_, raw);
    std::erase(pendingConstruction_, raw);
    std::erase(componentDestroyQueue_, raw);
  }
  const std::uint32_t index = object->id_.index();
  Slot& slot = slots_[index];
  slot.object.reset();
  // Makes ids of the freed object stale. On wrap-around to 0 the next line continues with 1, so a
  // reused slot does not get generation 0.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(index);
  --liveObjects_;
}

// ---------------------------------------------------------------- frame

namespace {
// Logs which hook of which component failed, then passes the same exception on, which ends the
// frame. One not derived from std::exception passes without a log line.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    spdlog::error("{} of {} on '{}' failed: {}", hook, c.TypeName(), c.gameObject().name(), ex.what());
    throw;
  }
}
}  // namespace

void Engine::AfterFrame(std::function<void()> task) {
  if (!task) return;
  if (inFrame_)
    afterFrame_.push_back(std::move(task));
  else
    task();
}

void Engine::RunFrame(double realDelta) {
  RunFrameSteps(realDelta);
  // Tasks run after the guard has cleared inFrame_, so AfterFrame called from a task runs its work
  // at once. If RunFrameSteps throws, the tasks stay queued for the next call.
  while (!afterFrame_.empty()) {
    std::vector<std::function<void()>> tasks;
    tasks.swap(afterFrame_);
    for (auto& task : tasks) task();
  }
}

void Engine::RunFrameSteps(double realDelta) {
  struct FrameGuard {
    bool& flag;
    Phase& phase;
    FrameGuard(bool& f, Phase& p) : flag(f), phase(p) { flag = true; }
    // Runs on an exception as well; a flag left set would make later requests wait for the end of
    // a frame that is not running.
    ~FrameGuard() {
      flag = false;
      phase = Phase::Between;
    }
  } guard(inFrame_, phase_);

  TimeState& t = time_;
  // A negative delta becomes 0 and a long stall is cut: with a maximum of 0.1, a stall of 2
  // seconds counts as 0.1, in unscaled time too.
  const double dt = std::clamp(realDelta, 0.0, static_cast<double>(t.maximumDeltaTime));
  lastFrameDelta_ = dt;
  t.frameCount++;
  t.unscaledDeltaTime = static_cast<float>(dt);
  t.unscaledTime += dt;
  t.deltaTime = static_cast<float>(dt * t.timeScale);
  t.time += dt * t.timeScale;
  const int steps = t.timeScale > 0 ? stepper_.Advance(t.deltaTime) : 0;

  RunPendingStarts();
  phase_ = Phase::Fixed;
  for (int i = 0; i < steps; ++i) {
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    ForEachActiveComponent([](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); },
                           kNoFixedUpdate);
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  RunPendingStarts();
  phase_ = Phase::Early;
  for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->EarlyUpdate();
  phase_ = Phase::Update;
  // A component first enabled during this pass is queued for Start and gets its first Update in
  // the next frame.
  ForEachActiveComponent([](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); }, kNoUpdate);
  sequences_.Tick();
  for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->Update();
  ForEachActiveComponent([](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); }, kNoLateUpdate);
  for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->LateUpdate();
  ProcessDestroys();
  scenes_.ProcessPendingLoads();
}

// Reaches started and enabled components; ones still waiting for Start miss it.
void Engine::BroadcastApplicationPause(bool paused) {
  ForEachActiveComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::BroadcastApplicationFocus(bool focused) {
  ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::BroadcastApplicationQuit() {
  ForEachActiveComponent([&](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
