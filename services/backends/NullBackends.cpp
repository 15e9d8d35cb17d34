#include "services/backends/NullBackends.h"

#include "engine/platform/Application.h"
#include "engine/platform/Logging.h"

namespace qb {

// The answer carries a non-null App because g_Utile::All_Init_Page counts Available without a
// handle as a failure.
void NullEventAnalytics::CheckAndFixDependencies(DependencyAnswer answer) {
  if (answer) answer(DependencyStatus::Available, std::make_shared<const App>(App{"local"}));
}

// Returns copies in ascending id order, the order of the map, so changing the result leaves the
// schedule as it is.
std::vector<NotificationRequest> LocalNotificationSchedule::Pending() const {
  std::vector<NotificationRequest> out;
  out.reserve(_pending.size());
  for (const auto& [id, request] : _pending) out.push_back(request);
  return out;
}

// The false makes g_Utile::OpenUrl show its failure notice, just as a real refusal would.
bool NullUrlOpener::Open(std::string_view url) {
  engine::log::Info("No browser in this run; not opening {}", url);
  return false;
}

bool SystemUrlOpener::Open(std::string_view url) { return engine::Application::OpenUrl(url); }

bool RecordingUrlOpener::Open(std::string_view url) {
  // Checked before recording, so Open adds no other kind of address to `opened`.
  if (!engine::Application::IsWebAddress(url)) {
    engine::log::Error("Not opening '{}': only http:// and https:// addresses without spaces are opened", url);
    return false;
  }
  engine::log::Info("No browser in a headless run; the address {} is only recorded", url);
  // Stores its own copy, since the view may not outlive the call; an address opened twice is
  // listed twice.
  opened.emplace_back(url);
  return true;
}

std::vector<std::string> SystemUrlOpener::TakeFailures() { return engine::Application::TakeFailedUrls(); }

std::string_view ToName(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top:
      return "Top";
    case BannerPosition::Bottom:
      return "Bottom";
    case BannerPosition::Center:
      return "Center";
  }
  // Reached only by a value outside the enumerators, such as a bad cast; the other ToName
  // functions end the same way.
  return "?";
}

std::string_view ToName(IVideoAds::ShowResult result) {
  switch (result) {
    case IVideoAds::ShowResult::Finished:
      return "Finished";
    case IVideoAds::ShowResult::Skipped:
      return "Skipped";
    case IVideoAds::ShowResult::Failed:
      return "Failed";
  }
  return "?";
}

std::string_view ToName(IPlayGames::SelectStatus status) {
  using S = IPlayGames::SelectStatus;
  switch (status) {
    case S::SavedGameSelected:
      return "SavedGameSelected";
    case S::UserClosedUI:
      return "UserClosedUI";
    case S::InternalError:
      return "InternalError";
    case S::TimeoutError:
      return "TimeoutError";
    case S::AuthenticationError:
      return "AuthenticationError";
  }
  return "?";
}

std::string_view ToName(IPlayGames::SlotStatus status) {
  using S = IPlayGames::SlotStatus;
  switch (status) {
    case S::Success:
      return "Success";
    case S::InternalError:
      return "InternalError";
    case S::TimeoutError:
      return "TimeoutError";
    case S::AuthenticationError:
      return "AuthenticationError";
    case S::BadInputError:
      return "BadInputError";
  }
  return "?";
}

std::string_view ToName(IEventAnalytics::DependencyStatus status) {
  using S = IEventAnalytics::DependencyStatus;
  switch (status) {
    case S::Available:
      return "Available";
    case S::UnavailableDisabled:
      return "UnavailableDisabled";
    case S::UnavailableInvalid:
      return "UnavailableInvalid";
    case S::UnavailableMissing:
      return "UnavailableMissing";
    case S::UnavailablePermission:
      return "UnavailablePermission";
    case S::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case S::UnavailableUpdating:
      return "UnavailableUpdating";
    case S::UnavailableOther:
      return "UnavailableOther";
  }
  return "?";
}

}  // namespace qb
