/*
 * Turns boss messages into label texts and star animations. Two scores are kept: _accScore takes
 * points as they arrive, and _currentScore is the displayed value that UpdateScore brings up to
 * it. Stars are rated through the stage data, so ratings are skipped until Play_Boss_Data has
 * delivered it.
 */
#include "gameplay/hud/BossInfo.h"

#include <algorithm>
#include <cstdio>

#include "boss/BossData.h"
#include "core/MessagePayloads.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "gameplay/hud/BossResume.h"
#include "gameplay/hud/NumberFormat.h"

namespace qb {

std::string BossInfo::FormatPlayTime(int seconds) {
  // A negative time shows as zero.
  const int s = std::max(seconds, 0);
  char text[16];
  // 3661 gives 01:01:01, and 90000, which is 25 hours, gives 01:00:00.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
  return text;
}

std::string BossInfo::FormatScore(std::int64_t score) { return score == 0 ? std::string() : hud::FormatNumber(score); }

void BossInfo::Awake() {
  auto& bus = MessageManager::Instance();
  bus.Subscribe<MessageID::Play_Boss_Data>(this, &BossInfo::MessagePlayBossData);
  bus.Subscribe<MessageID::Play_Boss_PlayTime>(this, &BossInfo::MessagePlayBossPlayTime);
  bus.Subscribe<MessageID::Play_Boss_Score>(this, &BossInfo::MessagePlayBossScore);
  bus.Subscribe<MessageID::Play_Brick_Ready>(this, &BossInfo::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_Brick_Ready_ContinueAfter>(this, &BossInfo::MessagePlayBrickReady);
  bus.Subscribe<MessageID::Play_Boss_GameClear>(this, &BossInfo::MessagePlayBossGameClear);
  // A score of 0 formats to an empty text, so this clears whatever the label held.
  ShowScore();
}

void BossInfo::MessagePlayBossData(MessageSender, const BossData* data) {
  // Only the pointer is kept, so the data must stay alive while this component uses it. Null
  // switches the rating off.
  _bossData = data;
  if (!data) return;
  if (auto* name = BossName.get()) name->SetText(data->Name2());
  // A resumed run goes on with the score it had; it shows at once, without counting up.
  if (const BossSaveData* resumed = ResumedBossRun(*data)) {
    // Setting both scores equal leaves UpdateScore nothing to count.
    _accScore = _currentScore = resumed->BossScore;
    ShowScore();
  }
}

void BossInfo::MessagePlayBossPlayTime(MessageSender, int seconds) {
  if (auto* time = Time.get()) time->SetText(FormatPlayTime(seconds));
}

void BossInfo::MessagePlayBossScore(MessageSender, int points) {
  _accScore += points;
  UpdateScore();
}

// The board announces the turns played so far, so the turn about to be played is one more. Counted
// from the payload rather than by messages, a resumed run rates the turn it is really at.
void BossInfo::MessagePlayBrickReady(MessageSender, int turnsPlayed) {
  _turn = turnsPlayed + 1;
  if (_bossData) SetStars(_bossData->StarCount(_turn));
}

void BossInfo::MessagePlayBossGameClear(MessageSender, const BossClearResult& result) {
  // The volleys used are already the full count, so no turn is added as in MessagePlayBrickReady.
  if (_bossData) SetStars(_bossData->StarCount(result.volleys));
}

void BossInfo::ShowScore() {
  if (auto* score = Score.get()) score->SetText(FormatScore(_currentScore));
}

void BossInfo::UpdateScore() {
  // Points that arrive during a count-up wait in _accScore. If 50 come while 0 to 100 is running,
  // its completion starts another count from 100 to 150.
  if (_accScore == _currentScore || _scoreAnimation) return;
  _scoreAnimation = true;
  // The tween's callbacks may run after the component is gone; they go through this reference and
  // do nothing when it is empty.
  const engine::ComponentRef<BossInfo> self(this);
  engine::Tweens()
      .Number<std::int64_t>(_currentScore, _accScore, SCORE_COUNT_SECONDS,
                            [self](std::int64_t value) {
                              if (BossInfo* info = self.get()) {
                                info->_currentScore = value;
                                info->ShowScore();
                              }
                            })
      .SetUnscaled()
      .SetTarget(&gameObject())
      .OnComplete([self] {
        if (BossInfo* info = self.get()) {
          // Cleared first, or UpdateScore would return at once and leave waiting points uncounted.
          info->_scoreAnimation = false;
          info->UpdateScore();
        }
      });
}

void BossInfo::SetStars(int rating) {
  // Keeps the star indexes below within the array.
  rating = std::clamp(rating, 0, 3);
  if (rating >= _starCount) {
    _starCount = rating;
    return;
  }
  auto& tweens = engine::Tweens();
  for (int k = 0; k < _starCount - rating; ++k) {
    // Stars go from index 0 upwards: a fall from 3 to 1 removes indexes 0 and 1, and a later fall
    // to 0 removes index 2.
    engine::Picture* star = Stars[static_cast<std::size_t>(3 - _starCount + k)].get();
    if (!star) continue;
    engine::GameObject* object = &star->gameObject();
    const engine::Vec3 scale = object->transform().localScale();
    tweens.Scale(object, scale * STAR_REMOVE_SCALE, STAR_REMOVE_SECONDS).SetUnscaled();
    tweens.FadeMember(*star, &engine::Picture::color, &engine::Picture::SetColor, 0.0f, STAR_REMOVE_SECONDS)
        .SetUnscaled();
  }
  _starCount = rating;
}

}  // namespace qb
