/*
 * Asks before copying the profile to or from the cloud slot, starts the copy and acts on its
 * outcome. Ask shows a Yes/No notice and passes the reply to SaveAnswered or LoadAnswered; a yes
 * starts the cloud operation, whose outcome closes the window and, on success, restarts the game.
 * Replies and outcomes come back through callbacks, so these carry the window's object id and look
 * the window up again. The flag _asking blocks a second question from the moment one is asked; a
 * No, or a notice that was not shown, clears it.
 */
#include "menus/cloud/SaveLoadPopup.h"

#include <string>

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/cloud/CloudCopy.h"
#include "services/AnalyticsManager.h"
#include "ui/Buttons.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb {

namespace {

std::string CloudText(const char* key, const char* fallback) { return TextManager::Instance().TextOr(key, fallback); }

/// The game starts again from its first scene, which builds every screen from the new profile.
void RestartFromLogo() {
  MessageManager::Instance().Clear();
  GameSceneManager::Load(SceneIndex::LogoScene);
}

// Null when the object is gone or has no such component, so a late reply can test the result and
// drop it.
SaveLoadPopup* SaveLoadWindow(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o ? o->GetComponent<SaveLoadPopup>() : nullptr;
}

// Does nothing when the window has already gone, as when the player closed it while the cloud
// operation was still running.
void CloseSaveLoadWindow(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  if (!o) return;
  if (PopupManager* popups = PopupManager::Instance())
    popups->ClosePopup(o);
  else
    engine::GameObject::Destroy(o);
}

}  // namespace

// The name is stored before the label is looked up, so Account() returns it even when there is no
// label to show it.
void SaveLoadPopup::Set(std::string googleAccount) {
  _account = std::move(googleAccount);
  if (engine::GameObject* o = engine::Live(AccountText))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(_account);
}

void SaveLoadPopup::Close() { CloseSaveLoadWindow(gameObject().id()); }

void SaveLoadPopup::OnClickClose() {
  SoundManager::Play();
  Close();
}

void SaveLoadPopup::OnClickSave() { Ask("OptionGoogleSave", "Save your progress to the cloud?", &SaveAnswered); }

void SaveLoadPopup::OnClickLoad() { Ask("OptionGoogleLoad", "Load your progress from the cloud?", &LoadAnswered); }

// The click sounds even when the press is then ignored, because a question is already open or
// there is no popup manager.
void SaveLoadPopup::Ask(const char* key, const char* fallback, void (*answered)(engine::ObjectId, bool)) {
  SoundManager::Play();
  PopupManager* popups = PopupManager::Instance();
  if (_asking || !popups) return;
  // Set before the notice opens, so that a No clears a flag that is already up; setting it
  // afterwards could block both buttons for good.
  _asking = true;
  const engine::ObjectId self = gameObject().id();
  // The callback holds the id and a plain function pointer, not `this`. If the notice is not
  // shown, no reply will come to clear the flag, so it is cleared here.
  if (!popups->ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, CloudText(key, fallback),
                               [self, answered](bool yes) { answered(self, yes); }))
    _asking = false;
}

void SaveLoadPopup::SaveAnswered(engine::ObjectId self, bool yes) {
  if (!yes) {
    // After a No the window stays open, and both buttons can ask again.
    if (SaveLoadPopup* window = SaveLoadWindow(self)) window->_asking = false;
    return;
  }
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::Save, AnalyticsManager::LabelName::Google);
  // _asking stays set after a yes, so neither button can start a second operation while this one
  // runs. The save does not depend on the window: if that is gone, the outcome is still handled.
  cloud::SaveProfile([self](cloud::SaveOutcome outcome) {
    CloseSaveLoadWindow(self);
    switch (outcome) {
      case cloud::SaveOutcome::Saved:
        RestartFromLogo();
        break;
      // The window closes without a notice: nothing was written and the profile is as it was.
      case cloud::SaveOutcome::NotSaved:
        break;
      // Both outcomes leave the local profile in place, so they share one message and the game
      // goes on without a restart.
      case cloud::SaveOutcome::NotVerified:
      case cloud::SaveOutcome::NotSetAside:
        if (PopupManager* popups = PopupManager::Instance())
          popups->ShowNoticePopup(
              NoticePopup::ButtonType::OK,
              CloudText("CloudSaveKept", "The cloud save could not be confirmed, so this device keeps its progress."));
        break;
    }
  });
}

