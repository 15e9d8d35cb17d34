#pragma once
// Local notifications of the device: the fishing port's hunger reminders (ids 0, 1, 2 small, medium and
// large fish, 3 little dragons, 4 dragons). No state of its own: the notification service keeps one
// pending notification per id, and a new one with a pending id replaces it. A process-wide singleton
// component (PushManager::ins()), made by the loading screen so it runs from then on. Main thread.
//
// The options screen's notification switch is not consulted when scheduling; the desktop's service
// consults it when a reminder falls due.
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

  /// Lets the notification service show what has fallen due (a desktop shows its own).
  void Update() override;
};

}  // namespace qb
