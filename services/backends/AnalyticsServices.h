#pragma once
// The two analytics services that receive the game's events.
//
// The first one checks its own dependencies at start and answers ON A WORKER THREAD; everything else is
// called from the main thread and answers at once. Neither ever sees a view, only events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qb {

class IEventAnalytics {
 public:
  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  /// The service's application object, handed out when its dependencies are available.
  struct App {
    std::string name;
  };
  using AppHandle = std::shared_ptr<const App>;
  /// May run on any thread, at any later time (or never).
  using DependencyAnswer = std::function<void(DependencyStatus, AppHandle)>;

  virtual ~IEventAnalytics() = default;
  virtual void CheckAndFixDependencies(DependencyAnswer answer) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// One event named `name` with one parameter.
  virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
};

std::string_view ToName(IEventAnalytics::DependencyStatus status);

class ISessionAnalytics {
 public:
  virtual ~ISessionAnalytics() = default;
  /// 0 on success, the service's error code otherwise. The keys are secrets of the build: never log them.
  virtual int Initialize(std::string_view appKey, std::string_view companyId, std::string_view appVersion) = 0;
  virtual void SessionStart() = 0;
  virtual void SessionEnd() = 0;
  /// False when the service refused the event.
  virtual bool Event(std::string_view type, std::string_view category, std::string_view action, std::string_view label,
                     std::int64_t value) = 0;
};

}  // namespace qb
