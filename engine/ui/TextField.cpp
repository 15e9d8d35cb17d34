/*
 * Keeps a field's text as filtered UTF-8 and passes the frame's text events to the one field that
 * holds the focus. Typed, pasted and assigned text goes through Append, which filters and counts
 * it; Refresh then puts the result in the label, and onChanged follows. The focus is a single
 * reference shared by all fields, and changes to it go together with the request for text input.
 * LateUpdate places the caret from the label's layout, after Update has applied the text.
 */
#include "engine/ui/TextField.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

ComponentRef<TextField>& TextFieldFocus() {
  static ComponentRef<TextField> focused;
  return focused;
}

// U+FFFD is what NextCodePoint returns for malformed bytes, so refusing it drops them, and a
// genuine U+FFFD with them.
bool IsPrintableCodePoint(char32_t cp) {
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != 0xFFFD && !(cp >= 0xD800 && cp < 0xE000) &&
         cp <= 0x10FFFF;
}

// Each branch puts the high bits first: U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

void TextField::Awake() {
  UiBehaviour::Awake();
  if (auto* button = gameObject().GetComponent<Button>()) {
    // The listener checks a ComponentRef instead of keeping a bare pointer, as the button may
    // still be clicked once the field is gone.
    ComponentRef<TextField> self(this);
    button->onClick.AddListener([self] {
      if (TextField* f = self.get()) f->Focus();
    });
  }
  Refresh();
}

void TextField::Start() { Refresh(); }  // the parts are set after Awake

void TextField::Append(std::string_view utf8) {
  std::size_t i = 0;
  // length_ counts code points while text_.size() counts bytes, so only length_ may be compared
  // with maxLength.
  while (i < utf8.size() && length_ < maxLength) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (!IsPrintableCodePoint(cp)) continue;
    AppendUtf8(text_, cp);
    ++length_;
  }
}

void TextField::SetText(std::string_view text) {
  text_.clear();
  length_ = 0;
  Append(text);
  Refresh();
  onChanged.Invoke();
}

void TextField::Apply(const TextInputEvent& e) {
  switch (e.kind) {
    case TextInputEvent::Kind::Text: {
      const std::size_t before = text_.size();
      Append(e.text);
      // Append only adds, so an equal size means nothing was accepted and no change is reported.
      if (text_.size() == before) return;
      break;
    }
    case TextInputEvent::Kind::Backspace:
      // Leaving here on empty text also keeps the unsigned length_ from wrapping below zero.
      if (text_.empty()) return;
      // Drop the last code point: its continuation bytes, then its first byte.
      while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
      if (!text_.empty()) text_.pop_back();
      --length_;
      break;
    case TextInputEvent::Kind::Submit:
      onSubmit.Invoke();
      return;
  }
  focusTime_ = Time::unscaledTime();  // the caret shows at once after a change
  Refresh();
  onChanged.Invoke();
}

void TextField::Focus() {
  if (!isActiveAndEnabled()) return;
  // The other field must blur first: Blur acts only while that field holds the focus, and it
  // withdraws the text input request made below.
  if (TextField* other = Focused(); other && other != this) other->Blur();
  TextFieldFocus().Set(this);
  focusTime_ = Time::unscaledTime();
  Input::Global().SetTextInputWanted(true);
  Refresh();
}

void TextField::Blur() {
  // Without this test, disabling an unfocused field would end text entry for the focused one.
  if (TextFieldFocus().get() != this) return;
  TextFieldFocus().Set(nullptr);
  Input::Global().SetTextInputWanted(false);
  Refresh();
}

bool TextField::focused() const { return TextFieldFocus().get() == this; }

TextField* TextField::Focused() { return TextFieldFocus().get(); }

void TextField::Update() {
  if (!focused()) return;
  // A copy: a handler (onSubmit) may open or close windows, and a blur stops the rest of the frame's text.
  const std::vector<TextInputEvent> events = Input::Global().TextEvents();
  for (const auto& e : events) {
    if (!focused()) break;
    Apply(e);
  }
}

void TextField::LateUpdate() {
  GameObject* c = Engine::Get().Resolve(caret);
  if (!c) return;
  // The caret shows in the first half of each period: 1.3 s after focusTime_ leaves 0.3, on; 1.7 s
  // leaves 0.7, off.
  const bool on =
      focused() && std::fmod(Time::unscaledTime() - focusTime_, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
  if (c->activeSelf() != on) c->SetActive(on);
  if (!on) return;
  Label* l = label.get();
  const float height = l ? l->fontSize() * 1.1f : 40;
  Vec2 at{0, 0};
  if (l) {
    // Just after the end of the last line of a centred label (before the placeholder while empty).
    const TextLayout& layout = l->layout();
    const UiRect box = l->rectTransform().rect();
    if (!layout.lines.empty()) {
      const TextLine& last = layout.lines.back();
      at.x = text_.empty() ? -last.width / 2 - 6 : last.width / 2 + 6;
      // Layout y runs down from the box's top, the caret's up from its centre: in a box 60 high, a
      // line at top 10 and 40 high gives 30 - 30 = 0.
      at.y = box.h / 2 - (last.top + last.height / 2);
    }
  }
  RectTransform::Of(*c).Place({0.5f, 0.5f}, at, {5, height});
}

void TextField::OnDisable() { Blur(); }

void TextField::OnDestroy() { Blur(); }

void TextField::Refresh() {
  Label* l = label.get();
  if (!l) return;
  const bool showPlaceholder = text_.empty();
  l->SetText(showPlaceholder ? placeholder : text_);
  l->SetRichText(false);  // what the player types is shown as typed
  l->SetColor(showPlaceholder ? placeholderColor : textColor);
}

}  // namespace engine
