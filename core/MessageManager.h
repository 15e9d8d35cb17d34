#pragma once
// The one message bus through which play components talk (MessageManager::Instance()).
//
// Every message id has one payload type (core/MessagePayloads.h). Publishing and handling are typed by
// the id, so a payload of the wrong type does not compile:
//
//   auto& bus = MessageManager::Instance();
//   bus.Subscribe<MessageID::Play_Ball_Shot>(this, &PlayController::MessagePlayBallShot);
//   void PlayController::MessagePlayBallShot(MessageSender sender, const std::vector<float>& angles);
//   bus.Send<MessageID::Play_Ball_Shot>(this, angles);
//   bus.Send<MessageID::Play_Start>(this);             // a message without payload
//
// A handler takes (MessageSender, const Payload&) or (MessageSender, Payload); one that takes only the
// MessageSender ignores the payload and may handle any message.
//
// Handlers are called synchronously on the main thread, in subscription order. A Send dispatches over a
// snapshot of the list taken when it starts, so (un)subscriptions made by a handler count from the next
// Send on; a handler may Send other messages, which are dispatched at once, nested. An exception thrown
// by a handler ends that dispatch and reaches the publisher. A message without handlers is dropped.
//
// A handler is identified by (owner, method), or (owner, key) for a callable: two built separately for
// the same pair are equal, so either one unsubscribes the other.
//
// A subscription belongs to its owner and ends with it: the owner is a scene component (its
// subscriptions end when it is freed) or a MessageSubscriber (they end in its destructor). Until then it
// stays in the list, whether or not the component is active; Clear empties every list.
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
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/MessageID.h"
#include "core/MessagePayloads.h"
#include "engine/scene/Component.h"

namespace qb {

/// The publisher of a message, or nullptr. Receivers dynamic_cast it to the type they expect.
using MessageSender = engine::Component*;

namespace detail {

/// Whether the subscriber of a handler still exists.
struct SubscriberLife {
  bool alive = true;
};

/// A payload on its way to the handlers: the value (nullptr for a message without one) and how to copy
/// it into a std::any for the untyped tooling handlers.
struct ErasedPayload {
  const void* value = nullptr;
  std::any (*box)(const void*) = nullptr;
  std::any Boxed() const { return box ? box(value) : std::any{}; }
};

template <MessageID ID>
std::any BoxPayload(const void* value) {
  if constexpr (kHasPayload<ID>)
    return std::any(*static_cast<const MessagePayloadT<ID>*>(value));
  else
    return std::any{};
}

/// A handler of one message: callable with (sender, erased payload), comparable by (owner, method).
class MessageDelegate {
 public:
  using Fn = std::function<void(MessageSender, const ErasedPayload&)>;

  template <class M>
  static MessageDelegate Make(const void* owner, M method, Fn fn) {
    static_assert(sizeof(M) <= sizeof(method_), "member function pointer larger than expected");
    MessageDelegate d;
    d.owner_ = owner;
    std::memcpy(d.method_.data(), &method, sizeof(M));
    d.methodType_ = std::type_index(typeid(M));
    d.fn_ = std::move(fn);
    return d;
  }

  bool operator==(const MessageDelegate& o) const {
    return owner_ == o.owner_ && methodType_ == o.methodType_ && method_ == o.method_;
  }
  void operator()(MessageSender sender, const ErasedPayload& payload) const { fn_(sender, payload); }

 private:
  const void* owner_ = nullptr;
  std::array<unsigned char, 32> method_{};
  std::type_index methodType_ = std::type_index(typeid(void));
  Fn fn_;
};

/// The (sender) or (sender, payload) parameters of a callable's non-template call operator.
template <class M>
struct CallShape {
  static constexpr int arity = -1;  // not a plain call operator (a generic lambda, say)
};
template <class F, class R, class S>
struct CallShape<R (F::*)(S) const> {
  static constexpr int arity = 1;
};
template <class F, class R, class S>
struct CallShape<R (F::*)(S)> : CallShape<R (F::*)(S) const> {};
template <class F, class R, class S, class A>
struct CallShape<R (F::*)(S, A) const> {
  static constexpr int arity = 2;
  using Arg = A;
};
template <class F, class R, class S, class A>
struct CallShape<R (F::*)(S, A)> : CallShape<R (F::*)(S, A) const> {};

template <class F>
constexpr int CallArity() {
  if constexpr (requires { &F::operator(); })
    return CallShape<decltype(&F::operator())>::arity;
  else
    return -1;
}

}  // namespace detail

/// Base of a subscriber that is not a scene component: its subscriptions end when it is destroyed.
class MessageSubscriber {
 public:
  MessageSubscriber() : life_(std::make_shared<detail::SubscriberLife>()) {}
  ~MessageSubscriber() { life_->alive = false; }
  MessageSubscriber(const MessageSubscriber&) = delete;
  MessageSubscriber& operator=(const MessageSubscriber&) = delete;

