/*
 * Cross-fades two pictures through the sprites of Sprite_Image in a ring. Awake puts the first
 * sprite on the main picture and the following one on the invisible sub picture. FixedUpdate then
 * walks ChangeState through hold, fade, main swap and sub reload, at most one step per tick.
 */
#include "gameplay/input/GameTouchArea.h"

#include "engine/platform/Logging.h"
#include "engine/time/Time.h"

namespace qb {

void GameTouchArea::Show(engine::Picture* picture, const std::string& sprite, float alpha) {
  if (!picture) return;
  picture->SetSprite(sprite);
  picture->SetColor({1, 1, 1, alpha});
}

int GameTouchArea::NextNumberCheck(int index) const {
  const int next = index + 1;
  // With three sprites, index 2 wraps to 0; with a single sprite the result is 0 as well.
  return next < static_cast<int>(Sprite_Image.size()) ? next : 0;
}

void GameTouchArea::Awake() {
  if (Sprite_Image.empty()) return;
  MainColorA = 1;
  SubColorA = 0;
  Show(Image_Main.get(), Sprite_Image[0], MainColorA);
  Show(Image_Sub.get(), Sprite_Image[static_cast<std::size_t>(NextNumberCheck(0))], SubColorA);
  NowImageNumber = 0;
  NowTime = engine::Time::time();
  engine::log::Debug("Back Ground Setting");
}

void GameTouchArea::FixedUpdate() {
  if (Sprite_Image.empty()) return;
  const double now = engine::Time::time();
  switch (ChangeState) {
    case 0:
      if (NowTime + ChangeTime < now) ChangeState = 1;
      break;
    case 1: {
      auto* main = Image_Main.get();
      auto* sub = Image_Sub.get();
      // Speed is opacity per fixed tick, not per second. Main reaching 0 ends the fade, whatever
      // sub has reached.
      MainColorA = (main ? main->alpha() : MainColorA) - Speed;
      SubColorA = (sub ? sub->alpha() : SubColorA) + Speed;
      if (main) main->SetColor({1, 1, 1, MainColorA});
      if (sub) sub->SetColor({1, 1, 1, SubColorA});
      if (MainColorA <= 0) ChangeState = 2;
      break;
    }
    case 2:
      // Main takes the sprite that sub is already showing. Sub is hidden only on the next tick, so
      // the sprite stays in view during the swap.
      NowImageNumber = NextNumberCheck(NowImageNumber);
      MainColorA = 1;
      Show(Image_Main.get(), Sprite_Image[static_cast<std::size_t>(NowImageNumber)], MainColorA);
      ChangeState = 3;
      break;
    default:
      SubColorA = 0;
      Show(Image_Sub.get(), Sprite_Image[static_cast<std::size_t>(NextNumberCheck(NowImageNumber))], SubColorA);
      // The next hold is timed from here, so the time spent fading does not shorten it.
      NowTime = now;
      ChangeState = 0;
      break;
  }
}

}  // namespace qb
