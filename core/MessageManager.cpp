#include "core/MessageManager.h"

#include <algorithm>

namespace qb {

namespace {
std::unique_ptr<MessageManager>& Slot() {
  static std::unique_ptr<MessageManager> instance;
  return instance;
}
}  // namespace

MessageManager::MessageManager() { engine::Component::SetFreedHook(&MessageManager::ComponentFreed); }

MessageManager& MessageManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new MessageManager());
  return *slot;
}

void MessageManager::ResetForTests() { Slot().reset(new MessageManager()); }

MessageManager::Life MessageManager::LifeOf(engine::Component* owner) {
  auto& life = componentLives_[owner];
  if (!life) {
    life = std::make_shared<detail::SubscriberLife>();
    owner->NotifyWhenFreed();
  }
  return life;
}

void MessageManager::ComponentFreed(const engine::Component* component) {
  MessageManager* bus = Slot().get();
  if (!bus) return;
  auto it = bus->componentLives_.find(component);
  if (it == bus->componentLives_.end()) return;
  // Handlers still in a running dispatch's snapshot see the flag and are skipped; the lists drop them
  // the next time they are touched.
  it->second->alive = false;
  bus->componentLives_.erase(it);
}

namespace {
template <class Handlers>
void DropEnded(Handlers& handlers) {
  std::erase_if(handlers, [](const auto& h) { return !h->life->alive; });
}
}  // namespace

void MessageManager::Add(MessageID msgId, detail::MessageDelegate handler, Life life) {
  if (!IsValid(msgId) || !life->alive) return;
  Entry& e = entries_[static_cast<std::size_t>(msgId)];
  e.exists = true;
  DropEnded(e.handlers);
  e.handlers.push_back(std::make_shared<const Handler>(Handler{std::move(handler), std::move(life)}));
}

void MessageManager::Remove(MessageID msgId, const detail::MessageDelegate& handler) {
  if (!IsValid(msgId)) return;
  Entry& e = entries_[static_cast<std::size_t>(msgId)];
  if (!e.exists) return;
  DropEnded(e.handlers);
  auto it = std::find_if(e.handlers.rbegin(), e.handlers.rend(),
                         [&](const std::shared_ptr<const Handler>& h) { return h->delegate == handler; });
  if (it != e.handlers.rend()) e.handlers.erase(std::next(it).base());
}

void MessageManager::Dispatch(MessageID msgId, MessageSender sender, const detail::ErasedPayload& payload) {
  if (!IsValid(msgId)) return;
  const auto index = static_cast<std::size_t>(msgId);
  ++sent_[index];
  Entry& e = entries_[index];
  if (e.handlers.empty()) return;
  DropEnded(e.handlers);
  // The snapshot keeps each handler alive even if a handler unsubscribes it (or clears the bus).
  const auto snapshot = e.handlers;
  for (const auto& handler : snapshot)
    if (handler->life->alive) handler->delegate(sender, payload);
}

void MessageManager::Clear() {
  for (Entry& e : entries_) {
    e.exists = false;
    e.handlers.clear();
  }
}

std::size_t MessageManager::HandlerCount(MessageID msgId) const {
  if (!IsValid(msgId)) return 0;
  const auto& handlers = entries_[static_cast<std::size_t>(msgId)].handlers;
  return static_cast<std::size_t>(
      std::count_if(handlers.begin(), handlers.end(), [](const auto& h) { return h->life->alive; }));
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
