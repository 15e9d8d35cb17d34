#pragma once
// Run saves that e2e tests write before they start the game.
#include "GameProcess.h"

namespace e2e {

/// A normal-mode run one volley from the end: one sturdy brick in the leftmost slot, ten rows below the
/// newest, so the next slide takes it onto the bottom line.
void WriteRunAboutToBeLost(const GameProcess& g);

}  // namespace e2e
