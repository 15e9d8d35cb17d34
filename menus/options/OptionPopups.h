#pragma once
// The small windows of the options screen, each a popup template (PopupManager):
//   "Prefabs/Popups/CreditPopup"       CreditPopup/Window/{Header/Title, CloseButton, Credits (a scrolling list)}
//   "Prefabs/Popups/WebviewSubPopup"   WebviewSubPopup/Window/{Header/Title, CloseButton, Links/<page>}
// A page's button is a UrlButton: its press is reported to analytics and opens the page's address (a
// build setting, ServiceSettings.h) in the browser.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace qb {

class CreditPopup : public engine::Component {
 public:
  void OnClickClose();
};

/// On this platform the pages open in the browser; the window lists them.
class WebviewSubPopup : public engine::Component {
 public:
  void OnClickClose();
};

class UrlButton : public engine::Component {
 public:
  std::string Url;
  std::string Name;
  /// Replaces the button's click handlers by the report and the opening of Url.
  void Awake() override;
  void OnClick();
};

engine::GameObject* BuildCreditPopup(engine::GameObject* parent);
engine::GameObject* BuildWebviewSubPopup(engine::GameObject* parent);
/// Registers both templates unless their paths are taken.
void RegisterOptionTemplates();

}  // namespace qb
