/*
 * Builds a row of tab buttons and a scrolling column of rows. A click on a tab goes through
 * TabGroup::Select, which stores the index, has Show repaint the row and then tells the callback.
 * On the list side a viewport gets a content rectangle of no height, which ListView::AddRow
 * lengthens row by row. Tabs and content are held as object ids and resolved at each use, so one
 * that no longer resolves is skipped.
 */
#include "ui/Tabs.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/Art.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace qb::ui {

using engine::GameObject;

void TabGroup::Select(int index) {
  // _selected starts at -1, so the first Select(0) gets through; choosing the current tab again
  // does not reach onSelect.
  if (index < 0 || index >= static_cast<int>(tabs.size()) || index == _selected) return;
  _selected = index;
  Show();
  if (onSelect) onSelect(index);
}

void TabGroup::Show() {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    GameObject* tab = engine::Engine::Get().Resolve(tabs[i]);
    if (!tab) continue;
    const bool on = static_cast<int>(i) == _selected;
    if (auto* face = tab->GetComponent<engine::Picture>()) face->SetSprite(on ? art::TabOn : art::TabOff);
    if (GameObject* caption = tab->FindChild("Label"))
      if (auto* label = caption->GetComponent<engine::Label>()) label->SetColor(on ? kInk : kTextSoft);
  }
}

TabGroup* Tabs(std::string name, GameObject* parent, Box box, const std::vector<std::string>& captions, float fontSize,
               std::function<void(int)> onSelect) {
  GameObject* row = Node(std::move(name), parent, box);
  auto* group = row->AddComponent<TabGroup>();
  const int n = static_cast<int>(captions.size());
  // Three captions in a box 600 wide give slots of 200, pictures of 192 (a gap of 8) and captions
  // of 160. No captions would otherwise divide by zero.
  const float w = n > 0 ? box.size.x / static_cast<float>(n) : 0;
  const Line slots = Line::Centred({0, 0}, {w, 0}, n);
  for (int i = 0; i < n; ++i) {
    engine::Picture* face = Sliced(fmt::format("Tab_{}", i), row, art::TabOff, {slots.At(i), {w - 8, box.size.y}}, 40);
    face->raycastTarget = true;
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->onClick.AddListener([group, i] { group->Select(i); });
    Text("Label", &face->gameObject(), captions[static_cast<std::size_t>(i)], {{0, 0}, {w - 40, box.size.y * 0.8f}},
         {.size = fontSize, .color = kTextSoft, .bold = true, .wrap = false, .fitMin = fontSize * 0.5f});
    group->tabs.push_back(face->gameObject().id());
  }
  // Runs before onSelect is set, so the callback never hears of this initial choice. With no
  // captions it is ignored and the selection stays -1.
  group->Select(0);
  group->onSelect = std::move(onSelect);
  return group;
}

GameObject* ListView::AddRow(std::string name) {
  GameObject* c = engine::Engine::Get().Resolve(content);
  if (!c) return nullptr;
  auto& rect = engine::RectTransform::Of(*c);
  // Taken before _rows goes up: with height 120 and spacing 12 the third row starts at 264 and the
  // content becomes 384 high, with no spacing after the last row.
  const float top = static_cast<float>(_rows) * (rowHeight + spacing);
  ++_rows;
  rect.SetSizeDelta({rect.sizeDelta().x, top + rowHeight});
  GameObject* row = GameObject::Create(std::move(name), c);
  // Anchored on the content's top edge, full width.
  auto& r = engine::RectTransform::Of(*row);
  r.SetAnchors({0, 1}, {1, 1});
  r.SetPivot({0.5f, 1});
  // The anchors span the content's width, so a width delta of 0 means exactly that width.
  r.SetSizeDelta({0, rowHeight});
  r.SetAnchoredPosition({0, -top});
  return row;
}

GameObject* VerticalScrollContent(GameObject* viewport) {
  auto* scroll = viewport->AddComponent<engine::ScrollView>();
  scroll->axis = engine::ScrollView::Axis::Vertical;
  GameObject* content = GameObject::Create("Content", viewport);
  auto& rect = engine::RectTransform::Of(*content);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  scroll->SetContent(&rect);
  return content;
}

ListView* List(std::string name, GameObject* parent, Box box, float rowHeight, float spacing) {
  GameObject* viewport = Node(std::move(name), parent, box);
  GameObject* content = VerticalScrollContent(viewport);
  auto* list = viewport->AddComponent<ListView>();
  list->content = content->id();
  list->rowHeight = rowHeight;
  list->spacing = spacing;
  return list;
}

}  // namespace qb::ui
