#pragma once
// The device's local notifications. The service keeps at most one pending notification per id: a new one
// with a pending id replaces it. Main thread.
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/platform/DateTime.h"

namespace qb {

struct NotificationRequest {
  int id = 0;
  std::string title;
  std::string text;
  /// Local wall-clock time at which it appears.
  engine::DateTime fireAt;
  /// The delay the game asked for, as given.
  double delayMinutes = 0;
  std::string largeIcon = "app_icon";
  std::string smallIcon = "heart";
  engine::Color smallIconColor{1, 0, 0, 1};
};

class INotifications {
 public:
  virtual ~INotifications() = default;
  virtual void Schedule(const NotificationRequest& request) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  /// Called every frame while the game runs: a service that shows notifications itself does it here.
  virtual void Update() {}
};

}  // namespace qb
