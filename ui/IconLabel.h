#pragma once
// An icon and a caption shown as one group: icon, gap, text, centred together in an area of their
// parent. The text is measured with the font it is drawn with just before each frame, so a longer
// caption (or another language) moves the icon out instead of running into it; a caption too long
// for the room shrinks (the label's best fit) rather than overlap.
#include "engine/scene/ObjectId.h"
#include "engine/ui/LayoutElement.h"

namespace qb::ui {

/// Where the parts of a group go, in the parent's x (the area's centre plus offsets).
struct IconLabelPlacement {
  float iconX = 0;
  float labelX = 0;      // centre of the label's box
  float labelWidth = 0;  // the room the text may take
};

/// The label's box leaves the icon and the gap at its left; the icon sits `gap` before the text's
/// measured width, so the group's middle is the area's middle. Without text the icon is centred.
IconLabelPlacement PlaceIconLabel(float areaCentre, float areaWidth, float iconSize, float gap, float textWidth);

/// On the group's parent (a button face): keeps its icon and label placed as above.
class IconLabelGroup : public engine::LayoutElement {
 public:
  engine::ObjectId icon;
  engine::ObjectId label;
  float areaCentre = 0;
  float areaWidth = 0;
  float iconSize = 0;
  float gap = 0;

  /// Places the label's box for the area (the icon follows at the next layout).
  void SetArea(float centre, float width);
  void LayOut(engine::Renderer& renderer) override;
};

}  // namespace qb::ui