 private:
  friend class MessageManager;
  std::shared_ptr<detail::SubscriberLife> life_;
};

/// What may own a subscription: a scene component or a MessageSubscriber.
template <class T>
concept MessageOwner = std::is_base_of_v<engine::Component, T> || std::is_base_of_v<MessageSubscriber, T>;

/// A handler parameter that receives message ID's payload: the payload type itself or a const reference.
template <MessageID ID, class A>
concept PayloadParam = kHasPayload<ID> &&
    (std::is_same_v<A, MessagePayloadT<ID>> || std::is_same_v<A, const MessagePayloadT<ID>&>);

/// An argument that may be published as message ID's payload: the payload type itself, or for a pointer
/// payload a pointer to the same type that lacks only the const.
template <MessageID ID, class A>
concept PayloadArg = kHasPayload<ID> &&
    (std::is_same_v<std::remove_cvref_t<A>, MessagePayloadT<ID>> ||
     (std::is_pointer_v<MessagePayloadT<ID>> && std::is_pointer_v<std::remove_cvref_t<A>> &&
      std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<A>>>,
                     std::remove_cv_t<std::remove_pointer_t<MessagePayloadT<ID>>>>));

/// A callable that handles message ID: (MessageSender) or (MessageSender, payload as in PayloadParam); a
/// generic callable must accept (MessageSender, const Payload&) or (MessageSender).
template <MessageID ID, class F>
constexpr bool IsPayloadHandlerFn() {
  constexpr int arity = detail::CallArity<F>();
  if constexpr (arity == 1) {
    return std::is_invocable_v<F, MessageSender>;
  } else if constexpr (arity == 2) {
    return PayloadParam<ID, typename detail::CallShape<decltype(&F::operator())>::Arg>;
  } else if constexpr (kHasPayload<ID>) {
    return std::is_invocable_v<F, MessageSender, const MessagePayloadT<ID>&> || std::is_invocable_v<F, MessageSender>;
  } else {
    return std::is_invocable_v<F, MessageSender>;
  }
}
template <MessageID ID, class F>
concept PayloadHandlerFn = IsPayloadHandlerFn<ID, F>();

class MessageManager {
 public:
  static MessageManager& Instance();
  /// Empties the bus and forgets the send counters (tests).
  static void ResetForTests();

  // --- subscribing: appends the handler to the message's list (twice subscribed = called twice) ---

  template <MessageID ID, MessageOwner T, class C, class A>
  requires std::is_base_of_v<C, T> && PayloadParam<ID, A>
  void Subscribe(T* owner, void (C::*method)(MessageSender, A)) {
    C* self = owner;
    Add(ID, Bound<ID>(self, method), LifeOf(owner));
  }
  template <MessageID ID, MessageOwner T, class C>
  requires std::is_base_of_v<C, T>
  void Subscribe(T* owner, void (C::*method)(MessageSender)) {
    C* self = owner;
    Add(ID, Bound<ID>(self, method), LifeOf(owner));
  }
  /// A callable, identified by (owner, key): subscribe or unsubscribe it again with the same pair.
  template <MessageID ID, MessageOwner T, class F>
  requires PayloadHandlerFn<ID, F>
  void Subscribe(T* owner, std::uintptr_t key, F fn) { Add(ID, Called<ID>(owner, key, std::move(fn)), LifeOf(owner)); }

  // --- unsubscribing: removes the last handler equal to the given one; nothing when there is none ---

  template <MessageID ID, MessageOwner T, class C, class A>
  requires std::is_base_of_v<C, T> && PayloadParam<ID, A>
  void Unsubscribe(T* owner, void (C::*method)(MessageSender, A)) {
    C* self = owner;
    Remove(ID, detail::MessageDelegate::Make(self, method, nullptr));
  }
  template <MessageID ID, MessageOwner T, class C>
  requires std::is_base_of_v<C, T>
  void Unsubscribe(T* owner, void (C::*method)(MessageSender)) {
    C* self = owner;
    Remove(ID, detail::MessageDelegate::Make(self, method, nullptr));
  }
  template <MessageID ID, MessageOwner T>
  void Unsubscribe(T* owner, std::uintptr_t key) {
    Remove(ID, detail::MessageDelegate::Make(static_cast<const void*>(owner), key, nullptr));
  }

  // --- publishing ---

