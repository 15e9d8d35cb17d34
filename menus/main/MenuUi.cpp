/*
 * Builds menu widgets by stacking small factories: Node places an object, Image, Sliced and Text
 * add a component to it, and the buttons and shadowed labels are put together from those. The
 * factories return the main component, while ownership stays with the scene tree. Two components
 * keep labels current afterwards: MenuTexts rewrites bound labels from their keys, and LabelShadow
 * copies its source each frame. Both hold object ids rather than pointers and resolve them at each
 * use, so a destroyed label is noticed instead of being followed.
 */
#include "menus/main/MenuUi.h"

#include <algorithm>
#include <utility>

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "services/ServiceBackends.h"
#include "services/backends/NullBackends.h"

namespace qb::menu_ui {

using engine::GameObject;
using engine::Vec2;

namespace {
std::string TexturePath(std::string_view sprite) { return "Textures/" + std::string(sprite); }
}  // namespace

GameObject* Node(std::string name, GameObject* parent, Vec2 position, Vec2 size) {
  auto* o = GameObject::Create(std::move(name), parent);
  engine::RectTransform::Of(*o).Place({0.5f, 0.5f}, position, size);
  return o;
}

engine::Picture* Image(std::string name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
                       bool stretch) {
  auto* o = Node(std::move(name), parent, position, size);
  auto* p = o->AddComponent<engine::Picture>(TexturePath(sprite));
  p->preserveAspect = !stretch;
  // Pictures let touches through by default; the button factories turn this back on for their
  // face.
  p->raycastTarget = false;
  return p;
}

engine::Picture* Sliced(std::string name, GameObject* parent, std::string_view sprite, Vec2 position, Vec2 size,
                        float border) {
  auto* o = Node(std::move(name), parent, position, size);
  auto* p = o->AddComponent<engine::Picture>(TexturePath(sprite));
  p->type = engine::Picture::Type::Sliced;
  p->border = {border, border, border, border};
  p->raycastTarget = false;
  return p;
}

engine::Picture* Blocker(std::string name, GameObject* parent, engine::Color color) {
  auto* o = GameObject::Create(std::move(name), parent);
  engine::RectTransform::Of(*o).Stretch();
  auto* p = o->AddComponent<engine::Picture>();
  p->SetColor(color);
  p->raycastTarget = true;
  return p;
}

engine::Label* Text(std::string name, GameObject* parent, std::string text, Vec2 position, Vec2 size, float fontSize,
                    engine::Color color, engine::TextAnchor alignment, bool bold) {
  auto* o = Node(std::move(name), parent, position, size);
  auto* l = o->AddComponent<engine::Label>(std::move(text), fontSize);
  l->SetColor(color);
  l->SetAlignment(alignment);
  l->SetBold(bold);
  return l;
}

engine::Label* ShadowText(std::string name, GameObject* parent, std::string text, Vec2 position, Vec2 size,
                          float fontSize, engine::Color color, engine::TextAnchor alignment, bool bold) {
  // The offset is a twentieth of the font size but at least 2: size 60 gives 3, while 40 and
  // smaller give 2. With y up, the shade lands to the right and below.
  const float drop = std::max(2.0f, fontSize * 0.05f);
  // The shade must be created first so that it is drawn behind the label. It also takes copies of
  // name and text, which the second call moves away.
  engine::Label* shade =
      Text(name + "Shadow", parent, text, position + Vec2{drop, -drop}, size, fontSize, kShadow, alignment, bold);
  engine::Label* label =
      Text(std::move(name), parent, std::move(text), position, size, fontSize, color, alignment, bold);
  shade->gameObject().AddComponent<LabelShadow>()->source = label->gameObject().id();
  return label;
}

// The shadow is found by name among the siblings, "TitleShadow" for "Title", so renaming either
// object breaks the link. A label without such a sibling is fitted alone.
void FitText(engine::Label* label, float minSize, float maxSize) {
  if (!label) return;
  label->SetBestFit(true, minSize, maxSize);
  GameObject& o = label->gameObject();
  if (GameObject* parent = o.parent())
    if (GameObject* shade = parent->FindChild(o.name() + "Shadow"))
      if (auto* l = shade->GetComponent<engine::Label>()) l->SetBestFit(true, minSize, maxSize);
}

engine::Button* PillButton(std::string name, GameObject* parent, std::string_view colour, Vec2 position, Vec2 size,
                           std::string caption, float fontSize, std::function<void()> onClick) {
  engine::Picture* face = Sliced(std::move(name), parent, "UI/Button_" + std::string(colour), position, size, 64);
  // Buttons lower than 120 raise the slice scale with 140 / height: 70 gives 2 and 100 gives 1.4,
  // while 120 and taller stay at 1. The height must not be zero.
  face->slicePixelsPerUnit = size.y < 120 ? 140.0f / size.y : 1.0f;
  face->raycastTarget = true;
  GameObject* o = &face->gameObject();
  auto* b = o->AddComponent<engine::Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  // Only the exact name "Gold" gets dark ink; every other colour gets the light one.
  const engine::Color ink = colour == "Gold" ? kTextDark : kTextLight;
  // The caption box leaves a margin inside the face: a 300 by 100 button gives it 260 by 80,
  // raised by 4.
  Text("Caption", o, std::move(caption), {0, 4}, {size.x - 40, size.y - 20}, fontSize, ink,
       engine::TextAnchor::MiddleCenter, true);
  return b;
}

engine::Button* RoundButton(std::string name, GameObject* parent, std::string_view colour, std::string_view icon,
                            Vec2 position, float diameter, std::function<void()> onClick) {
  engine::Picture* face =
      Image(std::move(name), parent, "UI/Button_Round_" + std::string(colour), position, {diameter, diameter});
  face->raycastTarget = true;
  GameObject* o = &face->gameObject();
  auto* b = o->AddComponent<engine::Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  // The icon takes 55% of the diameter, so 100 gives 55 by 55. Image leaves its touches off, and
  // the face below receives the press.
  Image("Icon", o, "UI/Icon_" + std::string(icon), {0, 3}, {diameter * 0.55f, diameter * 0.55f});
  return b;
}

bool SceneAvailable(std::string_view sceneName) {
  return engine::Engine::Get().scenes().IsRegistered(std::string(sceneName));
}

bool PlatformListsAvailable() {
  const auto& games = Backends().playGames;
  return games && dynamic_cast<NullPlayGames*>(games.get()) == nullptr;
}

void ShowComingSoon() {
  if (PopupManager* pm = PopupManager::Instance())
    pm->ShowNoticePopup(
        NoticePopup::ButtonType::OK,
        TextManager::Instance().TextOr("ComingSoon", "Coming soon! This part of the game is on its way."));
}

// Bindings are added and never removed. If a label is bound twice, both entries stay and the later
// one wins in SetTexts, which runs in order.
void MenuTexts::Bind(engine::Label* label, std::string key, std::string fallback) {
  if (!label) return;
  bindings.push_back({label->gameObject().id(), std::move(key), std::move(fallback)});
  // key and fallback were moved into the binding above, so they are read back from there.
  label->SetText(TextManager::Instance().TextOr(bindings.back().key, bindings.back().fallback));
}

void MenuTexts::SetTexts() {
  for (const Binding& b : bindings) {
    GameObject* o = engine::Engine::Get().Resolve(b.label);
    // A destroyed label is skipped and its entry stays in the list.
    if (!o) continue;
    if (auto* label = o->GetComponent<engine::Label>())
      label->SetText(TextManager::Instance().TextOr(b.key, b.fallback));
  }
}

void LabelShadow::LateUpdate() {
  auto* own = gameObject().GetComponent<engine::Label>();
  GameObject* src = engine::Engine::Get().Resolve(source);
  if (!own) return;
  const engine::Label* label = src ? src->GetComponent<engine::Label>() : nullptr;
  // Covers a source that is gone, has no label or is hidden, also through a parent. Only the
  // shadow's Label is disabled, not this component, so the shadow can return once the source does.
  if (!label || !src->activeInHierarchy()) {
    own->SetEnabled(false);
    return;
  }
  own->SetEnabled(label->enabled());
  // Text and size are written only when they differ, so an unchanged label is not set again every
  // frame.
  if (own->text() != label->text()) own->SetText(label->text());
  if (own->fontSize() != label->fontSize()) own->SetFontSize(label->fontSize());
}

}  // namespace qb::menu_ui
