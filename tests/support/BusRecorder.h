#pragma once
// Records the messages it watches, in the order its handlers are called. It subscribes like any other
// handler, so it hears nothing after the bus is cleared and stops with its own destruction.
#include <algorithm>
#include <any>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "engine/time/Time.h"

namespace support {

class BusRecorder : public qb::MessageSubscriber {
 public:
  /// One message seen on the bus.
  struct Seen {
    qb::MessageID id;
    qb::MessageSender sender;
    std::any args;  // a copy of the payload; read it with Payload<id>
    double time;    // game time when it was sent
  };

  void Watch(std::initializer_list<qb::MessageID> ids) {
    for (qb::MessageID id : ids)
      qb::MessageManager::Instance().SubscribeAny(id, this, static_cast<std::uintptr_t>(id),
                                                  [this, id](qb::MessageSender s, const std::any& a) {
                                                    log.push_back({id, s, a, engine::Time::time()});
                                                  });
  }

  /// The payload of a recorded message of that id.
  template <qb::MessageID ID>
  static const qb::MessagePayloadT<ID>& Payload(const Seen& s) {
    if (s.id != ID) throw std::logic_error("recorded message is " + std::string(qb::ToName(s.id)));
    return std::any_cast<const qb::MessagePayloadT<ID>&>(s.args);
  }
  /// The payload of the first (last) recorded message of that id; throws when there is none.
  template <qb::MessageID ID>
  const qb::MessagePayloadT<ID>& FirstPayload() const {
    return Payload<ID>(Required(First(ID), ID));
  }
  template <qb::MessageID ID>
  const qb::MessagePayloadT<ID>& LastPayload() const {
    return Payload<ID>(Required(Last(ID), ID));
  }

  int Count(qb::MessageID id) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [id](const Seen& s) { return s.id == id; }));
  }
  const Seen* First(qb::MessageID id) const {
    for (const auto& s : log)
      if (s.id == id) return &s;
    return nullptr;
  }
  const Seen* Last(qb::MessageID id) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  std::vector<const Seen*> All(qb::MessageID id) const {
    std::vector<const Seen*> out;
    for (const auto& s : log)
      if (s.id == id) out.push_back(&s);
    return out;
  }
  std::vector<qb::MessageID> Ids() const {
    std::vector<qb::MessageID> out;
    for (const auto& s : log) out.push_back(s.id);
    return out;
  }
  /// Whether `order` appears in the log in that order (other messages may come between).
  bool InOrder(const std::vector<qb::MessageID>& order) const {
    std::size_t i = 0;
    for (const auto& s : log)
      if (i < order.size() && s.id == order[i]) ++i;
    return i == order.size();
  }
  void Clear() { log.clear(); }

  std::vector<Seen> log;

 private:
  static const Seen& Required(const Seen* s, qb::MessageID id) {
    if (!s) throw std::logic_error("no " + std::string(qb::ToName(id)) + " was recorded");
    return *s;
  }
};

}  // namespace support
