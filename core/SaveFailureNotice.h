#pragma once
// Tells the player, once per session, that progress can no longer be saved (the disk is full, the data
// folder became read-only, ...). Failed writes arrive through engine::SaveFailures at any moment, also
// while no screen could show a window; the notice then waits for the next frame with a popup canvas.
// It is an OK notice: play goes on, and later failures say nothing more. Main thread only.
#include <string>

namespace qb::SaveFailureNotice {

/// The text table key of the notice, and the words used when a table lacks it.
inline constexpr const char* kTextKey = "SaveFailed";
inline constexpr const char* kFallbackText =
    "Your progress cannot be saved: the game's data folder cannot be written to (the disk may be full).\n"
    "You can keep playing, but what you play from now on may be lost.";

/// Starts listening to failed writes (once; later calls do nothing).
void Install();
/// Shows the notice if a failure is waiting and it was not shown yet (every frame, by PopupManager).
void ShowIfPending();
/// True once the notice has been put on screen in this session.
bool Shown();
/// Stops listening and forgets everything (tests).
void ResetForTests();

}  // namespace qb::SaveFailureNotice
