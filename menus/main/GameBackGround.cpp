/*
 * Cross-fades two picture layers through a list of pictures. Start shows the first two, then
 * FixedUpdate does the work of one state per call; _index names the front picture and the back
 * layer holds the one after it.
 */
#include "menus/main/GameBackGround.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Picture.h"

namespace qb {

engine::Picture* GameBackGround::Layer(engine::ObjectId id) const {
  engine::GameObject* o = engine::Engine::Get().Resolve(id);
  return o ? o->GetComponent<engine::Picture>() : nullptr;
}

// Wraps any index into the list: with three pictures 3 gives 0 and -1 gives 2. The list must not
// be empty, or the remainder divides by zero; both callers test that first.
const std::string& GameBackGround::PictureAt(int index) const {
  const int n = static_cast<int>(BackImage.size());
  return BackImage[static_cast<std::size_t>(((index % n) + n) % n)];
}

void GameBackGround::Start() {
  _state = 0;
  _index = 0;
  _changedAt = engine::Time::time();
  if (BackImage.empty()) return;
  if (auto* front = Layer(FrontImage)) {
    front->SetSprite(PictureAt(0));
    front->SetAlpha(1);
  }
  if (auto* back = Layer(BackImageLayer)) {
    back->SetSprite(PictureAt(1));
    back->SetAlpha(0);
  }
}

void GameBackGround::FixedUpdate() {
  if (BackImage.empty()) return;
  engine::Picture* front = Layer(FrontImage);
  engine::Picture* back = Layer(BackImageLayer);
  if (!front || !back) return;
  switch (_state) {
    case 0:
      if (engine::Time::time() - _changedAt > ChangeTime) _state = 1;
      break;
    case 1:
      // Kept within 0..1 so the layers never draw brighter than their picture.
      front->SetAlpha(std::max(0.0f, front->alpha() - Speed));
      back->SetAlpha(std::min(1.0f, back->alpha() + Speed));
      if (front->alpha() <= 0) _state = 2;
      break;
    case 2:
      // The front takes the picture the back already shows in full, so its jump to alpha 1 is not
      // seen.
      _index = (_index + 1) % static_cast<int>(BackImage.size());
      front->SetSprite(PictureAt(_index));
      front->SetAlpha(1);
      _state = 3;
      break;
    case 3:
      back->SetSprite(PictureAt(_index + 1));
      back->SetAlpha(0);
      _changedAt = engine::Time::time();
      _state = 0;
      break;
    default:
      _state = 0;
      break;
  }
}

}  // namespace qb
