/*
 * Writes the current texts into labels: each binding's object id is resolved anew on every run
 * and, where its Label is still there, the label gets the text for its TextID.
 */
#include "core/ChangeText.h"

#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace qb {

// A null pointer is accepted and stored as a default ObjectId.
TextAndLan::TextAndLan(engine::Label* label, TextID textType)
    : obj(label ? label->gameObject().id() : engine::ObjectId{}), type(textType) {}

TextAndLan::TextAndLan(engine::GameObject* labelObject, TextID textType)
    : obj(labelObject ? labelObject->id() : engine::ObjectId{}), type(textType) {}

void ChangeText::SetButtonLan() {
  auto& eng = engine::Engine::Get();
  const TextManager& texts = TextManager::Instance();
  for (const TextAndLan& binding : list) {
    engine::GameObject* object = eng.Resolve(binding.obj);
    if (!object) continue;
    auto* label = object->GetComponent<engine::Label>();
    if (!label) continue;
    label->SetText(texts.GetText(binding.type));
    // Checked after SetText, so it compares the new text; this code only switches the object on.
    if (object->name() == "FishFood" && label->text() == "Buy")
      if (engine::GameObject* extra = eng.Resolve(onlyFishingPort)) extra->SetActive(true);
  }
}

}  // namespace qb
