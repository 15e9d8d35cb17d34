/*
 * Opens popups as children of the object tagged MainCanvas and remembers them by object id, oldest
 * first, in one list that the duplicate check, closing and the back key all read. A popup can
 * vanish with its scene without passing through ClosePopup, so readers of the list test each id
 * with engine::Live before using it. The loading overlay is tracked apart from that list, and
 * while it is alive the back key does nothing. Update drives the back key.
 */
#include "core/PopupManager.h"

#include <algorithm>
#include <utility>

#include "core/Constants.h"
#include "core/CoreTemplates.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/SaveFailureNotice.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"

namespace qb {

namespace {
engine::GameObject* MainCanvas() { return engine::GameObject::FindWithTag(Tag::MainCanvas); }

// Popups sit at the canvas centre at their template's size, above everything else on it.
void PlaceOnTop(engine::GameObject* object, std::string name) {
  object->SetName(std::move(name));
  object->transform().SetLocalScale({1, 1, 1});
  object->transform().SetLocalPosition({0, 0, 0});
}
}  // namespace

// The value of the kind is the index into kPopupNames, so the enum and the array must keep the
// same order. ScreenShotSharePopup, 12, reads the last of the 13 names; 13 gives an empty view, as
// does a negative value, which the cast turns into a huge index.
std::string_view PopupManager::Name(Popup pop) {
  const auto i = static_cast<std::size_t>(pop);
  return i < kPopupNames.size() ? kPopupNames[i] : std::string_view{};
}

std::string PopupManager::TemplatePath(std::string_view name) {
  return std::string(PopupDirectory) + std::string(name);
}

void PopupManager::Init() { RegisterCoreTemplates(); }

engine::GameObject* PopupManager::ShowPopup(Popup pop) {
  // Sent before the canvas and template checks, so handlers hear of the popup even when nullptr is
  // returned.
  MessageManager::Instance().Send<MessageID::Popup_Open>(this, pop);
  return ShowNamedPopup(Name(pop));
}

engine::GameObject* PopupManager::ShowNamedPopup(std::string_view popupName) {
  const std::string name(popupName);
  engine::GameObject* canvas = MainCanvas();
  if (!canvas) {
    engine::log::Warn("PopupManager: no object tagged MainCanvas, popup {} not shown", name);
    return nullptr;
  }
  const std::string path = TemplatePath(name);
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) {
    engine::log::Warn("PopupManager: no template {}, popup not shown", path);
    return nullptr;
  }
  engine::GameObject* popup = prefabs.Instantiate(path, canvas);
  if (!popup) return nullptr;
  PlaceOnTop(popup, name);
  // The id is stored rather than the pointer, because the object may be destroyed while its entry
  // stays in the list.
  _spawnPopupList.push_back({popup->id(), name});
  return popup;
}

NoticePopup* PopupManager::ShowNoticePopup(NoticePopup::ButtonType buttonType, std::string text,
                                           NoticePopup::ButtonCallback callback) {
  engine::GameObject* popup = ShowPopup(Popup::NoticePopup);
  if (!popup) return nullptr;
  auto* notice = popup->GetComponent<NoticePopup>();
  if (!notice) {
    engine::log::Error("PopupManager: template {} has no NoticePopup component", TemplatePath(Popup::NoticePopup));
    return nullptr;
  }
  notice->Set(buttonType, std::move(text), std::move(callback));
  return notice;
}

// Matches by name, so a popup opened through ShowNamedPopup under the same name counts too. The
// Live test keeps a leftover entry from reporting a popup that is gone.
bool PopupManager::IsOpenedPopup(Popup pop) const {
  const std::string_view name = Name(pop);
  return std::any_of(_spawnPopupList.begin(), _spawnPopupList.end(),
                     [&](const Entry& e) { return e.name == name && engine::Live(e.object); });
}

void PopupManager::Close(engine::GameObject* popupObj) {
  if (PopupManager* popups = Instance())
    popups->ClosePopup(popupObj);
  else
    engine::GameObject::Destroy(popupObj);
}

