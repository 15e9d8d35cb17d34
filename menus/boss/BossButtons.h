#pragma once
// The boss mode pages: one page per series in a horizontal snap-scrolling list, with left and right
// arrows and a row of page dots. It opens on the page of the series last entered ("LastPlayedBossMode").
// The left arrow is off on the first page and the right arrow on the last.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class BossButtons : public engine::Component {
 public:
  engine::ObjectId ButtonHorizontalScroll;  // the object with the ScrollView
  engine::ObjectId LeftButton, RightButton;
  std::vector<engine::ObjectId> PageDots;

  int currentPage() const { return _currentPage; }

  /// Both arrows: the button sound (the arrows' own handlers then turn the page).
  void OnClickArrowButton();
  void OnClickLeft();
  void OnClickRight();
  /// Shows page `page` (clamped), at once.
  void ShowPage(int page);

  void Start() override;

 private:
  void PageChanged(int page);

  int _currentPage = 0;
};

}  // namespace qb
