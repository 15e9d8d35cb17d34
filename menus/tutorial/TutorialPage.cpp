/*
 * Slides one page sideways through a shared helper that kills the object's running tween first, so
 * two moves do not compete.
 */
#include "menus/tutorial/TutorialPage.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace qb {

void TutorialPage::MoveTo(float x) {
  auto& tweens = engine::Tweens();
  tweens.Kill(&gameObject());
  tweens.MoveLocalX(&gameObject(), x, MOVE_DURATION);
}

void TutorialPage::MoveLeft() { MoveTo(-SIDE_X); }
void TutorialPage::MoveRight() { MoveTo(SIDE_X); }
void TutorialPage::MoveCenter() { MoveTo(0); }

}  // namespace qb
