#pragma once
// The engine instance: owns every game object, the scenes, time, timed sequences, the prefab registry and
// the engine systems (physics, tweens, pools, ...). One per process, reachable through Engine::Get().
// Tests call Engine::Reset() for a clean world.
//
// One frame (RunFrame):
//   1. time advances (scaled by timeScale); pending Start() calls run
//   2. fixed steps: FixedUpdate on all components, then each system's FixedStep (the physics world steps
//      and dispatches its contact hooks); pending structural changes are applied after each step
//   3. pending Start() calls, each system's EarlyUpdate (pointer dispatch), then Update on all components
//   4. timed sequences resume, then each system's Update (tweens, delayed despawns)
//   5. LateUpdate on all components, then each system's LateUpdate
//   6. end of frame: deferred destroys, then pending scene loads
//   7. after the frame (outside it): tasks queued with AfterFrame, which may run frames of their own
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Sequence.h"
#include "engine/time/Time.h"

namespace engine {

/// A part of the engine that runs at fixed points of the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(float /*dt*/) {}
  /// After the physics steps, before component Updates (input dispatch lives here).
  virtual void EarlyUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  /// An object is about to be freed (its components got OnDestroy already).
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

class Engine {
 public:
  static Engine& Get();
  /// Destroys the world (every object, scene, system) and starts a fresh one. Registered scene and
  /// prefab builders are dropped too.
  static void Reset();

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- frame loop
  /// Runs one frame of `realDelta` seconds (scaled by timeScale for game time).
  void RunFrame(double realDelta);
  /// Fixed-step cap per frame (4 in a window, 0 = none headless).
  void SetMaxFixedStepsPerFrame(int n) { stepper_.set_max_steps(n); }
  bool inFrame() const { return inFrame_; }
  /// Where the frame is: between frames, its physics steps, its systems' early update (pointer dispatch),
  /// or its updates (components, sequences, systems, late updates).
  enum class Phase { Between, Fixed, Early, Update };
  Phase phase() const { return phase_; }
  /// The real seconds the last frame was given (after the cap on long frames).
  double lastFrameDelta() const { return lastFrameDelta_; }
  /// Runs `task` once the current frame is over (outside it, so it may call RunFrame), or at once when no
  /// frame is running.
  void AfterFrame(std::function<void()> task);
  /// Lockstep: while some scene part holds it, the host runs frames of exactly one fixed step each, as
  /// many as real time asks for, so that what the game does depends on the steps taken and the frame an
  /// input arrives in, not on how long the host's frames are. Held and released in pairs.
  void HoldLockstep(bool hold) { lockstepHolds_ += hold ? 1 : (lockstepHolds_ > 0 ? -1 : 0); }
  bool lockstep() const { return lockstepHolds_ > 0; }
  /// Drops the fraction of a step that earlier frames left over (entering lockstep).
  void ResetFixedAccumulator() { stepper_.Reset(); }

  TimeState& time() { return time_; }
  SceneManager& scenes() { return scenes_; }
  PrefabRegistry& prefabs() { return prefabs_; }
  SequenceScheduler& sequences() { return sequences_; }

  // --- systems
  template <class T, class... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    const std::size_t slot = SystemSlot<T>();
    if (systemIndex_.size() <= slot) systemIndex_.resize(slot + 1, nullptr);
    systemIndex_[slot] = raw;
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemIndex_.size() ? static_cast<T*>(systemIndex_[slot]) : nullptr;
  }

  // --- objects
  GameObject* Resolve(ObjectId id) const;
  std::size_t objectCount() const { return liveObjects_; }
  /// Every root object of the loaded scenes (active scene first, then the persistent one).
  std::vector<GameObject*> RootObjects();
  const std::vector<Component*>& allComponents() const { return components_; }

  /// Awake/OnEnable of components added while a scope is open run when the outermost scope closes.
  class ConstructionScope {
   public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
  };

  /// Notifications from the application (window focus, minimise): sent to every active component.
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  /// Immediately destroys an object tree (OnDisable/OnDestroy run). Used by scene unloads and teardown.
  void DestroyImmediate(GameObject* object);

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void RunFrameSteps(double realDelta);
  GameObject* NewObject(std::string name, GameObject* parent);
  void Attach(GameObject& owner, std::unique_ptr<Component> component);
  void RequestDestroy(GameObject* object, float delay);
  void RequestDestroy(Component* component);
  void ActivationChanged(GameObject& object, bool wasActive);
  void AwakenTree(GameObject& object);
  void AwakenComponent(Component& c);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunPendingStarts();
  void FlushConstruction();
  void ProcessDestroys();
  void FreeTree(GameObject* object);
  template <class F>
  void ForEachActiveComponent(F&& f, std::uint8_t skipIf = 0);
  // Per registry slot: whether the component runs its frame hooks, and which of them it turned out not
  // to have (the base hook reports itself the first time it is called), so the loops skip those
  // without touching the component.
  enum HookBits : std::uint8_t { kHookRunnable = 1, kNoFixedUpdate = 2, kNoUpdate = 4, kNoLateUpdate = 8 };
  friend class Component;
  void RefreshRunnable(Component& c);
  void MarkHookMissing(Component& c, std::uint8_t bit);
  std::vector<std::uint8_t> hookState_;  // parallel to components_

  struct Slot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveObjects_ = 0;
  std::vector<Component*> components_;  // creation order; null = freed
  std::size_t freedComponents_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingConstruction_;
  int constructionDepth_ = 0;
  struct DelayedDestroy {
    ObjectId id;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  TimeState time_;
  FixedStepper stepper_{0.02, 4};
  SceneManager scenes_;
  PrefabRegistry prefabs_;
  SequenceScheduler sequences_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Systems by a small per-type number: looked up on hot paths (a rigidbody's velocity asks for physics).
  static inline std::size_t nextSystemSlot_ = 0;
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = nextSystemSlot_++;
    return slot;
  }
  std::vector<EngineSystem*> systemIndex_;
  bool inFrame_ = false;
  Phase phase_ = Phase::Between;
  bool tearingDown_ = false;
  double lastFrameDelta_ = 0;
  int lockstepHolds_ = 0;
  std::vector<std::function<void()>> afterFrame_;
};

/// The object of that id, or nullptr when it is gone or its destruction has been requested.
GameObject* Live(ObjectId id);
/// Shows or hides the object of that id; nothing when it is gone.
void SetActive(ObjectId id, bool active);

}  // namespace engine
