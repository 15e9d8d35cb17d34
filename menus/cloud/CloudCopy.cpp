/*
 * Moves the player's profile to and from the cloud slot through callbacks, reporting one outcome
 * per request. A save writes the text, reads the slot back, compares it, sets a local copy aside
 * and only then removes the profile from the device. A load checks the text before it replaces the
 * profile in memory. On failure before those last steps, the local profile stays as it was.
 */
#include "menus/cloud/CloudCopy.h"

#include <memory>
#include <string>

#include "engine/platform/Logging.h"
#include "profile/UserManager.h"
#include "services/GoogleManager.h"

namespace qb::cloud {

namespace {

/// After a save: whether the slot gives back what was written, in a form a load takes.
void CheckSavedSlot(std::shared_ptr<const std::string> written, std::function<void(SaveOutcome)> done) {
  GoogleManager::Instance()->LoadData([written, done](bool succeed, const std::string& data) {
    std::string why;
    if (!succeed) {
      why = "the slot could not be read back";
    } else if (data != *written) {
      // The comparison is exact, so a slot that holds another valid profile is refused as well.
      why = "the slot holds something else than what was written";
    } else if (!UserManager::ReadCloudText(data, &why)) {
      why = "the slot's text is not a profile: " + why;
    }
    // An empty reason is what marks success, so each failed check above has to set one.
    if (!why.empty()) {
      engine::log::Error("Cloud save not confirmed ({}); the profile on this device is kept", why);
      done(SaveOutcome::NotVerified);
      return;
    }
    UserManager& user = UserManager::Instance();
    // The copy must come before RemoveData; if it fails, the profile stays although the cloud
    // already holds it.
    if (!user.KeepBackup()) {
      engine::log::Error("Cloud save confirmed, but the profile could not be copied aside; it is kept");
      done(SaveOutcome::NotSetAside);
      return;
    }
    user.RemoveData();
    engine::log::Info("Profile saved to the cloud; this device starts over");
    done(SaveOutcome::Saved);
  });
}

}  // namespace

void SaveProfile(std::function<void(SaveOutcome)> done) {
  auto text = UserManager::Instance().GetSaveData();
  GoogleManager* account = GoogleManager::Instance();
  if (!text || !account) {
    engine::log::Error("Cloud save not started: {}", text ? "no account service" : "no cloud text");
    done(SaveOutcome::NotSaved);
    return;
  }
  // Copied before the text is moved into SaveData, and shared so that it lives until the later
  // read-back compares against it.
  auto written = std::make_shared<const std::string>(*text);
  account->SaveData(
      [written, done](bool succeed) {
        if (!succeed) {
          engine::log::Warn("Cloud save failed; nothing changed");
          done(SaveOutcome::NotSaved);
          return;
        }
        // A successful write isn't reported yet; the check takes over the callback and decides the
        // outcome.
        CheckSavedSlot(written, done);
      },
      std::move(*text));
}

void LoadProfile(std::function<void(LoadOutcome)> done) {
  GoogleManager* account = GoogleManager::Instance();
  if (!account) {
    done(LoadOutcome::NotLoaded);
    return;
  }
  account->LoadData([done](bool succeed, const std::string& data) {
    // An empty slot is treated like a failed read, so it never replaces the local profile.
    if (!succeed || data.empty()) {
      engine::log::Warn("Cloud load: nothing to load");
      done(LoadOutcome::NotLoaded);
      return;
    }
    UserManager& user = UserManager::Instance();
    std::string why;
    // Checked before OverwriteData, so a text that can't be read leaves the current profile
    // untouched.
    if (!UserManager::ReadCloudText(data, &why)) {
      engine::log::Error("Cloud profile not taken: {}", why);
      done(LoadOutcome::NotLoaded);
      return;
    }
    // The profile in memory is the cloud's now; the copies set aside go once it is on disk too.
    if (user.OverwriteData(data)) user.RemoveBackup();
    done(LoadOutcome::Loaded);
  });
}

}  // namespace qb::cloud
