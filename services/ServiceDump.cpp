/*
 * Collects what the installed backends have done into one JSON object whose keys are the same
 * whichever backends are installed.
 */
#include "services/ServiceDump.h"

#include <memory>

#include "services/ServiceBackends.h"
#include "services/backends/DesktopNotifications.h"
#include "services/backends/LocalFileAnalytics.h"

namespace qb {

nlohmann::json ServicesDumpSection() {
  using nlohmann::json;
  json out;
  const ServiceBackends& b = Backends();
  json notifications{{"pending", json::array()}, {"shown", json::array()}};
  // Only this type offers the two lists read here; with another backend both arrays stay empty.
  if (auto* desktop = dynamic_cast<DesktopNotifications*>(b.notifications.get())) {
    for (const NotificationRequest& r : desktop->Pending())
      notifications["pending"].push_back(
          {{"id", r.id}, {"title", r.title}, {"text", r.text}, {"fireAt", r.fireAt.ToText()}});
    for (const NotificationRequest& r : desktop->Shown())
      notifications["shown"].push_back({{"id", r.id}, {"title", r.title}, {"text", r.text}});
  }
  out["notifications"] = std::move(notifications);
  json urls = json::array();
  // Only the recording opener is asked, so a run with the system browser gives an empty list.
  if (auto* recorder = dynamic_cast<RecordingUrlOpener*>(b.urls.get()))
    for (const std::string& url : recorder->opened) urls.push_back(url);
  out["openedUrls"] = std::move(urls);
  const std::string shared = b.share->LastSharedPlace();
  // An empty place becomes null, so readers need not tell "" from a path.
  out["sharedPicture"] = shared.empty() ? json(nullptr) : json(shared);
  out["analytics"] = LocalFileAnalytics::Enabled();
  return out;
}

}  // namespace qb
