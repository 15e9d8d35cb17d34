#pragma once
// Tabs and lists: a row of tabs of which one is chosen, and a vertical list of rows that scrolls when
// it holds more than it shows.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "ui/Box.h"

namespace engine {
class GameObject;
}

namespace qb::ui {

/// On the row of tabs: the chosen tab shows "Tab_On" and bright text, the others "Tab_Off".
class TabGroup : public engine::Component {
 public:
  std::vector<engine::ObjectId> tabs;
  std::function<void(int)> onSelect;

  int selected() const { return _selected; }
  /// Shows `index` as chosen; tells onSelect when the choice changes. Out of range is ignored.
  void Select(int index);

 private:
  void Show();
  int _selected = -1;
};

/// A row "name" of tabs "Tab_0", "Tab_1", ... (each a button with a caption "Label") filling the box;
/// the first is chosen.
TabGroup* Tabs(std::string name, engine::GameObject* parent, Box box, const std::vector<std::string>& captions,
               float fontSize, std::function<void(int)> onSelect = {});

/// On a list's viewport: rows are stacked from the top of its content "Content".
class ListView : public engine::Component {
 public:
  engine::ObjectId content;
  float rowHeight = 120;
  float spacing = 12;

  int rowCount() const { return _rows; }
  /// A new row at the bottom (an empty rectangle the width of the list); the content grows to hold it.
  engine::GameObject* AddRow(std::string name);

 private:
  int _rows = 0;
};

/// Makes `viewport` scroll vertically over a new child "Content" (the viewport's width, growing down from its
/// top edge; its height is the caller's to set) and returns it.
engine::GameObject* VerticalScrollContent(engine::GameObject* viewport);

/// A vertical list "name" in the box, scrolling its rows when they do not fit.
ListView* List(std::string name, engine::GameObject* parent, Box box, float rowHeight, float spacing = 12);

}  // namespace qb::ui
