#pragma once
// The uniform question window: a text with Yes and No, or with OK. Its buttons are the objects
// "Window/Yes", "Window/No" and "Window/OK"; the text is "Window/Text". Game time is paused while the
// window exists (TimeManager), so several stacked notices keep it paused until the last one goes.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class Label;
}

namespace qb {

class NoticePopup : public engine::Component {
 public:
  enum class ButtonType : int { YesOrNo = 0, OK = 1 };
  /// true for Yes and OK, false for No.
  using ButtonCallback = std::function<void(bool)>;

  /// Keeps the callback, shows the buttons of the type and the text.
  void Set(ButtonType buttonType, std::string text, ButtonCallback buttonCallback);

  void OnClickYes();
  void OnClickNo();
  void OnClickOK();

  /// The parts of the window (set by the template).
  engine::ObjectId Yes, No, OK;
  engine::ObjectId Text;  // object with the Label

  ButtonType buttonType() const { return _buttonType; }
  std::string text() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Answer(bool yes);

  ButtonCallback _callback;
  ButtonType _buttonType = ButtonType::OK;
  bool _pausing = false;
  bool _answered = false;
};

}  // namespace qb
