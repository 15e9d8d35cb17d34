#pragma once
// Base classes that give a scene component one process-wide instance, found in the loaded scenes or
// created on demand under the surviving "Singleton" object:
//
//   class SoundManager : public Singleton<SoundManager> { ... };   SoundManager::Instance()->PlayFX(...)
//   class PortInfo : public Single<PortInfo> { ... };              PortInfo::ins()->...
//
// Lookup: once the type's instance was destroyed (or the application quit) it answers nullptr with a
// warning and never creates again; otherwise it returns the known instance, else the first active
// component of the type in the loaded scenes (an error is logged when there are several), else it
// creates one: a new object named after the type, child of "Singleton" (made and kept across scene loads
// if missing). The new component's Awake runs after it has become the instance, so Awake may use it.
//
// Both are names for one template, SceneSingleton<T, Rules>; they differ in their rules: Single logs its
// lookups with a coloured prefix and forgets its instance when it is destroyed or the application quits;
// Singleton is quiet and keeps the (dead) pointer, which lookups never hand out again.
//
// Subclasses that override OnDestroy or OnApplicationQuit call the base version first. Main thread in
// practice; the lookup still holds a lock, so two first lookups would make one instance.
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Logging.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeName.h"

namespace qb {

/// Forgets every singleton type's instance and quitting flag (tests, after Engine::Reset).
void ResetSingletonsForTests();

namespace detail {

void RegisterSingletonReset(void (*reset)());
/// The "Singleton" object, made (and kept across scene loads) when missing.
engine::GameObject* SingletonRoot();

template <class T>
T* LookupOrCreate(T*& instance, bool quitting, std::recursive_mutex& lock, const char* prefix, bool verbose) {
  // Demangled once per type: Instance() is called on hot paths (every sound of a volley).
  static const std::string typeName = engine::ShortTypeName(typeid(T));
  if (quitting) {
    engine::log::Warn("{} Instance '{}' already destroyed on application quit. Won't create again - returning null.",
                      prefix, typeName);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(lock);
  if (instance) return instance;

  const std::vector<T*> found = engine::GameObject::FindObjectsOfType<T>();
  instance = found.empty() ? nullptr : found.front();
  if (found.size() > 1) {
    engine::log::Error(
        "{} Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene might "
        "fix it.",
        prefix);
    return instance;
  }
  if (!instance) {
    engine::GameObject* root = SingletonRoot();
    engine::GameObject* object = nullptr;
    {
      // Awake runs when the scope closes, after the component has become the instance.
      engine::Engine::ConstructionScope scope;
      object = engine::GameObject::Create(typeName, root);
      instance = object->AddComponent<T>();
    }
    if (verbose)
      engine::log::Info("{} An instance of {} is needed in the scene, so '{}' was created with DontDestroyOnLoad.",
                        prefix, typeName, object->Path());
  } else if (verbose) {
    engine::log::Info("{} Using instance already created: {}", prefix, instance->gameObject().name());
  }
  return instance;
}

}  // namespace detail

/// One process-wide instance of component T, found or created by Lookup(). Rules says how the kind
/// behaves: its log prefix, whether lookups log, and whether destroying the instance (or quitting) also
/// forgets it; either way the type's instances end for good.
template <class T, class Rules, class Base = engine::Component>
class SceneSingleton : public Base {
 public:
  static T* Lookup() {
    EnsureRegistered();
    return detail::LookupOrCreate<T>(_instance, applicationIsQuitting, _lock, Rules::kPrefix, Rules::kLogsLookups);
  }
  static bool HasInstance() { return _instance != nullptr; }
  static bool IsDestroyed() { return !HasInstance(); }

  void OnDestroy() override {
    EnsureRegistered();
    if constexpr (Rules::kForgetsOnDestroy) _instance = nullptr;
    applicationIsQuitting = true;
  }
  void OnApplicationQuit() override {
    if constexpr (Rules::kForgetsOnDestroy) {
      EnsureRegistered();
      _instance = nullptr;
      applicationIsQuitting = true;
    } else {
      Base::OnApplicationQuit();
    }
  }

  static void ResetForTests() {
    _instance = nullptr;
    applicationIsQuitting = false;
  }

 protected:
  static inline T* _instance = nullptr;
  static inline bool applicationIsQuitting = false;
  static inline std::recursive_mutex _lock;

 private:
  static void EnsureRegistered() {
    static const bool registered = (detail::RegisterSingletonReset(&SceneSingleton::ResetForTests), true);
    (void)registered;
  }
};

namespace detail {
struct SingleRules {
  static constexpr const char* kPrefix = "<color=blue>[Singleton]</color>";
  static constexpr bool kLogsLookups = true;
  static constexpr bool kForgetsOnDestroy = true;
};
struct SingletonRules {
  static constexpr const char* kPrefix = "[Singleton]";
  static constexpr bool kLogsLookups = false;
  static constexpr bool kForgetsOnDestroy = false;  // the instance stays set; lookups still answer nullptr
};
}  // namespace detail

/// Found or created by ins(), logging it; destroying it (or quitting) forgets it.
template <class T, class Base = engine::Component>
class Single : public SceneSingleton<T, detail::SingleRules, Base> {
 public:
  static T* ins() { return Single::Lookup(); }
  static T* instance() { return ins(); }
};

/// Found or created by Instance(), quietly; destroying it keeps the pointer but ends lookups.
template <class T, class Base = engine::Component>
class Singleton : public SceneSingleton<T, detail::SingletonRules, Base> {
 public:
  static T* Instance() { return Singleton::Lookup(); }
};

}  // namespace qb
