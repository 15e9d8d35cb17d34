/*
 * Redeems a typed coupon code and shows the answer. OnClickOK, reached from the OK button or from
 * the field's submit, passes the text to CouponBook, puts up a notice and sets _answering. Update
 * then waits until no notice is open and either closes the window or gives the field its focus
 * back, as _answerGranted says. Once _closed is set, the handlers and Update do nothing more.
 */
#include "menus/coupon/CouponInputPopup.h"

#include <string>

#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "ui/Buttons.h"
#include "ui/NoticeWindow.h"
#include "ui/Palette.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb {

namespace {
/// Settings key the shop reads to play its diamond effect after a coupon paid diamonds.
constexpr std::string_view COUPON_USED_KEY = "CouponUsed";
/// Longest text the field takes: a code with a separator between every two characters.
constexpr std::size_t kFieldMaxLength = 240;
}  // namespace

// Refused leaves the switch for the shared return, which would also catch a value that has no case
// of its own.
TextID CouponInputPopup::AnswerText(CouponBook::Outcome outcome) {
  switch (outcome) {
    case CouponBook::Outcome::Granted:
      return TextID::CouponValid;
    case CouponBook::Outcome::AlreadyUsed:
      return TextID::CouponAlreadyUsed;
    case CouponBook::Outcome::Refused:
      break;
  }
  return TextID::CouponUseError;
}

void CouponInputPopup::Start() {
  // Focus at the start lets the player type without pressing the field first.
  if (engine::TextField* field = Field.get()) field->Focus();
}

void CouponInputPopup::OnClickOK() {
  // Stops a second redeem while an answer is showing, whether it comes from the button or from the
  // field.
  if (_closed || _answering) return;
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  engine::TextField* field = Field.get();
  // Without a field the code is an empty string, which still goes through Redeem and gets an
  // answer like any other text.
  const std::string code = field ? field->text() : std::string();
  const CouponBook::Result result = CouponBook::Instance().Redeem(code, engine::DateTime::Now());
  if (result.outcome == CouponBook::Outcome::Granted)
    engine::log::Info("Coupon accepted: {}", result.why);
  else
    engine::log::Warn("Coupon not accepted: {}", result.why);

  const bool granted = result.outcome == CouponBook::Outcome::Granted;
  // Other kinds of grant skip both steps. The setting waits for the shop to read it later, while
  // the message goes out at once.
  if (granted && result.grant.kind == coupon::GrantKind::Diamonds) {
    engine::Settings().SetInt(COUPON_USED_KEY, 1);
    MessageManager::Instance().Send<MessageID::User_Update_Diamond>(this);
  }
  if (field) field->Blur();  // enter must not redeem again while the answer is up
  // Set even when there is no popup manager to show the notice: Update then finds none open and
  // finishes on its next call.
  _answering = true;
  // Kept in a member because the result is gone by the time Update needs it.
  _answerGranted = granted;
  if (PopupManager* popups = PopupManager::Instance())
    popups->ShowNoticePopup(NoticePopup::ButtonType::OK, TextManager::Instance().GetText(AnswerText(result.outcome)));
}

void CouponInputPopup::Update() {
  // The answer is gone (its OK, or the back key): close after a grant, else let the code be corrected.
  if (!_answering || _closed) return;
  // The test is by popup kind, so any open notice holds the window here, not just the one this
  // window asked for.
  if (PopupManager* popups = PopupManager::Instance();
      popups && popups->IsOpenedPopup(PopupManager::Popup::NoticePopup))
    return;
  // Lowered before the field gets its focus back, so that the next OK or enter is accepted.
  _answering = false;
  if (_answerGranted) {
    Close();
  } else if (engine::TextField* f = Field.get()) {
    f->Focus();
  }
}

// Tests only _closed, so unlike OK it also works while an answer is pending.
void CouponInputPopup::OnClickCancel() {
  if (_closed) return;
  if (auto* sound = SoundManager::Instance()) sound->PlayFX(SoundManager::FX::FX_ButtonClick);
  Close();
}

