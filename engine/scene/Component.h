#pragma once
// Base class of everything attached to a game object. The engine calls the hooks below; all on the main
// thread. Order for one component:
//   Awake            once, when the component exists on an object that is active in the hierarchy
//                    (inside a prefab or scene build: after the whole build finished)
//   OnEnable         after Awake, and whenever the component or its object becomes enabled/active
//   Start            once, before the first Update (or first FixedUpdate) after it was enabled
//   FixedUpdate      every physics step (0.02 s of scaled time), before the physics world steps
//   contact hooks    after each physics step, for contacts that began/ended in it
//   Update           every frame
//   (timed sequences resume after Update, then tweens run, then LateUpdate)
//   LateUpdate       every frame, last
//   OnDisable        when the component or its object stops being enabled/active, and before OnDestroy
//   OnDestroy        when destroyed (end of frame), or when its scene unloads
// Never delete a component yourself: use Destroy(), which is deferred to the end of the frame.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/time/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  /// Name of the concrete type, e.g. "SoundManager" (namespaces stripped).
  std::string TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  /// Asks that the hook given to SetFreedHook be called with this component when it is freed (from its
  /// destructor, whichever way it goes: Destroy, its object or scene going, or the world being reset).
  /// Lets a process-wide registry drop what it keeps for the component without polling for it.
  void NotifyWhenFreed() { notifyWhenFreed_ = true; }
  /// The one freed-component hook of the process (nullptr: none). Only the pointer's value may be used.
  static void SetFreedHook(void (*hook)(const Component*));

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The frame hooks a type does not override cost nothing after their first call.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Starts a timed sequence owned by this component. It runs at once up to its first wait.
  /// Sequences stop when stopped by id, with StopAllSequences, when the object is deactivated or the
  /// component destroyed.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroyed_ = false;       // Destroy() requested or done
  bool notifyWhenFreed_ = false;
  std::uint32_t registryIndex_ = 0;
};

}  // namespace engine
