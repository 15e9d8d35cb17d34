#pragma once
// A reference to a component of another object that turns null when that object or component is
// destroyed, instead of dangling (object ids carry a generation).
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* c) { Set(c); }  // NOLINT: a plain pointer converts

  void Set(T* c) {
    ptr_ = c;
    id_ = c ? c->gameObject().id() : ObjectId{};
  }
  T* get() const {
    if (!ptr_) return nullptr;
    GameObject* o = Engine::Get().Resolve(id_);
    if (!o) return nullptr;
    for (const auto& c : o->components())
      if (c.get() == ptr_) return c->isDestroyed() ? nullptr : ptr_;
    return nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
