#pragma once
// Puts the turn cycle, aiming input, aim guides, item row and hints into the play scene. Call after
// every Engine::Reset (it registers "GameScene" itself and adds its build steps to it).
//
// Objects it adds (names are what GameObject::Find sees):
//   "PlayController"            PlayController; child "FishGrub" (inactive holder of the play screen's creatures)
//   "TouchArea"                 gets InputController;  "InputOutCheck" gets InputOutCheck
//   "ShotDirectionController"   ShotDirectionController; "ShotDirection" (one line, the ordinary guide) and
//                               "ShotDirectionRotate" (two lines) stand at the launch point
//   "ItemBCheck", "ItemCCheck" (child "DestroyArea"), "ItemDCheck"   item effect objects (inactive)
//   "MainCanvas/ItemController/Slot0".."Slot3"   item slots (item mode only; tap "…/SlotN/ItemIcon")
//   "MainCanvas/Hints/…"        StartDirection, TouchEffectDirection, TouchFingerDirection, TouchMark
#include <nlohmann/json.hpp>

namespace qb {

void RegisterPlay();

/// The state dump's "run" section: mode, the ball kind chosen for the run ("ball") and the kinds of its
/// ball objects ("ballKinds"), turn, score, balls, launch point and run state; null when no run is being
/// played.
nlohmann::json RunDumpSection();
/// The state dump's "aim" section: the aim now (`angle` in degrees, positive to the left; `moveRate`),
/// whether aiming is open (`inputEnable`) and whether the guide shows for a key aim (`keyAim`); null when
/// no run is being played.
nlohmann::json AimDumpSection();

}  // namespace qb