void PopupManager::ClosePopup(engine::GameObject* popupObj) {
  if (!popupObj) return;
  const engine::ObjectId id = popupObj->id();
  // Erased by id, not popped from the back: a notice's callback may open another popup before the
  // notice closes, and that newer entry must stay.
  std::erase_if(_spawnPopupList, [&](const Entry& e) { return e.object == id; });
  engine::GameObject::Destroy(popupObj);
}

void PopupManager::ShowLoading(bool empty) {
  // One overlay at a time: a second call keeps the first, even if it asks for the other kind.
  if (IsLoadingShown()) return;
  engine::GameObject* canvas = MainCanvas();
  if (!canvas) {
    engine::log::Warn("PopupManager: no object tagged MainCanvas, loading overlay not shown");
    return;
  }
  const std::string_view name = empty ? EmptyLoadingName : LoadingName;
  const std::string path = TemplatePath(name);
  auto& prefabs = engine::Engine::Get().prefabs();
  if (!prefabs.Has(path)) {
    engine::log::Warn("PopupManager: no template {}, loading overlay not shown", path);
    return;
  }
  engine::GameObject* overlay = prefabs.Instantiate(path, canvas);
  if (!overlay) return;
  PlaceOnTop(overlay, std::string(name));
  _loading = overlay->id();
}

void PopupManager::HideLoading() {
  if (engine::GameObject* overlay = engine::Live(_loading)) engine::GameObject::Destroy(overlay);
  _loading = {};
}

// An overlay destroyed with its scene counts as not shown, so ShowLoading can make a new one
// without a HideLoading in between.
bool PopupManager::IsLoadingShown() const { return engine::Live(_loading) != nullptr; }

void PopupManager::ShowWebView(ClosedWebview closedWebview) {
  engine::log::Debug("PopupManager: ShowWebView - no web page frame on this platform");
  _closedWebview = std::move(closedWebview);
}

std::vector<engine::GameObject*> PopupManager::OpenPopups() const {
  std::vector<engine::GameObject*> out;
  for (const Entry& e : _spawnPopupList)
    if (auto* o = engine::Live(e.object)) out.push_back(o);
  return out;
}

void PopupManager::OnBackKey() {
  if (IsLoadingShown()) return;
  if (!_spawnPopupList.empty()) {
    // A copy, since ClosePopup erases this very entry from the list.
    const Entry last = _spawnPopupList.back();
    if (engine::GameObject* popup = engine::Live(last.object)) {
      ClosePopup(popup);
    } else {
      _spawnPopupList.pop_back();  // its popup went with its scene
    }
    // Dropping a dead entry uses up the key press too: with two dead entries, the third press is
    // the first to reach the rules below.
    return;
  }
  // Tested before the scene names, so a live owner's action replaces the scene's own rule,
  // GameScene included.
  if (_backAction && engine::Live(_backOwner)) {
    const auto action = _backAction;  // it may load a scene, or replace itself
    action();
    return;
  }
  GameSceneManager* scenes = GameSceneManager::Instance();
  const std::string scene = scenes ? scenes->GetCurrentRootScene() : std::string{};
  if (scene == SceneIndex::GameScene) {
    ShowPopup(Popup::Pause);
  } else if (scene == SceneIndex::BossStageScene || scene == SceneIndex::OptionScene) {
    MessageManager::Instance().Clear();
    if (scenes) scenes->LoadScene(SceneIndex::MainScene);
  } else {
    ShowPopup(Popup::GameEnd);
  }
}

void PopupManager::SetBackAction(engine::ObjectId owner, std::function<void()> action) {
  _backOwner = owner;
  _backAction = std::move(action);
}

void PopupManager::Update() {
  // Runs before the pending save notice is handled, so this press acts only on popups that were
  // already open.
  if (engine::Input::Global().GetKeyDown(engine::Key::Back)) OnBackKey();
  SaveFailureNotice::ShowIfPending();
}

}  // namespace qb