void CouponInputPopup::Close() {
  if (_closed) return;
  // Set before the message goes out, so a listener that leads back here returns at once and the
  // message is sent a single time.
  _closed = true;
  MessageManager::Instance().Send<MessageID::Popup_Close>(this, PopupManager::Popup::CouponInputPopup);
  PopupManager::Close(&gameObject());
}

// ---- template --------------------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::Face;

constexpr Vec2 kCouponWindowSize{900, 820};

}  // namespace

GameObject* BuildCouponInputPopup(GameObject* parent) {
  auto& texts = TextManager::Instance();
  auto* root = ui::Fill(std::string(PopupManager::Name(PopupManager::Popup::CouponInputPopup)), parent);
  ui::Blocker("Dim", root, ui::kDim);
  auto* popup = root->AddComponent<CouponInputPopup>();
  GameObject* window = ui::Window(root, kCouponWindowSize, 520);
  if (auto* title = window->FindChild("Header/Title")->GetComponent<engine::Label>())
    title->SetText(texts.TextOr("CouponTitle", "Coupon"));

  ui::Text("Hint", window, texts.TextOr("CouponHint", "Enter your coupon code"), {{0, 235}, {780, 100}},
           {.size = 46, .color = ui::kTextSoft, .fitMin = 26});

  // The field: a lit well that takes the press, the code in it, and the caret after the code.
  engine::Picture* well = ui::Well("Field", window, {{0, 25}, {800, 230}});
  well->raycastTarget = true;
  auto* press = well->gameObject().AddComponent<engine::Button>();
  // The well keeps its look when pressed; the caret and the focus show that the field is in use.
  press->transition = engine::Button::Transition::None;
  auto* field = well->gameObject().AddComponent<engine::TextField>();
  engine::Label* text = ui::Text("Text", &well->gameObject(), "", {{0, 0}, {760, 210}},
                                 {.size = 42, .color = ui::kWhite, .bold = true, .wrap = true, .fitMin = 24});
  field->label.Set(text);
  field->maxLength = kFieldMaxLength;
  field->placeholder = "XXXXXXXXX-XXXXXXXXX-...";
  field->textColor = ui::kWhite;
  field->placeholderColor = ui::kTextDim;
  engine::Picture* caret = ui::Image("Caret", &text->gameObject(), "", {{0, 0}, {5, 44}}, false);
  caret->SetColor(ui::kGold);
  // A press that lands on the caret goes through to the field's well.
  caret->raycastTarget = false;
  field->caret = caret->gameObject().id();
  // Must be set while building: Start, Update and OnClickOK reach the field through this
  // reference.
  popup->Field.Set(field);
  field->onSubmit.AddListener([popup] { popup->OnClickOK(); });

  // Counts up from the window's lower edge: -410 + 130 = -280. The buttons are 150 high and so
  // reach from -355 to -205, below the field, which ends at -90.
  const float y = -kCouponWindowSize.y / 2 + 130;
  ui::LabelButton(
      "CancelButton", window, Face::Red, {{-200, y}, {340, 150}}, texts.TextOr("PopupCancel", "Cancel"), 58,
      [popup] { popup->OnClickCancel(); }, "Text");
  ui::LabelButton(
      "OKButton", window, Face::Blue, {{200, y}, {340, 150}}, texts.TextOr("PopupOK", "OK"), 58,
      [popup] { popup->OnClickOK(); }, "Text");
  return root;
}

void RegisterCouponTemplate() {
  ui::RegisterUiTemplates();  // the notice it answers in
  auto& prefabs = engine::Engine::Get().prefabs();
  const std::string path = PopupManager::TemplatePath(PopupManager::Popup::CouponInputPopup);
  // A template already registered under this path is kept, so the function can run before each
  // opening.
  if (!prefabs.Has(path)) prefabs.Register(path, BuildCouponInputPopup);
}

GameObject* OpenCouponInputPopup() {
  RegisterCouponTemplate();
  PopupManager* popups = PopupManager::Instance();
  return popups ? popups->ShowPopup(PopupManager::Popup::CouponInputPopup) : nullptr;
}

}  // namespace qb
