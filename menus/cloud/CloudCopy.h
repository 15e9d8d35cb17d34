#pragma once
// Moving the profile to and from the account's cloud slot (GoogleManager).
//
// A save writes the three profile files, stores their cloud text in the slot, then reads the slot back
// and checks that it holds exactly that text and that the text decrypts and reads as a profile (what a
// load will ask of it). Only then are the profile files copied aside (UserManager::KeepBackup) and this
// device started over as a new player (UserManager::RemoveData). Anything short of that leaves the local
// profile as it is. A load takes a readable cloud text over the profile and removes the copies set aside.
// Main thread; each callback runs once, from a later frame.
#include <functional>

namespace qb::cloud {

enum class SaveOutcome {
  Saved,        // the slot holds this profile; the device now has a new player's profile
  NotSaved,     // the slot was not written (or the service did not answer); nothing changed
  NotVerified,  // written, but the slot did not read back as this profile; the local profile is kept
  NotSetAside,  // the local profile could not be copied aside; it is kept
};
enum class LoadOutcome {
  Loaded,     // the profile is the cloud copy now
  NotLoaded,  // nothing to load, or the slot did not read as a profile; nothing changed
};

void SaveProfile(std::function<void(SaveOutcome)> done);
void LoadProfile(std::function<void(LoadOutcome)> done);

}  // namespace qb::cloud
