#pragma once
// The cloud save and load window (popup kind SaveLoadPopup), opened from the options screen once the
// player is signed in: the account's name, a save and a load button, each asking first in a notice, and a
// close button. A save that the cloud does not confirm keeps this device's profile and says so; a failed
// or refused operation closes the window and changes nothing; a completed one restarts the game from its
// first scene with the new profile (CloudCopy.h).
//
// Parts (object paths under the popup):
//   Window/Header/Title, Window/CloseButton, Window/CloudWell/Icon, Window/AccountCaption, Window/Account
//   Window/SaveButton, Window/LoadButton (each an "Icon" and a "Label")
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class SaveLoadPopup : public engine::Component {
 public:
  /// The label that shows the account's name (set by the template).
  engine::ObjectId AccountText;

  /// Shows the signed-in account's name.
  void Set(std::string googleAccount);
  const std::string& Account() const { return _account; }

  void OnClickSave();
  void OnClickLoad();
  void OnClickClose();

 private:
  void Close();
  /// The Yes/No question before a save or a load; `answered` gets the window and the answer.
  void Ask(const char* key, const char* fallback, void (*answered)(engine::ObjectId, bool));
  static void SaveAnswered(engine::ObjectId self, bool yes);
  static void LoadAnswered(engine::ObjectId self, bool yes);

  std::string _account;
  bool _asking = false;  // a notice or a cloud operation of this window is under way
};

engine::GameObject* BuildSaveLoadPopup(engine::GameObject* parent);
/// Registers "Prefabs/Popups/SaveLoadPopup" in the current engine while its path is free.
void RegisterSaveLoadTemplate();

/// Opens the window over the current screen showing `account` (what the options screen's save and load
/// button does once signed in); nullptr when it cannot be shown.
SaveLoadPopup* OpenSaveLoadPopup(const std::string& account);

}  // namespace qb
