#pragma once
// The coupon window (popup kind CouponInputPopup): a field for the code, OK and Cancel. OK (or enter in
// the field) redeems the code through the coupon book and answers in a notice: `CouponValid` when the
// grant is in the profile (after diamonds "CouponUsed" is set to 1, so the shop plays its diamond effect
// when it next opens), `CouponAlreadyUsed`, or `CouponUseError` for anything else (not a code, forged,
// expired, an unknown grant, a ball already owned, not saved); the log says which. The window closes
// after a granted code and stays open otherwise, so a mistyped code can be corrected. Cancel closes it.
//
// Parts (object paths under the popup):
//   Window/Header/Title, Window/Hint, Window/Field (a TextField) with Text and Text/Caret,
//   Window/OKButton, Window/CancelButton (each with a "Text" caption)
#include <string_view>

#include "core/TextID.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/TextField.h"
#include "profile/CouponBook.h"

namespace qb {

class CouponInputPopup : public engine::Component {
 public:
  engine::ComponentRef<engine::TextField> Field;

  void OnClickOK();
  void OnClickCancel();

  void Start() override;
  void Update() override;

  /// The notice text's id for a redeem's outcome.
  static TextID AnswerText(CouponBook::Outcome outcome);

 private:
  void Close();
  bool _closed = false;
  bool _answering = false;  // a notice is up; OK waits for it
  bool _answerGranted = false;
};

/// Builds the window under `parent` (the template's builder).
engine::GameObject* BuildCouponInputPopup(engine::GameObject* parent);
/// Registers the template while its path is free.
void RegisterCouponTemplate();
/// Opens the window on the current screen (the options screen's coupon button); null when it cannot.
engine::GameObject* OpenCouponInputPopup();

}  // namespace qb
