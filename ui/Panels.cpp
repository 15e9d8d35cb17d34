/*
 * Makes the parts of a window from sliced pictures, each kind with its own art and border, and
 * joins a panel and a header plate in Window.
 */
#include "ui/Panels.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "ui/Art.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace qb::ui {

namespace {
constexpr float kPanelBorder = 40, kWellBorder = 28, kHeaderBorder = 44;
constexpr float kHeaderHeight = 124;
}  // namespace

engine::Picture* Panel(std::string name, engine::GameObject* parent, Box box) {
  engine::Picture* p = Sliced(std::move(name), parent, art::Panel, box, kPanelBorder);
  p->raycastTarget = true;
  return p;
}

engine::Picture* Well(std::string name, engine::GameObject* parent, Box box) {
  return Sliced(std::move(name), parent, art::PanelInner, box, kWellBorder);
}

// The title's box is 90 narrower than the plate, so the plate must be wider than that. A plate of
// 600 by 124 gives a box of 510 by 96.7, raised by 6.2.
engine::Label* HeaderPlate(std::string name, engine::GameObject* parent, Box box, std::string title, float fontSize) {
  engine::Picture* plate = Sliced(std::move(name), parent, art::PanelHeader, box, kHeaderBorder);
  // The plate's bevel is lower than its top edge: the title sits a touch above the middle.
  return Text("Title", &plate->gameObject(), std::move(title),
              {{0, box.size.y * 0.05f}, {box.size.x - 90, box.size.y * 0.78f}},
              {.size = fontSize, .color = kInk, .bold = true, .wrap = false, .fitMin = fontSize * 0.55f});
}

engine::GameObject* Window(engine::GameObject* root, engine::Vec2 size, float headerWidth) {
  engine::GameObject* window = &Panel("Window", root, {{0, 0}, size})->gameObject();
  // The plate straddles the panel's top edge: with a height of 1000 its centre is at 492 and it
  // reaches 54 above the panel. The title starts empty and its label is not returned, so a caller
  // has to find "Title" under "Header".
  HeaderPlate("Header", window, {{0, size.y / 2 - 8}, {headerWidth, kHeaderHeight}}, {}, 54);
  return window;
}

}  // namespace qb::ui
