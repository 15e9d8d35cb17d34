/*
 * Shares an area between an icon and a caption so that the two stand centred together. SetArea
 * fixes the label's box and gives the icon a first place; LayOut then moves only the icon, by the
 * text's measured width. Both take their numbers from PlaceIconLabel, which touches no objects.
 */
#include "ui/IconLabel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace qb::ui {

IconLabelPlacement PlaceIconLabel(float areaCentre, float areaWidth, float iconSize, float gap, float textWidth) {
  IconLabelPlacement p;
  p.labelWidth = std::max(0.0f, areaWidth - iconSize - gap);
  p.labelX = areaCentre + (iconSize + gap) * 0.5f;
  const float text = std::clamp(textWidth, 0.0f, p.labelWidth);
  // In an area of 300 around 0, an icon of 80, a gap of 20 and a text of 100 put the icon at -60
  // and the label's box, 200 wide, at 50. With the text centred in its box the pair spans -100 to
  // 100.
  p.iconX = text > 0 ? areaCentre - (gap + text) * 0.5f : areaCentre;
  return p;
}

void IconLabelGroup::SetArea(float centre, float width) {
  areaCentre = centre;
  areaWidth = width;
  // A text width of 0 will do, since the label's place and width do not depend on it.
  const IconLabelPlacement p = PlaceIconLabel(centre, width, iconSize, gap, 0);
  if (engine::GameObject* o = engine::Engine::Get().Resolve(label)) {
    auto& rect = engine::RectTransform::Of(*o);
    rect.SetAnchoredPosition({p.labelX, rect.anchoredPosition().y});
    rect.SetSizeDelta({p.labelWidth, rect.sizeDelta().y});
  }
  // Until the first measure the icon stands where a caption filling its box would put it.
  if (engine::GameObject* o = engine::Engine::Get().Resolve(icon)) {
    auto& rect = engine::RectTransform::Of(*o);
    const float x = PlaceIconLabel(centre, width, iconSize, gap, p.labelWidth).iconX;
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
  }
}

void IconLabelGroup::LayOut(engine::Renderer&) {
  engine::GameObject* iconObject = engine::Engine::Get().Resolve(icon);
  engine::GameObject* labelObject = engine::Engine::Get().Resolve(label);
  if (!iconObject) return;
  float textWidth = 0;
  // A missing, inactive, disabled or empty label counts as width 0, which centres the icon alone.
  if (labelObject && labelObject->activeSelf())
    if (auto* l = labelObject->GetComponent<engine::Label>(); l && l->enabled() && !l->text().empty())
      textWidth = l->layout().width;  // measured with the renderer about to draw
  auto& rect = engine::RectTransform::Of(*iconObject);
  const float x = PlaceIconLabel(areaCentre, areaWidth, iconSize, gap, textWidth).iconX;
  // Written only when x differs, so an unchanged caption leaves the rectangle untouched.
  if (rect.anchoredPosition().x != x) rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

}  // namespace qb::ui
