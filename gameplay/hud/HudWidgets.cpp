/*
 * Builds the play interface in layers. Node and FullNode create the placed rectangle, Pic and Text
 * put one graphic on it, and Sliced, RoundButton and WideButton adjust or combine those results.
 * Each builder returns the object or component it made, so the caller can adjust it further or
 * attach a click listener.
 */
#include "gameplay/hud/HudWidgets.h"

#include "core/TextManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace qb::hud {

using engine::GameObject;
using engine::Vec2;

GameObject* Node(std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* o = GameObject::Create(std::move(name), parent);
  engine::RectTransform::Of(*o).Place(anchor, pos, size);
  return o;
}

GameObject* FullNode(std::string name, GameObject* parent) {
  auto* o = GameObject::Create(std::move(name), parent);
  engine::RectTransform::Of(*o).Stretch();
  return o;
}

engine::Picture* Pic(std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string sprite,
                     engine::Color color) {
  auto* p = Node(std::move(name), parent, anchor, pos, size)->AddComponent<engine::Picture>(std::move(sprite));
  p->SetColor(color);
  p->raycastTarget = false;
  return p;
}

engine::Picture* Sliced(std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string sprite,
                        float border) {
  // Goes through Pic with its default white tint, so touches are already off; only the drawing
  // mode and border change here.
  auto* p = Pic(std::move(name), parent, anchor, pos, size, std::move(sprite));
  p->type = engine::Picture::Type::Sliced;
  p->border = {border, border, border, border};
  return p;
}

engine::Picture* Blocker(std::string name, GameObject* parent, std::string sprite, engine::Color color) {
  // Covers just the parent's rectangle, so the parent must itself span the screen for every touch
  // to be caught.
  auto* o = FullNode(std::move(name), parent);
  auto* p = o->AddComponent<engine::Picture>(std::move(sprite));
  p->SetColor(color);
  p->raycastTarget = true;
  return p;
}

engine::Label* Text(std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize,
                    engine::Color color, bool bold, engine::TextAnchor alignment) {
  auto* l = Node(std::move(name), parent, anchor, pos, size)->AddComponent<engine::Label>("", fontSize);
  l->SetColor(color);
  l->SetBold(bold);
  l->SetAlignment(alignment);
  // With wrapping off, a caption stays on one line however narrow its rectangle is.
  l->SetWrap(false);
  return l;
}

engine::Button* RoundButton(std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, float size, std::string face,
                            std::string icon) {
  auto* o = Node(std::move(name), parent, anchor, pos, {size, size});
  auto* p = o->AddComponent<engine::Picture>(std::move(face));
  // The face has to take touches itself, because the glyph added below is made by Pic and lets
  // them through.
  p->raycastTarget = true;
  auto* b = o->AddComponent<engine::Button>();
  // The face's highlight sits a little above its centre; the glyph follows it.
  Pic("Icon", o, kCentre, {0, size * 0.03f}, {size * 0.62f, size * 0.62f}, std::move(icon));
  return b;
}

engine::Button* WideButton(std::string name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string face,
                           std::string icon, std::string caption, float fontSize) {
  auto* o = Node(std::move(name), parent, anchor, pos, size);
  auto* p = o->AddComponent<engine::Picture>(std::move(face));
  p->type = engine::Picture::Type::Sliced;
  p->border = {64, 64, 64, 64};
  p->raycastTarget = true;
  auto* b = o->AddComponent<engine::Button>();
  const float iconSize = size.y * 0.55f;
  const float lift = size.y * 0.03f;
  // The glyph hangs from the left edge and scales with the height: at 150 high it is 82.5 wide,
  // centred 93 from the edge. An empty name creates no child.
  if (!icon.empty()) Pic("Icon", o, {0, 0.5f}, {size.y * 0.62f, lift}, {iconSize, iconSize}, std::move(icon));
  const float textLeft = icon.empty() ? 30.0f : size.y * 1.05f;
  auto* label = Text("Label", o, kCentre, {(textLeft - 30.0f) * 0.5f, lift}, {size.x - textLeft - 30.0f, size.y},
                     fontSize, kValue, true);
  label->SetText(std::move(caption));
  // The font may shrink to 60 % of the requested size, so 52 can go down to 31.2.
  label->SetBestFit(true, fontSize * 0.6f, fontSize);
  return b;
}

}  // namespace qb::hud