  template <MessageID ID>
  requires(!kHasPayload<ID>) void Send(MessageSender sender = nullptr) {
    Dispatch(ID, sender, detail::ErasedPayload{});
  }
  template <MessageID ID>
  requires kHasPayload<ID>
  void Send(MessageSender sender, const MessagePayloadT<ID>& payload) {
    Dispatch(ID, sender, detail::ErasedPayload{&payload, &detail::BoxPayload<ID>});
  }
  /// Anything but the message's own payload type (an int for a float, a float for an int, ...).
  template <MessageID ID, class A>
  requires kHasPayload<ID> &&(!PayloadArg<ID, A>)void Send(MessageSender sender, A&& payload) = delete;

  /// Removes every handler of every message.
  void Clear();

  // --- tooling (test recorders): handlers that take any message untyped, by id ---

  using AnyHandler = std::function<void(MessageSender, const std::any&)>;
  /// The handler gets a copy of the payload (an empty std::any for a message without one).
  template <MessageOwner T>
  void SubscribeAny(MessageID msgId, T* owner, std::uintptr_t key, AnyHandler fn) {
    Add(msgId,
        detail::MessageDelegate::Make(
            static_cast<const void*>(owner), key,
            [fn = std::move(fn)](MessageSender s, const detail::ErasedPayload& p) { fn(s, p.Boxed()); }),
        LifeOf(owner));
  }
  template <MessageOwner T>
  void UnsubscribeAny(MessageID msgId, T* owner, std::uintptr_t key) {
    Remove(msgId, detail::MessageDelegate::Make(static_cast<const void*>(owner), key, nullptr));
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
  MessageManager();
  using Life = std::shared_ptr<const detail::SubscriberLife>;
  struct Handler {
    detail::MessageDelegate delegate;
    Life life;
  };
  using HandlerList = std::vector<Handler>;
  struct Entry {
    bool exists = false;
    // Copied on write: a dispatch holds the list it started with (one shared pointer, no copy of the
    // handlers), and a change made while a dispatch holds it goes to a fresh copy.
    std::shared_ptr<HandlerList> handlers;
  };
  /// The entry's list, ready to be changed: a copy when a running dispatch still holds it.
  static HandlerList& Writable(Entry& e);
  /// Drops the handlers whose owner has ended (copying the list only when there is one to drop).
  static void DropEnded(Entry& e);

  template <MessageID ID, class C, class A>
  static detail::MessageDelegate Bound(C* self, void (C::*method)(MessageSender, A)) {
    return detail::MessageDelegate::Make(self, method, [self, method](MessageSender s, const detail::ErasedPayload& p) {
      (self->*method)(s, *static_cast<const MessagePayloadT<ID>*>(p.value));
    });
  }
  template <MessageID ID, class C>
  static detail::MessageDelegate Bound(C* self, void (C::*method)(MessageSender)) {
    return detail::MessageDelegate::Make(
        self, method, [self, method](MessageSender s, const detail::ErasedPayload&) { (self->*method)(s); });
  }
  template <MessageID ID, class F>
  static detail::MessageDelegate Called(const void* owner, std::uintptr_t key, F fn) {
    return detail::MessageDelegate::Make(owner, key,
                                         [fn = std::move(fn)](MessageSender s, const detail::ErasedPayload& p) {
                                           if constexpr (std::is_invocable_v<F, MessageSender>)
                                             fn(s);
                                           else
                                             fn(s, *static_cast<const MessagePayloadT<ID>*>(p.value));
                                         });
  }

  Life LifeOf(engine::Component* owner);
  static Life LifeOf(const MessageSubscriber* owner) { return owner->life_; }

  void Add(MessageID msgId, detail::MessageDelegate handler, Life life);
  void Remove(MessageID msgId, const detail::MessageDelegate& handler);
  void Dispatch(MessageID msgId, MessageSender sender, const detail::ErasedPayload& payload);
  static void ComponentFreed(const engine::Component* component);

  std::array<Entry, kMessageIDCount> entries_{};
  std::array<std::uint64_t, kMessageIDCount> sent_{};
  std::unordered_map<const engine::Component*, std::shared_ptr<detail::SubscriberLife>> componentLives_;
};

/// Whether message ID may be published with a payload of type A (with no payload: CanSend<ID>).
template <MessageID ID, class... A>
concept CanSend = requires(MessageManager& bus, MessageSender sender, A&&... payload) {
  bus.Send<ID>(sender, std::forward<A>(payload)...);
};

/// Whether method M of T may handle message ID.
template <MessageID ID, class T, class M>
concept CanSubscribe = requires(MessageManager& bus, T* owner, M method) {
  bus.Subscribe<ID>(owner, method);
};

}  // namespace qb
