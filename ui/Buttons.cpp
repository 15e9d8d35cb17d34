/*
 * Assembles buttons from pictures: a round or sliced face is made first, MakeButton turns it into
 * the touch target, and glyphs and captions follow as its children. LabelButton and IconButton
 * both start from WideButton and write their text through Caption. IconButton also hangs an
 * IconLabelGroup on the face, which SetGroupInsets looks up later to place the pair anew.
 */
#include "ui/Buttons.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "ui/IconLabel.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace qb::ui {

using engine::GameObject;
using engine::Vec2;

namespace {

// The face art is 140 px high with 64 px corners; lower buttons draw the corners thinner so they stay round.
constexpr float kFaceArtHeight = 140;
constexpr float kFaceBorder = 64;
// The glyph and the caption sit this share of the height above the centre, on the face above its lip.
constexpr float kLift = 0.03f;
constexpr float kGlyphShare = 0.58f;  // of a round face's diameter
constexpr float kIconShare = 0.55f;   // of a wide face's height
constexpr float kSideInset = 30;      // caption room kept from each end of a wide face
constexpr float kGapShare = 0.14f;    // icon-to-text gap, of the height

engine::Button* MakeButton(engine::Picture* face, std::function<void()> onClick) {
  face->raycastTarget = true;
  auto* b = face->gameObject().AddComponent<engine::Button>();
  // An empty callback is not registered, because calling an empty std::function throws.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace

engine::Color InkOn(Face face) { return face == Face::Gold ? kInk : kText; }

engine::Button* RoundButton(std::string name, GameObject* parent, Face face, std::string icon, Box box,
                            std::function<void()> onClick) {
  // Only the width counts; box.size.y is overwritten. A box of 120 by 80 becomes 120 by 120, with
  // a glyph 69.6 across raised by 3.6.
  const float d = box.size.x;
  box.size = {d, d};
  engine::Button* b = MakeButton(Image(std::move(name), parent, art::RoundFace(face), box), std::move(onClick));
  Image("Icon", &b->gameObject(), std::move(icon), {{0, d * kLift}, {d * kGlyphShare, d * kGlyphShare}});
  return b;
}

engine::Button* WideButton(std::string name, GameObject* parent, Face face, Box box, std::function<void()> onClick) {
  // A face 100 high gives 140 / 100 = 1.4, which draws the 64 px corners about 46 px wide; from
  // 140 up the ratio stays 1. The height is the divisor, so it must be above zero.
  const float ppu = box.size.y < kFaceArtHeight ? kFaceArtHeight / box.size.y : 1.0f;
  return MakeButton(Sliced(std::move(name), parent, art::WideFace(face), box, kFaceBorder, ppu), std::move(onClick));
}

engine::Label* Caption(engine::Button* button, std::string text, float fontSize, engine::Color color,
                       std::string name) {
  GameObject& o = button->gameObject();
  // The size is read from the face's own rectangle, so the face must have its final size by now:
  // the caption's box is worked out once, here. A face of 330 by 140 gives a box of 270 by 112.
  const Vec2 size = engine::RectTransform::Of(o).sizeDelta();
  return Text(std::move(name), &o, std::move(text), {{0, size.y * kLift}, {size.x - 2 * kSideInset, size.y * 0.8f}},
              {.size = fontSize, .color = color, .bold = true, .wrap = false, .fitMin = fontSize * 0.5f});
}

engine::Button* LabelButton(std::string name, GameObject* parent, Face face, Box box, std::string caption,
                            float fontSize, std::function<void()> onClick, std::string captionName) {
  engine::Button* b = WideButton(std::move(name), parent, face, box, std::move(onClick));
  Caption(b, std::move(caption), fontSize, InkOn(face), std::move(captionName));
  return b;
}

engine::Button* IconButton(std::string name, GameObject* parent, Face face, Box box, std::string icon,
                           std::string caption, float fontSize, std::function<void()> onClick) {
  engine::Button* b = WideButton(std::move(name), parent, face, box, std::move(onClick));
  GameObject* o = &b->gameObject();
  const float h = box.size.y;
  const float iconSize = h * kIconShare;
  engine::Picture* glyph = Image("Icon", o, std::move(icon), {{0, h * kLift}, {iconSize, iconSize}});
  engine::Label* label = Caption(b, std::move(caption), fontSize, InkOn(face));
  auto* group = o->AddComponent<IconLabelGroup>();
  group->icon = glyph->gameObject().id();
  group->label = label->gameObject().id();
  group->iconSize = iconSize;
  group->gap = h * kGapShare;
  // Comes last because SetArea resolves both ids and computes with iconSize and gap at once. On a
  // face of 330 by 140 the area is 270, the icon 77 and the gap 19.6, which leaves the label
  // 173.4.
  group->SetArea(0, box.size.x - 2 * kSideInset);
  return b;
}

void SetGroupInsets(engine::Button* button, float left, float right) {
  GameObject& o = button->gameObject();
  auto* group = o.GetComponent<IconLabelGroup>();
  // A button without an icon group is left as it is.
  if (!group) return;
  const float w = engine::RectTransform::Of(o).sizeDelta().x;
  // Unequal insets move the centre towards the smaller one: on a face 330 wide, 30 at the left and
  // 110 at the right give a centre of -40 and a width of 190.
  group->SetArea((left - right) * 0.5f, w - left - right);
}

}  // namespace qb::ui
