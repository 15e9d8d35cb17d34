/*
 * Builds the shared pieces of the boss screens from the common widgets and hands back the label
 * each caller may want to change later. Both builders add their objects under the given parent and
 * keep nothing themselves.
 */
#include "menus/boss/BossSelectLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "ui/Buttons.h"
#include "ui/IconLabel.h"
#include "ui/Panels.h"
#include "ui/Widgets.h"

namespace qb::bossselect {

engine::Label* BuildFrame(engine::GameObject* root, float headerY, float headerWidth, std::string title,
                          std::function<void()> onBack) {
  engine::Picture* back = ui::Image("Background", root, kBackground, {{0, 0}, {1080, 1920}}, false);
  back->raycastTarget = true;
  ui::RoundButton("BackButton", root, ui::Face::Red, ui::art::Icon("Back"), {{-446, kTopBarY}, {120, 120}},
                  std::move(onBack));
  return ui::HeaderPlate("Header", root, {{0, headerY}, {headerWidth, 124}}, std::move(title), 58);
}

engine::Label* IconCount(std::string name, engine::GameObject* parent, ui::Box box, std::string icon, std::string text,
                         float fontSize) {
  engine::GameObject* group = ui::Node(std::move(name), parent, box);
  // Icon and gap scale with the box height: a box 84 high gives an icon of about 60 and a gap of
  // about 12.
  const float iconSize = box.size.y * 0.72f;
  engine::Picture* picture = ui::Image("Icon", group, std::move(icon), {{0, 0}, {iconSize, iconSize}});
  engine::Label* label =
      ui::Text("Count", group, std::move(text), {{0, 0}, {box.size.x, box.size.y}},
               {.size = fontSize, .color = ui::kWhite, .bold = true, .wrap = false, .fitMin = fontSize * 0.6f});
  // The icon and label both start at the group's middle; this component, given their ids, the icon
  // size, the gap and the full box width, sets them side by side.
  auto* layout = group->AddComponent<ui::IconLabelGroup>();
  layout->icon = picture->gameObject().id();
  layout->label = label->gameObject().id();
  layout->iconSize = iconSize;
  layout->gap = box.size.y * 0.14f;
  layout->SetArea(0, box.size.x);
  return label;
}

}  // namespace qb::bossselect
