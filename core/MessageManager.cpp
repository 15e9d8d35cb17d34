/*
 * Stores one copy-on-write handler list per message and runs each Send over a snapshot of it.
 * Every handler shares a life flag with its owner, and the flag goes false when the owner ends.
 * Dispatch tests that flag just before each call, while ended handlers are removed from the lists
 * later, by Add, Remove or Dispatch. Ids outside the catalogue are ignored throughout.
 */
#include "core/MessageManager.h"

#include <algorithm>

namespace qb {

namespace {
// Kept apart from Instance so that ComponentFreed can look for the bus without creating one.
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
  // The lookup inserts an empty pointer for a new owner, so the flag is made and the freed notice
  // requested on its first subscription only; later ones share the flag.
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
  // Forgetting the address lets a later component allocated at the same place start with a fresh
  // flag.
  bus->componentLives_.erase(it);
}

MessageManager::HandlerList& MessageManager::Writable(Entry& e) {
  if (!e.handlers)
    e.handlers = std::make_shared<HandlerList>();
  else if (e.handlers.use_count() > 1)
    e.handlers = std::make_shared<HandlerList>(*e.handlers);
  return *e.handlers;
}

namespace {
bool Ended(const auto& h) { return !h.life->alive; }
}  // namespace

void MessageManager::DropEnded(Entry& e) {
  if (!e.handlers || std::none_of(e.handlers->begin(), e.handlers->end(), Ended<Handler>)) return;
  std::erase_if(Writable(e), Ended<Handler>);
}

void MessageManager::Add(MessageID msgId, detail::MessageDelegate handler, Life life) {
  if (!IsValid(msgId) || !life->alive) return;
  Entry& e = entries_[static_cast<std::size_t>(msgId)];
  // Stays set after the last handler is removed; Clear resets it.
  e.exists = true;
  DropEnded(e);
  Writable(e).push_back(Handler{std::move(handler), std::move(life)});
}

void MessageManager::Remove(MessageID msgId, const detail::MessageDelegate& handler) {
  if (!IsValid(msgId)) return;
  Entry& e = entries_[static_cast<std::size_t>(msgId)];
  if (!e.exists) return;
  DropEnded(e);
  if (!e.handlers) return;
  const HandlerList& list = *e.handlers;
  auto it = std::find_if(list.rbegin(), list.rend(), [&](const Handler& h) { return h.delegate == handler; });
  if (it == list.rend()) return;
  // Converts the reverse iterator to an index: a match on the last of three handlers gives 2. An
  // index still fits if Writable replaces the list with a copy, where an iterator would not.
  const auto at = std::distance(list.begin(), std::next(it).base());
  HandlerList& writable = Writable(e);
  writable.erase(writable.begin() + at);
}

void MessageManager::Dispatch(MessageID msgId, MessageSender sender, const detail::ErasedPayload& payload) {
  if (!IsValid(msgId)) return;
  const auto index = static_cast<std::size_t>(msgId);
  // Counted before the handler check, so a message nobody handles is counted too.
  ++sent_[index];
  Entry& e = entries_[index];
  if (!e.handlers || e.handlers->empty()) return;
  DropEnded(e);
  // The snapshot keeps the list as it was even if a handler unsubscribes (or clears the bus).
  const std::shared_ptr<const HandlerList> snapshot = e.handlers;
  for (const Handler& handler : *snapshot)
    if (handler.life->alive) handler.delegate(sender, payload);
}

// Leaves the send counters and the owners' life flags as they are.
void MessageManager::Clear() {
  for (Entry& e : entries_) {
    e.exists = false;
    e.handlers.reset();
  }
}

std::size_t MessageManager::HandlerCount(MessageID msgId) const {
  if (!IsValid(msgId)) return 0;
  const auto& handlers = entries_[static_cast<std::size_t>(msgId)].handlers;
  if (!handlers) return 0;
  // Ended handlers may still be in the list, so its size could be too high.
  return static_cast<std::size_t>(
      std::count_if(handlers->begin(), handlers->end(), [](const Handler& h) { return h.life->alive; }));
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
