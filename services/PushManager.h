#pragma once
// Local notifications of the device: the fishing port's hunger reminders (ids 0, 1, 2 small, medium and
// large fish, 3 little dragons, 4 dragons). No state of its own: the notification service keeps one
// pending notification per id, and a new one with a pending id replaces it. A process-wide singleton
// component (PushManager::ins()). Main thread.
//
// The options screen's notification switch is not consulted here.
#include <string_view>

#include "core/Singleton.h"

namespace qb {

class PushManager : public Single<PushManager> {
 public:
  /// Schedules a notification `minutes` from now (a fraction of a minute counts to the second). A delay
  /// that is not a number is refused (logged); a negative one means now.
  void Push(int id, std::string_view title, std::string_view content, double minutes);
  void PushClear(int id);
  void PushAllClear();
};

}  // namespace qb
