#pragma once
// Moves the tutorial's page strip. Page p sits at strip x = -PAGE_WIDTH × p; each step slides the strip
// there in 0.3 s. A press and release farther apart than 0.3 × the screen width (fixed when the overlay
// is made) turns the page: released to the right of the press point goes back, anywhere else goes on.
// Stepping on from the last page finishes the tutorial, as Skip does.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"

namespace qb {

class TutorialPage;

class TutorialController : public engine::Component {
 public:
  static constexpr int MAX_PAGE = 11;
  static constexpr int PAGE_WIDTH = 1080;
  static constexpr float STRIP_MOVE_DURATION = 0.3f;
  static constexpr float DRAG_SCREEN_FRACTION = 0.3f;
  /// The fishing port's help opens on its page.
  static constexpr int FISH_PAGE = 7;

  engine::ObjectId Strip;
  engine::ObjectId LeftButton;
  engine::ObjectId RightButton;
  /// The right button's glyph: an arrow, a check mark on the last page.
  engine::ObjectId RightIcon;
  std::vector<engine::ObjectId> Pages;

  int currentPage() const { return _currentPage; }
  int currentX() const { return _currentX; }
  float dragCheckDistance() const { return _dragCheckDistance; }

  void OnClickLeft();
  void OnClickRight();
  void OnClickSkip();
  /// Opens the fishing-port pages.
  void FishTutorial();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PrevPage();
  void NextPage();
  void Skip();
  void MoveStrip();
  void UpdateButtons();

  int _currentPage = 0;
  int _currentX = 0;
  float _dragCheckDistance = 0;
  bool _touched = false;
  engine::Vec2 _beginePoint{};
  bool _finished = false;
};

}  // namespace qb
