#include "engine/scene/Component.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

void Component::FixedUpdate() { Engine::Get().MarkHookMissing(*this, Engine::kNoFixedUpdate); }
void Component::Update() { Engine::Get().MarkHookMissing(*this, Engine::kNoUpdate); }
void Component::LateUpdate() { Engine::Get().MarkHookMissing(*this, Engine::kNoLateUpdate); }

Transform& Component::transform() const { return owner_->transform(); }

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (auto lt = name.find('<'); lt != std::string::npos) {
    // Keep template names readable but strip namespaces of the outer name only.
    auto colon = name.rfind("::", lt);
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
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
