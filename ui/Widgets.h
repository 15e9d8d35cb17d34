#pragma once
// The plain parts every screen is made of: empty rectangles, pictures, 9-slice pictures, touch
// blockers and texts, each placed by a Box. Pictures never take a touch unless they are a button's
// face or say so, so presses on the board reach the aiming area through the HUD.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/UiTypes.h"
#include "ui/Box.h"
#include "ui/Palette.h"

namespace engine {
class GameObject;
class Label;
class Picture;
}  // namespace engine

namespace qb::ui {

/// An empty rectangle (a group, or an anchor for others).
engine::GameObject* Node(std::string name, engine::GameObject* parent, Box box);
/// An empty rectangle filling the parent.
engine::GameObject* Fill(std::string name, engine::GameObject* parent);
/// A menu screen's root: the canvas "MainCanvas" (named and tagged so), at the scene's top.
engine::GameObject* MainCanvas();

/// A picture by resource path, kept in proportion inside its box unless `keepAspect` is false
/// (then stretched over it). Without a sprite it is a plain colour box.
engine::Picture* Image(std::string name, engine::GameObject* parent, std::string sprite, Box box,
                       bool keepAspect = true);
/// A 9-slice picture: `border` in the sprite's pixels on every side, `pixelsPerUnit` > 1 draws the
/// borders thinner.
engine::Picture* Sliced(std::string name, engine::GameObject* parent, std::string sprite, Box box, float border,
                        float pixelsPerUnit = 1);
/// A plain colour over the whole parent that takes every touch: nothing behind it can be pressed.
engine::Picture* Blocker(std::string name, engine::GameObject* parent, engine::Color color);

struct TextStyle {
  float size = 40;
  engine::Color color = kText;
  bool bold = false;
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool wrap = true;
  /// Above 0: a text too long for its box shrinks down to this size (best fit up to `size`).
  float fitMin = 0;
};

engine::Label* Text(std::string name, engine::GameObject* parent, std::string text, Box box, TextStyle style = {});
/// A text with a soft drop shadow (a sibling named name + "Shadow", drawn first, that follows the
/// text, its size and whether it shows).
engine::Label* ShadowText(std::string name, engine::GameObject* parent, std::string text, Box box,
                          TextStyle style = {.bold = true});
/// Best fit between the two sizes for a label, and for its shadow when it has one.
void FitText(engine::Label* label, float minSize, float maxSize);

/// On a shadow label drawn just before its source label: follows the source's text and size and
/// shows only while the source is shown.
class LabelShadow : public engine::Component {
 public:
  engine::ObjectId source;
  void LateUpdate() override;
};

}  // namespace qb::ui
