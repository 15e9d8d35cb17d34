#pragma once
// The game window's icon and application id, so the desktop shows and groups it as the installed game.
struct SDL_Window;

namespace app {

/// The id the desktop knows the game by (the .desktop file's name, X11's WM_CLASS, Wayland's app id).
inline constexpr const char* kDesktopAppId = "quellbrand";

/// Before the window opens: asks SDL for the app id (unless the environment already chose one).
void PrepareWindowIdentity();
/// Gives the window the game's icon (the shipped picture "Textures/App/Icon"); logged when it is missing.
void SetWindowIcon(SDL_Window* window);

}  // namespace app
