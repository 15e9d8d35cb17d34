#pragma once
// Desktop notifications through the freedesktop notification service (org.freedesktop.Notifications on
// the session bus). Without a session bus, or when the service refuses, Send says so and the caller falls
// back; nothing here waits for a notification to be read. Main thread.
#include <string_view>

namespace engine::DesktopNotify {

/// Shows one notification: the application's name and icon, a title and a body (plain text). False, with
/// a logged reason, when there is no session bus or no notification service answered.
bool Send(std::string_view title, std::string_view body);

/// Closes the connection to the session bus (made on the first Send).
void Shutdown();

}  // namespace engine::DesktopNotify
