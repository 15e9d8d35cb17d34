/*
 * Adds up boss points and plays a banner when the total reaches the front of a queue of
 * milestones. Awake fills the queue, a resumed run drops what it has already passed, and each
 * score message takes at most one entry. PlayBanner then runs the whole animation through tweens,
 * with the way out started by the completion of the picture's slide in.
 */
#include "gameplay/hud/BossScoreDirection.h"

#include <string>

#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/hud/BossResume.h"

namespace qb {

namespace {

// Must be ascending, since only the front is compared with the score. The first loop stops short
// of 100,000 so that it is not queued twice, which gives 9 + 10 = 19 entries.
std::deque<std::int64_t> Milestones() {
  std::deque<std::int64_t> out;
  for (std::int64_t m = 10'000; m < 100'000; m += 10'000) out.push_back(m);
  for (std::int64_t m = 100'000; m <= 1'000'000; m += 100'000) out.push_back(m);
  return out;
}

}  // namespace

void BossScoreDirection::Awake() {
  _checkScoreList = Milestones();
  if (auto* back = ScoreBack.get()) _baseX = engine::RectTransform::Of(back->gameObject()).anchoredPosition().x;
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Boss_Data>(this, &BossScoreDirection::MessagePlayBossData);
  bus.Subscribe<MessageID::Play_Boss_Score>(this, &BossScoreDirection::MessagePlayBossScore);
}

// Both objects are asked because the picture and its backing move at different times.
bool BossScoreDirection::playing() const {
  auto& tweens = engine::Tweens();
  const auto* image = ScoreImage.get();
  const auto* back = ScoreBack.get();
  return (image && tweens.IsTweening(&image->gameObject())) || (back && tweens.IsTweening(&back->gameObject()));
}

// A resumed run has passed its milestones already: they are not announced again.
void BossScoreDirection::MessagePlayBossData(MessageSender, const BossData* data) {
  if (!data) return;
  if (const BossSaveData* resumed = ResumedBossRun(*data)) {
    // Later points add to the resumed total. With 25,000, the milestones 10,000 and 20,000 are
    // dropped and 30,000 is next.
    _accScore = resumed->BossScore;
    while (!_checkScoreList.empty() && _checkScoreList.front() <= _accScore) _checkScoreList.pop_front();
  }
}

void BossScoreDirection::MessagePlayBossScore(MessageSender, int points) {
  // Once the last milestone is taken, the total is no longer updated.
  if (_checkScoreList.empty()) return;
  _accScore += points;
  if (_accScore < _checkScoreList.front()) return;
  const std::int64_t milestone = _checkScoreList.front();
  // Taken off before playing, so a milestone without a picture is used up as well.
  _checkScoreList.pop_front();
  PlayBanner(milestone);
}

void BossScoreDirection::PlayBanner(std::int64_t s) {
  const std::string sprite = SCORE_PICTURE_FOLDER + std::to_string(s);
  engine::Picture* image = ScoreImage.get();
  engine::Picture* back = ScoreBack.get();
  // Tested before anything changes, so a missing picture leaves a running banner and _lastShown as
  // they were.
  if (!image || !back || !engine::Resources::Exists(sprite, {".svg", ".png"})) return;
  _lastShown = s;
  image->SetSprite(sprite);
  auto& tweens = engine::Tweens();
  auto& imageRect = engine::RectTransform::Of(image->gameObject());
  auto& backRect = engine::RectTransform::Of(back->gameObject());
  // The previous banner may still be moving, so both pieces are stopped and put back to the
  // transparent start position.
  for (engine::Picture* piece : {image, back}) {
    tweens.Kill(&piece->gameObject());
    engine::RectTransform::Of(piece->gameObject()).SetAnchoredPosition({_baseX, 0});
    piece->SetColor({1, 1, 1, 0});
    piece->gameObject().SetActive(true);
  }
  const auto fade = [&tweens](engine::Picture& p, float alpha) {
    return tweens.FadeMember(p, &engine::Picture::color, &engine::Picture::SetColor, alpha, FADE_IN_SECONDS);
  };
  // In: the backing first, the picture half a second later, both speeding up.
  tweens.AnchorMove(backRect, engine::Vec2{0, 0}, SLIDE_IN_SECONDS).SetEase(engine::EaseType::InQuad);
  fade(*back, 1).SetEase(engine::EaseType::InQuad);
  fade(*image, 1).SetEase(engine::EaseType::InQuad).SetDelay(IMAGE_DELAY_SECONDS);
  // The completion runs later, so it gets a copy of the start position and references it can test,
  // and does not depend on this component.
  const float baseX = _baseX;
  const engine::ComponentRef<engine::Picture> imageRef(image), backRef(back);
  tweens.AnchorMove(imageRect, engine::Vec2{0, 0}, SLIDE_IN_SECONDS)
      .SetEase(engine::EaseType::InQuad)
      .SetDelay(IMAGE_DELAY_SECONDS)
      .OnComplete([imageRef, backRef, baseX] {
        // Out to the other side: the picture first, then its backing.
        auto& t = engine::Tweens();
        const auto leave = [&t, baseX](engine::Picture& p, float delay) {
          t.AnchorMove(engine::RectTransform::Of(p.gameObject()), engine::Vec2{-baseX, 0}, SLIDE_IN_SECONDS)
              .SetEase(engine::EaseType::OutQuad)
              .SetDelay(delay);
          t.FadeMember(p, &engine::Picture::color, &engine::Picture::SetColor, 0.0f, FADE_IN_SECONDS)
              .SetEase(engine::EaseType::OutQuad)
              .SetDelay(delay);
        };
        // The picture arrives at 0.5 + 0.3 = 0.8 s. It leaves 0.6 s later, at 1.4 s, and the
        // backing at 1.9 s; the last fade ends at 2.3 s.
        if (engine::Picture* p = imageRef.get()) leave(*p, IMAGE_STAY_SECONDS);
        if (engine::Picture* b = backRef.get()) leave(*b, BACK_STAY_SECONDS);
      });
}

}  // namespace qb
