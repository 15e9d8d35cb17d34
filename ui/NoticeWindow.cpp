/*
 * Builds the notice popup in code and registers the builder under the path PopupManager gives for
 * it. The NoticePopup component on the root receives the ids of the text and the three buttons,
 * and its handlers answer the clicks. The text starts empty here. ShowServiceUnavailable goes
 * through the popup manager and does not call the builder itself.
 */
#include "ui/NoticeWindow.h"

#include <string>

#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "ui/Buttons.h"
#include "ui/Palette.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb::ui {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kWindowSize{880, 640};
constexpr Vec2 kButtonSize{330, 140};
constexpr float kBadgeSize = 150;

}  // namespace

GameObject* BuildNoticeWindow(GameObject* parent) {
  auto* root = Fill(std::string(PopupManager::Name(PopupManager::Popup::NoticePopup)), parent);
  Blocker("Dim", root, kDim);
  auto* notice = root->AddComponent<NoticePopup>();
  GameObject* window = &Panel("Window", root, {{0, 0}, kWindowSize})->gameObject();

  // A round badge on the top edge, as the quit question has: the window reads as a question.
  engine::Button* badge = RoundButton("Badge", window, Face::Blue, art::Icon("Info"),
                                      {{0, kWindowSize.y * 0.5f}, {kBadgeSize, kBadgeSize}});
  // The badge is decoration: it uses RoundButton for its face and glyph, takes no presses, and has
  // no transition that would tint it as disabled.
  badge->SetInteractable(false);
  badge->transition = engine::Button::Transition::None;

  engine::Label* text =
      Text("Text", window, "", {{0, 60}, {780, 300}}, {.size = 48, .color = kText, .bold = true, .fitMin = 28});
  text->SetLineSpacing(1.1f);
  notice->Text = text->gameObject().id();

  auto& texts = TextManager::Instance();
  // -320 + 130 = -190, so the buttons span -260 to -120 and stay clear of the text box, whose
  // lower edge is at -90.
  const float y = -kWindowSize.y * 0.5f + 130;
  auto button = [&](const char* name, Face face, const char* icon, float x, const char* key, const char* fallback,
                    void (NoticePopup::*handler)()) {
    // The click handler copies `notice` and `handler` because it outlives this function, whose
    // locals the outer lambda holds by reference. The component sits on the root above the
    // buttons.
    engine::Button* b = IconButton(name, window, face, {{x, y}, kButtonSize}, art::Icon(icon),
                                   texts.TextOr(key, fallback), 54, [notice, handler] { (notice->*handler)(); });
    return b->gameObject().id();
  };
  notice->Yes = button("Yes", Face::Green, "Check", -190, "PopupYes", "Yes", &NoticePopup::OnClickYes);
  notice->No = button("No", Face::Red, "Close", 190, "PopupNo", "No", &NoticePopup::OnClickNo);
  // Yes and No stand 190 to either side, with 50 between them. OK takes the middle and would cover
  // part of both if all three were shown.
  notice->OK = button("OK", Face::Blue, "Check", 0, "PopupOK", "OK", &NoticePopup::OnClickOK);
  return root;
}

void RegisterUiTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string notice = PopupManager::TemplatePath(PopupManager::Popup::NoticePopup);
  // A template already registered at this path is kept, so a second call changes nothing.
  if (!prefabs.Has(notice)) prefabs.Register(notice, BuildNoticeWindow);
}

void ShowServiceUnavailable() {
  // Without a popup manager no notice is shown.
  if (PopupManager* pm = PopupManager::Instance())
    pm->ShowNoticePopup(NoticePopup::ButtonType::OK,
                        TextManager::Instance().TextOr("ServiceUnavailable",
                                                       "This service is not available\nin this version of the game."));
}

}  // namespace qb::ui
