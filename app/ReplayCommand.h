#pragma once
// `--replay FILE` and `--verify FILE`: a recorded run played again in a fresh temporary data directory
// (the player's own profile and run save are never touched).
#include "app/Content.h"
#include "app/Options.h"

namespace app {

/// Plays the replay in the window (or headless); 0 when it played to its end, 1 when it went another
/// way or the game failed, 2 when the file is damaged or unreadable.
int PlayReplay(const Options& options, const Content& content);
/// Re-simulates the replay headless and prints the score and turn it reaches; 0 when they are the
/// file's claim, 1 when not, 2 when the file is damaged or unreadable.
int VerifyReplay(const Options& options, const Content& content);

}  // namespace app
