/*
 * Builds the basic parts of a screen, each helper creating an object and setting up its rectangle
 * and component. The richer helpers rest on the simpler ones: Sliced on Image, Image and Text on
 * Node, Blocker on Fill. A shadowed text is two sibling labels, tied by the shadow's name and by
 * the source id in LabelShadow, which copies the source's state in LateUpdate.
 */
#include "ui/Widgets.h"

#include <algorithm>
#include <utility>

#include "core/Constants.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace qb::ui {

using engine::GameObject;
using engine::Vec2;

GameObject* Node(std::string name, GameObject* parent, Box box) {
  auto* o = GameObject::Create(std::move(name), parent);
  engine::RectTransform::Of(*o).Place(box.anchor, box.pos, box.size);
  return o;
}

GameObject* Fill(std::string name, GameObject* parent) {
  auto* o = GameObject::Create(std::move(name), parent);
  engine::RectTransform::Of(*o).Stretch();
  return o;
}

GameObject* MainCanvas() {
  GameObject* canvas = GameObject::Create(std::string(Tag::MainCanvas));
  canvas->SetTag(std::string(Tag::MainCanvas));
  canvas->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(*canvas);
  return canvas;
}

engine::Picture* Image(std::string name, GameObject* parent, std::string sprite, Box box, bool keepAspect) {
  auto* p = Node(std::move(name), parent, box)->AddComponent<engine::Picture>(std::move(sprite));
  p->preserveAspect = keepAspect;
  p->raycastTarget = false;
  return p;
}

engine::Picture* Sliced(std::string name, GameObject* parent, std::string sprite, Box box, float border,
                        float pixelsPerUnit) {
  // Keeping the aspect is turned off so that the slices can stretch to whatever shape the box has.
  auto* p = Image(std::move(name), parent, std::move(sprite), box, false);
  p->type = engine::Picture::Type::Sliced;
  p->border = {border, border, border, border};
  p->slicePixelsPerUnit = pixelsPerUnit;
  return p;
}

engine::Picture* Blocker(std::string name, GameObject* parent, engine::Color color) {
  auto* p = Fill(std::move(name), parent)->AddComponent<engine::Picture>();
  p->SetColor(color);
  p->raycastTarget = true;
  return p;
}

engine::Label* Text(std::string name, GameObject* parent, std::string text, Box box, TextStyle style) {
  auto* l = Node(std::move(name), parent, box)->AddComponent<engine::Label>(std::move(text), style.size);
  l->SetColor(style.color);
  l->SetBold(style.bold);
  l->SetAlignment(style.align);
  l->SetWrap(style.wrap);
  // With fitMin at 0 the text keeps its fixed size, even when it is too long for the box.
  if (style.fitMin > 0) l->SetBestFit(true, style.fitMin, style.size);
  return l;
}

engine::Label* ShadowText(std::string name, GameObject* parent, std::string text, Box box, TextStyle style) {
  // Size 100 drops the shadow by 5 units; at size 40 and below it stays at 2, so small text still
  // shows one.
  const float drop = std::max(2.0f, style.size * 0.05f);
  TextStyle shade = style;
  shade.color = kShadow;
  Box below = box;
  below.pos = box.pos + Vec2{drop, -drop};
  // Made before the label so that it is drawn behind it. It takes copies of name and text, which
  // the next line moves from.
  engine::Label* shadow = Text(name + "Shadow", parent, text, below, shade);
  engine::Label* label = Text(std::move(name), parent, std::move(text), box, style);
  shadow->gameObject().AddComponent<LabelShadow>()->source = label->gameObject().id();
  return label;
}

// The shadow is found by its name among the label's siblings, so renaming either object breaks the
// link. LateUpdate copies the font size but not the best-fit range, which is why the range is set
// on both here.
void FitText(engine::Label* label, float minSize, float maxSize) {
  if (!label) return;
  label->SetBestFit(true, minSize, maxSize);
  GameObject& o = label->gameObject();
  if (GameObject* parent = o.parent())
    if (GameObject* shade = parent->FindChild(o.name() + "Shadow"))
      if (auto* l = shade->GetComponent<engine::Label>()) l->SetBestFit(true, minSize, maxSize);
}

void LabelShadow::LateUpdate() {
  auto* own = gameObject().GetComponent<engine::Label>();
  GameObject* src = engine::Engine::Get().Resolve(source);
  if (!own) return;
  const engine::Label* label = src ? src->GetComponent<engine::Label>() : nullptr;
  // Covers a source that is gone as well as one hidden through a parent. Only the label is
  // switched off, not this object, so a later pass can show it again.
  if (!label || !src->activeInHierarchy()) {
    own->SetEnabled(false);
    return;
  }
  own->SetEnabled(label->enabled());
  // Text and size are set only when they differ, so an unchanged label is not touched every frame.
  if (own->text() != label->text()) own->SetText(label->text());
  if (own->fontSize() != label->fontSize()) own->SetFontSize(label->fontSize());
}

}  // namespace qb::ui
