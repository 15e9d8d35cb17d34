/*
 * Turns a delay in minutes into a request with a fixed fire time and hands it to the installed
 * notification backend. Every backend call here sits in a try block that logs standard exceptions,
 * so callers get no result back when one fails.
 */
#include "services/PushManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"
#include "services/ServiceBackends.h"

namespace qb {

void PushManager::Push(int id, std::string_view title, std::string_view content, double minutes) {
  // Has to come before the clamp: comparisons with NaN are false, so std::clamp would pass it on
  // and llround would have no meaningful result.
  if (std::isnan(minutes)) {
    engine::log::Warn("Notification {} not scheduled: its delay is not a number", id);
    return;
  }
  // Far beyond any calendar the store can hold; AddSeconds stops at its ends anyway.
  constexpr double kMaxSeconds = 1e15;
  // 1.5 minutes give 90 s and -3 minutes give 0; infinity ends at kMaxSeconds, which llround can
  // still return.
  const double seconds = std::clamp(minutes * 60.0, 0.0, kMaxSeconds);
  NotificationRequest request;
  request.id = id;
  request.title = std::string(title);
  request.text = std::string(content);
  // Passed on as given, so it may be negative or huge; fireAt is built from the clamped value.
  request.delayMinutes = minutes;
  request.fireAt = engine::DateTime::Now().AddSeconds(static_cast<std::int64_t>(std::llround(seconds)));
  try {
    Backends().notifications->Schedule(request);
    engine::log::Debug("Notification {} scheduled for {}", id, request.fireAt.ToText());
  } catch (const std::exception& e) {
    engine::log::Warn("Notification {} not scheduled: {}", id, e.what());
  }
}

void PushManager::Update() {
  try {
    Backends().notifications->Update();
  } catch (const std::exception& e) {
    engine::log::Warn("Notifications: {}", e.what());
  }
}

void PushManager::PushClear(int id) {
  try {
    Backends().notifications->Cancel(id);
  } catch (const std::exception& e) {
    engine::log::Warn("Notification {} not cancelled: {}", id, e.what());
  }
}

void PushManager::PushAllClear() {
  try {
    Backends().notifications->CancelAll();
  } catch (const std::exception& e) {
    engine::log::Warn("Notifications not cancelled: {}", e.what());
  }
}

}  // namespace qb
