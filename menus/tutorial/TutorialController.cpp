/*
 * Turns swipes and button taps into page changes and keeps the page number and the strip's target
 * x in step. Each change follows the same route: set both numbers, slide the strip, refresh the
 * buttons. Leaving goes through Skip, which raises _finished so that later input changes nothing,
 * and then either loads the game scene or destroys the overlay.
 */
#include "menus/tutorial/TutorialController.h"

#include <cmath>

#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Screen.h"
#include "menus/main/MenuChecks.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/LocalTexts.h"

namespace qb {

void TutorialController::Awake() {
  // On a screen 1080 wide the threshold is 1080 × 0.3 = 324.
  _dragCheckDistance = static_cast<float>(engine::Screen::width()) * DRAG_SCREEN_FRACTION;
  UpdateButtons();
  if (auto* texts = gameObject().GetComponent<ui::LocalTexts>()) texts->SetTexts();
}

void TutorialController::Start() {
  if (AdManager* ads = AdManager::Instance()) ads->MoveUpper();
}

void TutorialController::Update() {
  if (_finished) return;
  const engine::Input& input = engine::Input::Global();
  if (input.GetMouseButtonDown(0)) {
    _beginePoint = input.MousePosition();
    _touched = true;
  }
  // _touched ties the release to a press seen here, so letting go of a press made before the
  // overlay opened turns no page.
  if (input.GetMouseButtonUp(0) && _touched) {
    _touched = false;
    const engine::Vec2 release = input.MousePosition();
    const float dx = release.x - _beginePoint.x;
    const float dy = release.y - _beginePoint.y;
    // The length counts both axes, but the direction comes from dx alone. With a threshold of 324,
    // a move of (-300, 200) is about 361 long and goes on a page; (300, 100) is about 316 and does
    // nothing.
    if (std::sqrt(dx * dx + dy * dy) > _dragCheckDistance) {
      if (dx > 0)
        PrevPage();
      else
        NextPage();
    }
  }
}

void TutorialController::OnClickLeft() {
  PrevPage();
  SoundManager::Play();
}

void TutorialController::OnClickRight() {
  NextPage();
  SoundManager::Play();
}

void TutorialController::OnClickSkip() {
  Skip();
  SoundManager::Play();
}

void TutorialController::PrevPage() {
  if (_finished || _currentPage == 0) return;
  --_currentPage;
  _currentX += PAGE_WIDTH;
  MoveStrip();
  UpdateButtons();
}

void TutorialController::NextPage() {
  if (_finished) return;
  // The last of the 11 pages has index 10: from page 9 the test is 10 > 10 and the page turns,
  // from page 10 it is 11 > 10 and the tutorial finishes.
  if (_currentPage + 1 > MAX_PAGE - 1) {
    Skip();
    return;
  }
  ++_currentPage;
  _currentX -= PAGE_WIDTH;
  MoveStrip();
  UpdateButtons();
}

void TutorialController::FishTutorial() {
  if (_finished) return;
  _currentPage = FISH_PAGE;
  // The same x that seven single steps from page 0 would give, so paging on from here stays
  // aligned.
  _currentX = -PAGE_WIDTH * FISH_PAGE;
  MoveStrip();
  UpdateButtons();
}

void TutorialController::Skip() {
  if (_finished) return;
  // Raised first, so a further tap or swipe cannot send the event or start a load a second time.
  _finished = true;
  AnalyticsManager::Instance().SendEvent(AnalyticsManager::ActionName::Skip, AnalyticsManager::ActionName::Skip);
  GameSceneManager* scenes = GameSceneManager::Instance();
  // If any one of these conditions fails, the overlay just closes. The pointer is tested before
  // IsLoading is asked through it.
  const bool startRun = TempDataManager::Instance().HasData(TempDataManager::Key::Mode) &&
                        menu::SceneAvailable(SceneIndex::GameScene) && scenes && !scenes->IsLoading();
  if (startRun) {
    // Leaving the screen: its subscriptions go with it. When the overlay only closes, the screen under
    // it stays and keeps its own.
    MessageManager::Instance().Clear();
    AnalyticsManager::Instance().SendView(AnalyticsManager::SceneName::GamePlay_Normal);
    scenes->LoadScene(SceneIndex::GameScene);
    return;
  }
  engine::GameObject::Destroy(&gameObject());
}

void TutorialController::MoveStrip() {
  engine::GameObject* strip = engine::Live(Strip);
  if (!strip) return;
  auto& tweens = engine::Tweens();
  // The old slide is stopped so that quick taps do not leave two tweens pulling at the strip. The
  // target is an absolute x, so an interrupted slide causes no drift.
  tweens.Kill(strip);
  tweens.MoveLocalX(strip, static_cast<float>(_currentX), STRIP_MOVE_DURATION);
}

void TutorialController::UpdateButtons() {
  if (engine::GameObject* left = engine::Live(LeftButton)) left->SetActive(_currentPage != 0);
  if (engine::GameObject* icon = engine::Live(RightIcon))
    if (auto* picture = icon->GetComponent<engine::Picture>())
      picture->SetSprite(_currentPage >= MAX_PAGE - 1 ? "Textures/UI/Icon_Check" : "Textures/UI/Icon_ArrowRight");
}

}  // namespace qb
