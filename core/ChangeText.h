#pragma once
// Fills a screen's labels from the current text table. Each binding names a label's object and a text
// id; SetButtonLan (also run whenever the component is enabled) writes every text. The fishing port's
// "FishFood" label reading "Buy" also shows the onlyFishingPort object.
#include <vector>

#include "core/TextID.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace qb {

/// One label binding. The label is kept by its object's id, so a destroyed label is skipped.
struct TextAndLan {
  engine::ObjectId obj;
  TextID type = TextID::None;

  TextAndLan() = default;
  TextAndLan(engine::Label* label, TextID textType);
  TextAndLan(engine::GameObject* labelObject, TextID textType);
};

class ChangeText : public engine::Component {
 public:
  std::vector<TextAndLan> list;
  engine::ObjectId onlyFishingPort;

  void Add(engine::Label* label, TextID type) { list.emplace_back(label, type); }
  void SetButtonLan();

  void OnEnable() override { SetButtonLan(); }
};

}  // namespace qb
