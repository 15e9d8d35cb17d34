#include "core/MessageManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace qb {

// ---- MessageDelegate --------------------------------------------------------------------------------

MessageDelegate MessageDelegate::Bind(void (*function)(MessageSender, const std::any&)) {
  MessageDelegate d;
  d.target_ = nullptr;
  d.SetMethod(function);
  d.fn_ = function;
  return d;
}

MessageDelegate MessageDelegate::Make(const void* target, std::uintptr_t key, Fn fn) {
  MessageDelegate d;
  d.target_ = target;
  d.SetMethod(key);
  d.fn_ = std::move(fn);
  return d;
}

bool MessageDelegate::operator==(const MessageDelegate& o) const {
  return target_ == o.target_ && methodType_ == o.methodType_ && method_ == o.method_;
}

void MessageDelegate::WatchComponent(const engine::Component* component) {
  // Components subscribe from Awake or later, when they already belong to their object.
  component_ = component;
  if (component) owner_ = component->gameObject().id();
}

bool MessageDelegate::TargetAlive() const {
  if (!component_ || !owner_.valid()) return true;
  engine::GameObject* object = engine::Engine::Get().Resolve(owner_);
  if (!object) return false;
  for (const auto& c : object->components())
    if (c.get() == component_) return true;
  return false;
}

void MessageDelegate::operator()(MessageSender sender, const std::any& args) const {
  if (fn_ && TargetAlive()) fn_(sender, args);
}

// ---- MessageManager ---------------------------------------------------------------------------------

namespace {
std::unique_ptr<MessageManager>& Slot() {
  static std::unique_ptr<MessageManager> instance;
  return instance;
}
}  // namespace

MessageManager& MessageManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new MessageManager());
  return *slot;
}

void MessageManager::ResetForTests() { Slot().reset(new MessageManager()); }

void MessageManager::Subscribe(MessageID msgId, MessageDelegate regEventFunc) {
  if (!IsValid(msgId) || !regEventFunc) return;
  Entry& e = entries_[static_cast<std::size_t>(msgId)];
  e.exists = true;
  e.handlers.push_back(std::make_shared<const MessageDelegate>(std::move(regEventFunc)));
}

void MessageManager::Unsubscribe(MessageID msgId, const MessageDelegate& regEventFunc) {
  if (!IsValid(msgId)) return;
  Entry& e = entries_[static_cast<std::size_t>(msgId)];
  if (!e.exists) return;
  auto it = std::find_if(e.handlers.rbegin(), e.handlers.rend(),
                         [&](const std::shared_ptr<const MessageDelegate>& h) { return *h == regEventFunc; });
  if (it != e.handlers.rend()) e.handlers.erase(std::next(it).base());
}

void MessageManager::Send(MessageID msgId, MessageSender sender, std::any args) {
  if (!IsValid(msgId)) return;
  const auto index = static_cast<std::size_t>(msgId);
  ++sent_[index];
  const Entry& e = entries_[index];
  if (e.handlers.empty()) return;
  // The snapshot keeps each delegate alive even if a handler unsubscribes it (or clears the bus).
  const auto snapshot = e.handlers;
  for (const auto& handler : snapshot) (*handler)(sender, args);
}

void MessageManager::Clear() {
  for (Entry& e : entries_) {
    e.exists = false;
    e.handlers.clear();
  }
}

std::size_t MessageManager::HandlerCount(MessageID msgId) const {
  return IsValid(msgId) ? entries_[static_cast<std::size_t>(msgId)].handlers.size() : 0;
}

bool MessageManager::HasEntry(MessageID msgId) const {
  return IsValid(msgId) && entries_[static_cast<std::size_t>(msgId)].exists;
}

std::uint64_t MessageManager::SentCount(MessageID msgId) const {
  return IsValid(msgId) ? sent_[static_cast<std::size_t>(msgId)] : 0;
}

std::optional<std::uint64_t> MessageManager::SentCount(std::string_view name) const {
  auto id = MessageIDFromName(name);
  if (!id) return std::nullopt;
  return SentCount(*id);
}

}  // namespace qb
