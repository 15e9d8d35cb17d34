#pragma once
// The one message bus through which play components talk (MessageManager::Instance()).
//
// Handlers are called synchronously on the main thread, in subscription order. A Send dispatches over a
// snapshot of the list taken when it starts, so (un)subscriptions made by a handler count from the next
// Send on; a handler may Send other messages, which are dispatched at once, nested. An exception thrown
// by a handler ends that dispatch and reaches the publisher. A message without handlers is dropped.
//
// A handler is identified by (target, method): two delegates built separately for the same object and
// member function are equal, so either one unsubscribes the other.
//
//   MessageManager::Instance().Subscribe(MessageID::Play_Ball_Shot, this, &PlayController::MessagePlayBallShot);
//   void PlayController::MessagePlayBallShot(engine::Component* sender, const std::any& args) {
//     const auto& angles = std::any_cast<const std::vector<float>&>(args);  // wrong type: throws
//   }
//
// When the target is a component, the delegate remembers its object; a handler whose component has been
// freed (destroyed without unsubscribing) stays in the list until Clear but is no longer called, so a
// forgotten subscription cannot reach freed memory.
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/MessageID.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

/// The publisher of a message, or nullptr. Receivers dynamic_cast it to the type they expect.
using MessageSender = engine::Component*;
/// Payload of the messages whose array holds values of different kinds.
using MessageArray = std::vector<std::any>;

/// A handler: callable with (sender, args) and comparable by (target, method).
class MessageDelegate {
 public:
  using Fn = std::function<void(MessageSender, const std::any&)>;

  MessageDelegate() = default;

  /// A member function of an object (the method may belong to a base class of T).
  template <class T, class C>
  requires std::is_base_of_v<C, T>
  static MessageDelegate Bind(T* target, void (C::*method)(MessageSender, const std::any&)) {
    C* self = target;
    MessageDelegate d;
    d.target_ = self;
    d.SetMethod(method);
    d.fn_ = [self, method](MessageSender s, const std::any& a) { (self->*method)(s, a); };
    d.Watch(self);
    return d;
  }
  template <class T, class C>
  requires std::is_base_of_v<C, T>
  static MessageDelegate Bind(const T* target, void (C::*method)(MessageSender, const std::any&) const) {
    const C* self = target;
    MessageDelegate d;
    d.target_ = self;
    d.SetMethod(method);
    d.fn_ = [self, method](MessageSender s, const std::any& a) { (self->*method)(s, a); };
    d.Watch(self);
    return d;
  }
  /// A free function; its address is its identity.
  static MessageDelegate Bind(void (*function)(MessageSender, const std::any&));
  /// Any callable, identified by (target, key): build it again with the same pair to unsubscribe it.
  static MessageDelegate Make(const void* target, std::uintptr_t key, Fn fn);

  bool operator==(const MessageDelegate& o) const;
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const void* target() const { return target_; }

  /// Calls the handler unless its target component is gone.
  void operator()(MessageSender sender, const std::any& args) const;
  /// False once the target component has been freed (always true for other targets).
  bool TargetAlive() const;

 private:
  template <class M>
  void SetMethod(M method) {
    static_assert(sizeof(M) <= sizeof(method_), "member function pointer larger than expected");
    method_.fill(0);
    std::memcpy(method_.data(), &method, sizeof(M));
    methodType_ = std::type_index(typeid(M));
  }
  template <class T>
  void Watch(const T* target) {
    if constexpr (std::is_base_of_v<engine::Component, T>)
      WatchComponent(static_cast<const engine::Component*>(target));
  }
  void WatchComponent(const engine::Component* component);

  const void* target_ = nullptr;
  std::array<unsigned char, 32> method_{};
  std::type_index methodType_ = std::type_index(typeid(void));
  const engine::Component* component_ = nullptr;  // set when the target is a component
  engine::ObjectId owner_{};                      // that component's object
  Fn fn_;
};

class MessageManager {
 public:
  static MessageManager& Instance();
  /// Empties the bus and forgets the send counters (tests).
  static void ResetForTests();

  /// Appends the handler to the message's list (twice subscribed = called twice).
  void Subscribe(MessageID msgId, MessageDelegate regEventFunc);
  /// Removes the last handler equal to the given one; nothing when there is none.
  void Unsubscribe(MessageID msgId, const MessageDelegate& regEventFunc);
  void Send(MessageID msgId, MessageSender sender = nullptr, std::any args = {});
  /// Removes every handler of every message.
  void Clear();

  template <class T, class M>
  void Subscribe(MessageID msgId, T* target, M method) {
    Subscribe(msgId, MessageDelegate::Bind(target, method));
  }
  template <class T, class M>
  void Unsubscribe(MessageID msgId, T* target, M method) {
    Unsubscribe(msgId, MessageDelegate::Bind(target, method));
  }

  // --- inspection (tests, the script player, state dumps) ---
  /// Handlers currently in the message's list (0 when it has no entry).
  std::size_t HandlerCount(MessageID msgId) const;
  /// Whether the message has an entry, even an empty one.
  bool HasEntry(MessageID msgId) const;
  /// How many times the message has been sent since start (subscribers or not).
  std::uint64_t SentCount(MessageID msgId) const;
  /// The same by member name; nullopt for a name that is not a message.
  std::optional<std::uint64_t> SentCount(std::string_view name) const;

 private:
  MessageManager() = default;
  struct Entry {
    bool exists = false;
    // Shared so a dispatch snapshot is a copy of pointers, not of callables.
    std::vector<std::shared_ptr<const MessageDelegate>> handlers;
  };
  std::array<Entry, kMessageIDCount> entries_{};
  std::array<std::uint64_t, kMessageIDCount> sent_{};
};

}  // namespace qb
