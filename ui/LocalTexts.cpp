/*
 * Remembers labels by id with their text keys, and writes their texts from the TextManager when
 * bound and again on each refresh.
 */
#include "ui/LocalTexts.h"

#include <utility>

#include "core/ChangeText.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace qb::ui {

void LocalTexts::Bind(engine::Label* label, std::string key, std::string fallback) {
  if (!label) return;
  bindings.push_back({label->gameObject().id(), std::move(key), std::move(fallback)});
  // Reads the strings back from the list, because `key` and `fallback` have just been moved from.
  label->SetText(TextManager::Instance().TextOr(bindings.back().key, bindings.back().fallback));
}

void LocalTexts::SetTexts() {
  for (const Binding& b : bindings) {
    engine::GameObject* o = engine::Engine::Get().Resolve(b.label);
    // A label that no longer resolves is skipped, and its binding stays in the list.
    if (!o) continue;
    if (auto* label = o->GetComponent<engine::Label>())
      label->SetText(TextManager::Instance().TextOr(b.key, b.fallback));
  }
}

void RefreshTexts() {
  for (auto* texts : engine::GameObject::FindObjectsOfType<LocalTexts>(true)) texts->SetTexts();
  for (auto* texts : engine::GameObject::FindObjectsOfType<ChangeText>(true)) texts->SetButtonLan();
}

}  // namespace qb::ui
