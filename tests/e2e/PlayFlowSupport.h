#pragma once
// Run saves that e2e tests write before they start the game.
#include <functional>

#include "GameProcess.h"

namespace qb {
class UserManager;
}

namespace e2e {

/// A normal-mode run one volley from the end: one sturdy brick in the leftmost slot, ten rows below the
/// newest, so the next slide takes it onto the bottom line.
void WriteRunAboutToBeLost(const GameProcess& g);

/// A profile on disk: a new player's, changed by `change`, then saved whole.
void WriteProfile(const GameProcess& g, const std::function<void(qb::UserManager&)>& change);

}  // namespace e2e
