/*
 * Takes a picture of the screen while its own window is still hidden, then offers to share it.
 * Start runs TakePicture, which fills _picture before it shows the UI object. A click on Yes hands
 * that picture to SNSManager, and the answer comes back on a later frame as a notice. After a
 * successful share that names a place, the attachment is copied beside the picture. The template
 * builder further down creates the window and puts the ids of its parts into the component.
 */
#include "services/ScreenShotSharePopup.h"

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "services/SNSManager.h"
#include "services/ServiceBackends.h"

namespace qb {

namespace {

// One source for the whole process, so it outlives each window. Being a local static, it is
// created on first use and starts empty.
ScreenShotSharePopup::AttachmentSource& Attachment() {
  static ScreenShotSharePopup::AttachmentSource source;
  return source;
}

/// Where the picture went when the service says (the desktop's pictures folder), else the service's words.
/// A replay kept beside it is named too.
std::string SharedText() {
  // Without a place there is nowhere to put the attachment, so the fixed text is returned and
  // nothing is copied.
  const std::string place = Backends().share->LastSharedPlace();
  if (place.empty()) return ScreenShotSharePopup::SHARED_TEXT;
  std::string text = TextManager::Instance().TextOr("ShareSavedTo", "The screenshot was saved to\n{0}");
  // Replaces only the first {0}; a translation without it is shown as it stands.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, place);
  // This condition does the copying, so calling SharedText again would write the replay again.
  if (ScreenShotSharePopup::KeepAttachment(place))
    text += "\n" + TextManager::Instance().TextOr("ShareReplaySaved", "The run's replay is beside it.");
  return text;
}

void ClickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_PlayUI_ButtonClick);
}

}  // namespace

// An empty function switches attachments off, because KeepAttachment tests the source before
// calling it.
void ScreenShotSharePopup::SetAttachmentSource(AttachmentSource source) { Attachment() = std::move(source); }

std::optional<std::filesystem::path> ScreenShotSharePopup::KeepAttachment(const std::filesystem::path& picture) {
  const auto& source = Attachment();
  const auto from = source ? source() : std::nullopt;
  if (!from || !engine::Files::Exists(*from)) return std::nullopt;
  const auto bytes = engine::Files::ReadSaved(*from);
  if (!bytes) return std::nullopt;
  std::filesystem::path to = picture;
  // Only the last extension is exchanged: "shot.1.png" gives "shot.1.replay.json".
  to.replace_extension(".replay.json");
  std::string error;
  if (!engine::Files::WriteAtomicCopy(to, *bytes, &error)) {
    engine::log::Warn("The replay could not be kept beside the screenshot as {}: {}", to.string(), error);
    return std::nullopt;
  }
  engine::log::Info("Replay kept beside the screenshot as {}", to.string());
  return to;
}

void ScreenShotSharePopup::Awake() {
  if (engine::GameObject* ui = engine::Live(UI)) ui->SetActive(false);
}

void ScreenShotSharePopup::Start() { StartSequence(TakePicture()); }

engine::Sequence ScreenShotSharePopup::TakePicture() {
  // The frame on the screen is the last one drawn, with the window's own part still hidden.
  co_await engine::NextFrame();
  _picture = SNSManager::CaptureScreen();
  // Set even when the capture came back empty, as it does without a renderer, so it tells that the
  // attempt was made, not that there is a picture.
  _taken = true;
  co_await engine::NextFrame();
  if (engine::GameObject* ui = engine::Live(UI)) ui->SetActive(true);
}

void ScreenShotSharePopup::Close() {
  PopupManager::Close(&gameObject());
}

