/*
 * Builds the resource paths of button faces and icons by joining a fixed prefix to a face's name
 * or to the glyph name the caller gives.
 */
#include "ui/Art.h"

namespace qb::ui::art {

namespace {
const char* FaceName(Face face) {
  switch (face) {
    case Face::Gold:
      return "Gold";
    case Face::Blue:
      return "Blue";
    case Face::Green:
      return "Green";
    case Face::Red:
      return "Red";
    case Face::Grey:
      return "Grey";
  }
  // Reached only by a value outside the enum, which then gets the blue picture.
  return "Blue";
}
}  // namespace

std::string WideFace(Face face) { return std::string("Textures/UI/Button_") + FaceName(face); }

std::string RoundFace(Face face) {
  const bool drawn = face == Face::Gold || face == Face::Blue || face == Face::Red;
  return std::string("Textures/UI/Button_Round_") + (drawn ? FaceName(face) : "Blue");
}

std::string Icon(std::string_view name) { return "Textures/UI/Icon_" + std::string(name); }

}  // namespace qb::ui::art
