/*
 * Connects a component to the engine: state changes and sequences are checked here against the
 * owner and the component's own flags, then passed to the Engine singleton.
 */
#include "engine/scene/Component.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/scene/TypeName.h"

namespace engine {

namespace {
void (*g_freedHook)(const Component*) = nullptr;
}  // namespace

Component::~Component() {
  // Derived destructors have already run by now, so the hook must not call into the component.
  if (notifyWhenFreed_ && g_freedHook) g_freedHook(this);
}

void Component::SetFreedHook(void (*hook)(const Component*)) { g_freedHook = hook; }

// These bodies run when a type does not override the hook, or when an override calls its base
// version; either way the engine is told the hook is missing.
void Component::FixedUpdate() { Engine::Get().MarkHookMissing(*this, Engine::kNoFixedUpdate); }
void Component::Update() { Engine::Get().MarkHookMissing(*this, Engine::kNoUpdate); }
void Component::LateUpdate() { Engine::Get().MarkHookMissing(*this, Engine::kNoLateUpdate); }

Transform& Component::transform() const { return owner_->transform(); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is kept even when the engine is not told, as before Awake or on an inactive
  // object.
  if (!owner_ || destroyed_ || !awoken_ || !owner_->activeInHierarchy()) return;
  Engine& e = Engine::Get();
  if (on)
    e.EnableComponent(*this);
  else
    e.DisableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) {
    spdlog::warn("Sequence not started: '{}' on '{}' is inactive", TypeName(), owner_ ? owner_->name() : "?");
    return 0;
  }
  return Engine::Get().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { Engine::Get().sequences().Stop(id); }

void Component::StopAllSequences() { Engine::Get().sequences().StopAll(this); }

}  // namespace engine
