#pragma once
// Keeps labels in the current language: each binding is a label and the key of its text (with the
// text to show when the tables lack the key). Runs when enabled and whenever SetTexts is called
// (after a change of language).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class Label;
}

namespace qb::ui {

class LocalTexts : public engine::Component {
 public:
  struct Binding {
    engine::ObjectId label;
    std::string key;
    std::string fallback;
  };
  std::vector<Binding> bindings;
  /// Also sets the label's text at once.
  void Bind(engine::Label* label, std::string key, std::string fallback = {});
  void SetTexts();
  void OnEnable() override { SetTexts(); }
};

/// Rewrites every bound label (LocalTexts and ChangeText, also under inactive objects) of the open
/// scenes in the current language: what a screen calls after the language has changed.
void RefreshTexts();

}  // namespace qb::ui
