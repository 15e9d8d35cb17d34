#pragma once
// Application control on the desktop: quit request, version, package name, keep-screen-awake, and
// opening a web address in the user's browser. Main thread only unless noted.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Application {

inline constexpr std::string_view kPackageName = "com.quellbrand.game";

/// The build's version text (QUELLBRAND_VERSION, e.g. "0.1.0").
std::string_view Version();

/// Asks the frame loop to stop after the current frame. Safe from any thread.
void Quit();
bool IsQuitRequested();
/// Clears the request (tests, or a loop that is started again).
void ResetQuitRequest();

/// Whether this run has no window (--headless): services then record what they would show on the desktop.
void SetHeadless(bool headless);
bool IsHeadless();

/// The desktop has no screen dimming to stop; the flag is kept so the game can ask and a platform
/// port can act on it.
void SetKeepScreenAwake(bool awake);
bool KeepScreenAwake();

/// Opens an http:// or https:// address with `xdg-open`, started directly with an argument vector
/// (no shell, so the address is never interpreted). Does not wait for the browser. Returns false, with
/// a logged reason, for other schemes, addresses with spaces or control characters, or when the program
/// cannot be started.
bool OpenUrl(std::string_view url);
/// The rule OpenUrl applies: an http:// or https:// address with a host and without spaces or control
/// characters.
bool IsWebAddress(std::string_view url);

/// Program used by OpenUrl (default "xdg-open", looked up on PATH). Tests point it at a recorder.
void SetUrlOpener(std::string program);
/// Waits for every program started by OpenUrl to finish (finished ones are also collected by each
/// OpenUrl call and by TakeFailedUrls, so none is left as a zombie for long).
void WaitForUrlOpeners();
/// The addresses whose program has ended with a failure (no browser took them) since the last call,
/// oldest first. Collects finished programs without waiting.
std::vector<std::string> TakeFailedUrls();

}  // namespace engine::Application
