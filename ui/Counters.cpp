/*
 * Lays out numbers on plates, where an optional symbol is placed first and the value gets the
 * width that is left, and sets small badges at a corner of their parent.
 */
#include "ui/Counters.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"

namespace qb::ui {

namespace {
constexpr float kSymbolToNumber = 6;
}  // namespace

Counter NumberPlate(std::string name, engine::GameObject* parent, Box box, const CounterLook& look, std::string value) {
  Counter c;
  c.plate = &Sliced(std::move(name), parent, look.plate, box, look.border)->gameObject();
  const engine::Vec2 size = box.size;
  float left = 0;  // room taken at the left end
  if (!look.symbol.empty()) {
    const float s = size.y * look.symbolShare;
    const float pad = (size.y - s) * 0.5f;
    c.symbolBox = {{-size.x * 0.5f + pad + s * 0.5f, 0}, {s, s}};
    c.symbol = Image(look.symbolName, c.plate, look.symbol, c.symbolBox);
    left = pad + s + kSymbolToNumber;
  }
  const float pad = size.y * 0.19f;
  // With a symbol only the right end is padded, as `left` already covers the other; without one
  // both ends are, so the number stays centred. A plate of 300 by 100 with a share of 0.62 gives
  // left = 19 + 62 + 6 = 87, width 194 and x 34.
  const float width = size.x - left - pad - (left > 0 ? 0 : pad);
  const float x = left > 0 ? -size.x * 0.5f + left + width * 0.5f : 0;
  c.value = Text(look.valueName, c.plate, std::move(value), {{x, size.y * 0.02f}, {width, size.y * 0.88f}}, look.value);
  return c;
}

engine::Picture* Badge(std::string name, engine::GameObject* parent, std::string sprite, float size,
                       engine::Vec2 corner, std::optional<engine::Vec2> offset) {
  // By default a third of its size in from the corner, towards the parent's middle.
  const float in = size * 0.32f;
  // The sign follows the anchor on each axis, and 0.5 gives no shift. A badge of 50 at the top
  // right moves by (-16, -16).
  auto inwards = [in](float a) { return a > 0.5f ? -in : (a < 0.5f ? in : 0.0f); };
  const engine::Vec2 at = offset.value_or(engine::Vec2{inwards(corner.x), inwards(corner.y)});
  return Image(std::move(name), parent, std::move(sprite), {at, {size, size}, corner});
}

}  // namespace qb::ui
