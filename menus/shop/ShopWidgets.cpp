/*
 * Builds the shop's UI objects in layers. Node creates and places an object, Sprite, Sliced and
 * Text add a picture or label to it, and the buttons and Window are composed from those.
 * FullScreen stands apart because it stretches instead of taking a position. Touch handling
 * follows one rule: Sprite and Sliced switch raycastTarget off, and a builder that must catch
 * touches switches it on again.
 */
#include "menus/shop/ShopWidgets.h"

#include "core/TextManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"

namespace qb::shopui {

using engine::GameObject;
using engine::Vec2;

GameObject* Node(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  auto* go = GameObject::Create(name, parent);
  engine::RectTransform::Of(*go).Place({0.5f, 0.5f}, pos, size);
  return go;
}

// A colour with alpha 0 adds no picture, so the object is then a plain stretched container that
// has nothing to catch a touch with.
GameObject* FullScreen(const std::string& name, GameObject* parent, engine::Color color) {
  auto* go = GameObject::Create(name, parent);
  engine::RectTransform::Of(*go).Stretch();
  if (color.a > 0) {
    auto* pic = go->AddComponent<engine::Picture>();
    pic->SetColor(color);
    pic->raycastTarget = true;
  }
  return go;
}

engine::Picture* Sprite(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 pos, Vec2 size) {
  auto* go = Node(name, parent, pos, size);
  auto* pic = go->AddComponent<engine::Picture>(sprite);
  pic->preserveAspect = true;
  // Decoration must not take touches: a glyph lies over its button and would otherwise be hit in
  // its place.
  pic->raycastTarget = false;
  return pic;
}

engine::Picture* Sliced(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 pos, Vec2 size,
                        float border, float pixelsPerUnit) {
  auto* go = Node(name, parent, pos, size);
  auto* pic = go->AddComponent<engine::Picture>(sprite);
  pic->type = engine::Picture::Type::Sliced;
  pic->border = {border, border, border, border};
  pic->slicePixelsPerUnit = pixelsPerUnit;
  pic->raycastTarget = false;
  return pic;
}

// The font size is an upper limit: text that does not fit may shrink to half of it, so 54 can go
// down to 27.
engine::Label* Text(const std::string& name, GameObject* parent, std::string text, Vec2 pos, Vec2 size, float fontSize,
                    engine::Color color, bool bold, engine::TextAnchor anchor) {
  auto* go = Node(name, parent, pos, size);
  auto* label = go->AddComponent<engine::Label>(std::move(text), fontSize);
  label->SetAlignment(anchor);
  label->SetColor(color);
  label->SetBold(bold);
  // Long names and translations shrink to fit rather than spill out of their plate.
  label->SetBestFit(true, fontSize * 0.5f, fontSize);
  return label;
}

// A height of 70 gives a scale of 140 / 70 = 2, so the 64 px corners are drawn 32 units high and
// the two together, 64, still fit. From 140 upwards the scale stays 1 and only the middle
// stretches.
engine::Button* WideButton(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 pos,
                           Vec2 size) {
  // Button art is 140 px high with 64 px corners: thin the corners on lower buttons so they stay round.
  const float ppu = size.y < 140 ? 140.0f / size.y : 1.0f;
  auto* pic = Sliced(name, parent, sprite, pos, size, 64, ppu);
  // Sliced has just switched touches off, and the button needs its picture to receive them.
  pic->raycastTarget = true;
  return pic->gameObject().AddComponent<engine::Button>();
}

// Sizes follow the diameter: at 100 the glyph is 56 units square and sits 3 above the centre.
engine::Button* RoundButton(const std::string& name, GameObject* parent, const std::string& sprite,
                            const std::string& glyph, Vec2 pos, float diameter) {
  auto* go = Node(name, parent, pos, {diameter, diameter});
  auto* pic = go->AddComponent<engine::Picture>(sprite);
  pic->preserveAspect = true;
  auto* button = go->AddComponent<engine::Button>();
  // The glyph sits a touch above centre, on the face above the button's lip.
  Sprite("Glyph", go, glyph, {0, diameter * 0.03f}, {diameter * 0.56f, diameter * 0.56f});
  return button;
}

// Measures the button at the time of the call, so set its size first. A 400 by 100 button gets a
// 340 by 80 label raised by 4. The button must be wider than 60 units, or no width is left for the
// text.
engine::Label* Caption(engine::Button* button, std::string text, float fontSize, engine::Color color) {
  GameObject& go = button->gameObject();
  const Vec2 size = engine::RectTransform::Of(go).sizeDelta();
  auto* label =
      Text("Text", &go, std::move(text), {0, size.y * 0.04f}, {size.x - 60, size.y * 0.8f}, fontSize, color, true);
  return label;
}

GameObject* Window(GameObject* root, Vec2 size, float headerWidth) {
  auto* panel = Sliced("Window", root, "Textures/UI/Panel", {0, 0}, size, 40);
  panel->raycastTarget = true;  // a touch on the window never falls through to the dim backdrop
  GameObject* window = &panel->gameObject();
  // The plate straddles the panel's top edge. For a panel 1000 high its centre is at 492 and it
  // spans 430 to 554, so 54 units stand out above the edge at 500.
  auto* header = Sliced("Header", window, "Textures/UI/Panel_Header", {0, size.y / 2 - 8}, {headerWidth, 124}, 44);
  // The title starts empty, and the caller has to fill in this label.
  Text("Title", &header->gameObject(), "", {0, 6}, {headerWidth - 90, 96}, 54, kDarkText, true);
  return window;
}

}  // namespace qb::shopui
