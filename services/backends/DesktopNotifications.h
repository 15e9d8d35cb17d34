#pragma once
// The desktop's local notifications: the pending ones are kept in a file of the data directory
// ("notifications.json", replaced atomically at every change), so a reminder scheduled in one run is still
// due in the next. While the game runs, Update shows each one that has fallen due, once, and forgets it;
// reminders that fell due while the game was closed are shown at the next start the same way. With the
// options' notification switch ("PushOnOff") off, due reminders are dropped unshown.
//
// Showing goes to a presenter: the desktop's notification service in a window, a recording one in
// headless runs and tests. Main thread.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/backends/Notifications.h"

namespace qb {

/// Where a due notification is shown.
class INotificationPresenter {
 public:
  virtual ~INotificationPresenter() = default;
  /// False when it could not be shown (the caller logs it; the reminder is not tried again).
  virtual bool Show(const NotificationRequest& request) = 0;
};

/// The desktop's notification service over D-Bus; without one, the reminder is written to the log.
class DesktopNotificationPresenter final : public INotificationPresenter {
 public:
  bool Show(const NotificationRequest& request) override;
};

/// Keeps what it was asked to show (headless runs, tests).
class RecordingNotificationPresenter final : public INotificationPresenter {
 public:
  bool Show(const NotificationRequest& request) override {
    shown.push_back(request);
    return true;
  }
  std::vector<NotificationRequest> shown;
};

class DesktopNotifications final : public INotifications {
 public:
  static constexpr std::string_view kFileName = "notifications.json";
  /// The settings key of the options' notification switch (1 on, the default; 0 off).
  static constexpr std::string_view kSwitchKey = "PushOnOff";

  /// `file` empty: kFileName in the data directory, resolved at first use.
  explicit DesktopNotifications(std::shared_ptr<INotificationPresenter> presenter, std::filesystem::path file = {});

  void Schedule(const NotificationRequest& request) override;
  void Cancel(int id) override;
  void CancelAll() override;
  void Update() override;

  std::vector<NotificationRequest> Pending();
  /// Every notification shown in this run, oldest first.
  const std::vector<NotificationRequest>& Shown() const { return _shown; }
  const std::shared_ptr<INotificationPresenter>& presenter() const { return _presenter; }

 private:
  void Load();
  void Save();
  const std::filesystem::path& File();

  std::shared_ptr<INotificationPresenter> _presenter;
  std::filesystem::path _file;
  bool _loaded = false;
  std::map<int, NotificationRequest> _pending;
  std::vector<NotificationRequest> _shown;
};

}  // namespace qb
