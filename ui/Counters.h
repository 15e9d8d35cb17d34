#pragma once
// Numbers on plates (a wallet, a price, a count) and small badges on a corner of a button.
#include <optional>
#include <string>

#include "ui/Art.h"
#include "ui/Box.h"
#include "ui/Widgets.h"

namespace engine {
class GameObject;
class Label;
class Picture;
}  // namespace engine

namespace qb::ui {

struct CounterLook {
  std::string plate = art::Plate;
  float border = 30;
  std::string symbol;  // none: the number takes the whole plate
  std::string symbolName = "Symbol";
  float symbolShare = 0.62f;  // of the plate's height
  std::string valueName = "Count";
  TextStyle value{.size = 52, .color = kWhite, .bold = true, .wrap = false, .fitMin = 26};
};

struct Counter {
  engine::GameObject* plate = nullptr;
  engine::Picture* symbol = nullptr;  // null without one
  Box symbolBox;                      // where the symbol sits, for other symbols that take its place
  engine::Label* value = nullptr;
};

/// A plate `name` with the symbol at its left end and the number centred in the room beside it.
Counter NumberPlate(std::string name, engine::GameObject* parent, Box box, const CounterLook& look = {},
                    std::string value = "0");

/// A small picture on a corner of `parent` (a "new" mark, a tick), its centre `offset` in from that
/// corner; by default a third of its size in on both sides.
engine::Picture* Badge(std::string name, engine::GameObject* parent, std::string sprite, float size,
                       engine::Vec2 corner = kTopRight, std::optional<engine::Vec2> offset = {});

}  // namespace qb::ui