// The loading overlay goes up before the request and comes down on both ways out: at once without
// an SNSManager, otherwise in the answer.
void ScreenShotSharePopup::OnClickYes() {
  ClickSound();
  PopupManager* popups = PopupManager::Instance();
  if (popups) popups->ShowLoading();
  SNSManager* sns = SNSManager::Instance();
  if (!sns) {
    if (popups) popups->HideLoading();
    return;
  }
  // The answer arrives on a later frame, when this window may be gone, so the callbacks keep its
  // id instead of `this` and look the object up again.
  const engine::ObjectId self = gameObject().id();
  sns->ShareScreenshot_Facebook(_picture, [self](bool succeed) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->HideLoading();
    if (succeed) {
      // The window closes only once this notice has been answered, whichever button value it
      // reports.
      popups->ShowNoticePopup(NoticePopup::ButtonType::OK, SharedText(), [self](bool) {
        engine::GameObject* window = engine::Live(self);
        if (!window) return;
        if (auto* share = window->GetComponent<ScreenShotSharePopup>()) share->Close();
      });
    } else {
      // No callback here: after a failure the window stays open with its picture, so Yes can be
      // pressed again.
      popups->ShowNoticePopup(NoticePopup::ButtonType::OK, FAILED_TEXT);
    }
  });
}

void ScreenShotSharePopup::OnClickNo() {
  ClickSound();
  Close();
}

// ---- template --------------------------------------------------------------------------------------

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color) {
  auto* go = GameObject::Create(name, parent);
  engine::RectTransform::Of(*go).Place({0.5f, 0.5f}, pos, size);
  go->AddComponent<engine::Picture>()->SetColor(color);
  return go;
}

// A text that exists but is empty counts as missing, so a button is not left blank by an empty
// translation.
std::string ButtonText(const char* key, const char* fallback) {
  std::string text;
  if (TextManager::Instance().TryGetText(key, text) && !text.empty()) return text;
  return fallback;
}

GameObject* BuildScreenShotShare(GameObject* parent) {
  auto* root = GameObject::Create(std::string(PopupManager::Name(PopupManager::Popup::ScreenShotSharePopup)), parent);
  engine::RectTransform::Of(*root).Stretch();
  auto* share = root->AddComponent<ScreenShotSharePopup>();

  auto* ui = GameObject::Create("UI", root);
  engine::RectTransform::Of(*ui).Stretch();
  auto* dim = ui->AddComponent<engine::Picture>();
  dim->SetColor({0, 0, 0, 0.6f});
  dim->raycastTarget = true;
  share->UI = ui->id();

  auto* window = Box("Window", ui, {0, 0}, {900, 1400}, {0.13f, 0.15f, 0.24f, 1});
  // 540 by 960 is a 9:16 portrait frame. SNSManager gets _picture, not what this box shows.
  share->ScreenShot = Box("ScreenShot", window, {0, 120}, {540, 960}, {0.05f, 0.05f, 0.08f, 1})->id();

  auto button = [&](const char* name, Vec2 pos, Color color, const char* key, const char* fallback,
                    void (ScreenShotSharePopup::*handler)()) {
    auto* go = Box(name, window, pos, {320, 130}, color);
    // The listener outlives this function, so it copies `share` and `handler`. The bare pointer
    // relies on the button living under the root that carries the component.
    go->AddComponent<engine::Button>()->onClick.AddListener([share, handler] { (share->*handler)(); });
    auto* text = GameObject::Create("Text", go);
    engine::RectTransform::Of(*text).Stretch(20, 10, 20, 10);
    auto* label = text->AddComponent<engine::Label>(ButtonText(key, fallback), 46);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor({0.96f, 0.96f, 0.98f, 1});
  };
  // The buttons sit 400 apart and are 320 wide, which leaves a gap of 80 between them.
  button("Yes", {-200, -560}, {0.29f, 0.70f, 0.45f, 1}, "PopupYes", "Yes", &ScreenShotSharePopup::OnClickYes);
  button("No", {200, -560}, {0.86f, 0.36f, 0.36f, 1}, "PopupNo", "No", &ScreenShotSharePopup::OnClickNo);
  return root;
}

}  // namespace

void RegisterServiceTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string path = PopupManager::TemplatePath(PopupManager::Popup::ScreenShotSharePopup);
  if (!prefabs.Has(path)) prefabs.Register(path, BuildScreenShotShare);
}

}  // namespace qb
