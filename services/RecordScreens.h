#pragma once
// The game's own achievement and leaderboard list screens, as the game-services backend opens them.
// The menus install the opener at start-up (the screens are theirs); until then there are no list
// screens and the buttons say the service is unavailable. Main thread.
#include <functional>
#include <string_view>

namespace qb::RecordScreens {

enum class Kind { Achievements, Leaderboards };

/// Opens the list over the current screen; `board` picks a leaderboard (empty: the first). False when
/// it could not be shown.
using Opener = std::function<bool(Kind kind, std::string_view board)>;

void SetOpener(Opener opener);
bool Available();
bool Open(Kind kind, std::string_view board = {});

}  // namespace qb::RecordScreens
