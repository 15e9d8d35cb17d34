#pragma once
// A one-line text entry. While it has the focus it takes the frame's text events from Input (typed and
// pasted text, backspace, enter) and asks for text entry (Input::SetTextInputWanted, so the window starts
// SDL text input and a phone shows its keyboard). At most one field has the focus: focusing one takes it
// from the other; a field that is disabled or destroyed gives it up. A press on the field focuses it when
// its object has a Button (the press goes through the pointer dispatcher like any button's).
//
// Text keeps printable characters only: control characters (line breaks of a paste too) and malformed
// UTF-8 are dropped, and it stops at maxLength characters. Enter calls onSubmit.
//
// Drawing goes through a Label (`label`, set by whoever builds the field), which shows the text, or the
// placeholder in its own colour while the text is empty; `caret` is an object (a child of the label's)
// placed just after the end of the label's last line (for a centred label) that blinks, 0.5 s on and
// 0.5 s off on unscaled time, while the field has the focus.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Label;

class TextField : public UiBehaviour {
 public:
  static constexpr double CARET_BLINK_SECONDS = 0.5;

  /// The parts it draws with.
  ComponentRef<Label> label;
  ObjectId caret;

  std::size_t maxLength = 64;  // characters (code points)
  std::string placeholder;
  Color textColor = Color::White();
  Color placeholderColor{1, 1, 1, 0.45f};

  /// Enter while focused.
  UiEvent<> onSubmit;
  /// After every change of the text, from typing or SetText.
  UiEvent<> onChanged;

  const std::string& text() const { return text_; }
  /// Replaces the text, filtered and cut as typed text is.
  void SetText(std::string_view text);
  /// Applies one text event as if it was typed into the field (Update feeds the frame's events).
  void Apply(const TextInputEvent& event);

  void Focus();
  void Blur();
  bool focused() const;
  /// The field that has the focus, or null.
  static TextField* Focused();

  bool CatchesPointer() const override { return true; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Append(std::string_view utf8);
  void Refresh();

  std::string text_;
  std::size_t length_ = 0;  // code points in text_
  double focusTime_ = 0;
};

}  // namespace engine
