// Built by the MessageBus.WrongPayloadsDoNotCompile test, once per case: case 0 must compile, every
// other case must not.
#include <cstdint>
#include <vector>

#include "core/MessageManager.h"

namespace {

using qb::MessageID;
using qb::MessageSender;

class Handler : public engine::Component {
 public:
  void MessagePlayBallShot(MessageSender, const std::vector<float>&) {}
  void MessageWrongAngles(MessageSender, const std::vector<int>&) {}
  void MessageScore(MessageSender, int) {}
};

[[maybe_unused]] void Use(Handler* handler) {
  auto& bus = qb::MessageManager::Instance();
#if QB_CASE == 0
  bus.Send<MessageID::Play_Normal_Score>(nullptr, 10);
  bus.Send<MessageID::Play_Start>(nullptr);
  bus.Send<MessageID::Play_Boss_GameOver>(nullptr, std::int64_t{5});
  bus.Send<MessageID::Play_Ball_Shot>(nullptr, std::vector<float>{0});
  bus.Subscribe<MessageID::Play_Ball_Shot>(handler, &Handler::MessagePlayBallShot);
  bus.Subscribe<MessageID::Play_Normal_Score>(handler, &Handler::MessageScore);
#elif QB_CASE == 1
  bus.Send<MessageID::Play_Normal_Score>(nullptr, 10.0f);  // a float for an int
#elif QB_CASE == 2
  bus.Send<MessageID::Play_Start>(nullptr, 1);  // a payload for a message without one
#elif QB_CASE == 3
  bus.Send<MessageID::Play_Ball_Shot>(nullptr);  // no payload for a message with one
#elif QB_CASE == 4
  bus.Send<MessageID::Play_Boss_GameOver>(nullptr, 5);  // an int for a 64-bit score
#elif QB_CASE == 5
  bus.Subscribe<MessageID::Play_Ball_Shot>(handler, &Handler::MessageWrongAngles);  // ints for float angles
#elif QB_CASE == 6
  bus.Subscribe<MessageID::Play_Touch_Drag>(handler, &Handler::MessageScore);  // an int handler for a float
#endif
  (void)handler;
}

}  // namespace