void SaveLoadPopup::LoadAnswered(engine::ObjectId self, bool yes) {
  if (!yes) {
    if (SaveLoadPopup* window = SaveLoadWindow(self)) window->_asking = false;
    return;
  }
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::Load, AnalyticsManager::LabelName::Google);
  cloud::LoadProfile([self](cloud::LoadOutcome outcome) {
    CloseSaveLoadWindow(self);
    // NotLoaded left the profile unchanged, so the screens still match it and no restart is
    // needed.
    if (outcome == cloud::LoadOutcome::Loaded) RestartFromLogo();
  });
}

// ---- template --------------------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kSaveLoadWindowSize{860, 1000};

}  // namespace

engine::GameObject* BuildSaveLoadPopup(engine::GameObject* parent) {
  // Positions count down from the window's upper edge, here 500. The load button's centre is at
  // 500 - 840 = -340 and its lower edge at -415, inside the window's edge at -500.
  const float top = kSaveLoadWindowSize.y / 2;
  auto* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::SaveLoadPopup)), parent);
  ui::Blocker("Dim", root, ui::kDim);
  // The component sits on the root, so closing its object takes the dim and the window with it.
  // The button callbacks may hold this pointer because the buttons are children of the same root.
  auto* popup = root->AddComponent<SaveLoadPopup>();
  engine::GameObject* window = ui::Window(root, kSaveLoadWindowSize, 560);
  if (auto* title = window->FindChild("Header/Title")->GetComponent<engine::Label>())
    title->SetText(CloudText("SaveLoadTitle", "Cloud Save"));

  ui::RoundButton("CloseButton", window, ui::Face::Red, ui::art::Icon("Close"),
                  {{kSaveLoadWindowSize.x / 2 - 40, top - 50}, {120, 120}}, [popup] { popup->OnClickClose(); });

  engine::GameObject* well = &ui::Well("CloudWell", window, {{0, top - 250}, {320, 220}})->gameObject();
  ui::Image("Icon", well, ui::art::Icon("Cloud"), {{0, 0}, {170, 170}});

  ui::Text("AccountCaption", window, CloudText("SaveLoadAccount", "Account"), {{0, top - 420}, {700, 60}},
           {.size = 40, .color = ui::kCaption, .wrap = false, .fitMin = 24});
  popup->AccountText = ui::Text("Account", window, "", {{0, top - 490}, {740, 90}},
                                {.size = 60, .color = ui::kGold, .bold = true, .wrap = false, .fitMin = 30})
                           ->gameObject()
                           .id();

  const engine::Vec2 buttonSize{680, 150};
  ui::IconButton("SaveButton", window, ui::Face::Green, {{0, top - 660}, buttonSize}, ui::art::Icon("ArrowUp"),
                 CloudText("SaveLoadSave", "Save to the cloud"), 52, [popup] { popup->OnClickSave(); });
  engine::Button* load =
      ui::IconButton("LoadButton", window, ui::Face::Blue, {{0, top - 840}, buttonSize}, ui::art::Icon("ArrowUp"),
                     CloudText("SaveLoadLoad", "Load from the cloud"), 52, [popup] { popup->OnClickLoad(); });
  // The same arrow, pointing down: the copy comes to this device.
  if (engine::GameObject* arrow = load->gameObject().FindChild("Icon")) arrow->transform().SetLocalRotation(180);
  return root;
}

void RegisterSaveLoadTemplate() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string path = PopupManager::TemplatePath(PopupManager::Popup::SaveLoadPopup);
  if (!prefabs.Has(path)) prefabs.Register(path, BuildSaveLoadPopup);
}

// Registering on each call is harmless, since a path already taken is left alone. The name is set
// after ShowPopup because the label exists only once the template is built.
SaveLoadPopup* OpenSaveLoadPopup(const std::string& account) {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return nullptr;
  RegisterSaveLoadTemplate();
  engine::GameObject* o = popups->ShowPopup(PopupManager::Popup::SaveLoadPopup);
  SaveLoadPopup* popup = o ? o->GetComponent<SaveLoadPopup>() : nullptr;
  if (popup) popup->Set(account);
  return popup;
}

}  // namespace qb
