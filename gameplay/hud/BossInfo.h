#pragma once
// The boss run's stage name, play clock, boss score and star rating. The score counts up to the points
// received in 0.3 s steps (unscaled time; a count-up that ends with points waiting starts the next one).
// The rating is the stage's StarCount of the turn being played, or of the volleys used once cleared; a
// lost star grows and fades away (unscaled time) and never comes back during the run.
#include <array>
#include <cstdint>
#include <string>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

struct BossData;
struct BossClearResult;

class BossInfo : public engine::Component {
 public:
  static constexpr float SCORE_COUNT_SECONDS = 0.3f;
  static constexpr float STAR_REMOVE_SECONDS = 1.0f;
  static constexpr float STAR_REMOVE_SCALE = 2.2f;

  engine::ComponentRef<engine::Label> BossName;
  engine::ComponentRef<engine::Label> Time;
  engine::ComponentRef<engine::Label> Score;
  /// Index 0 is the first star to go.
  std::array<engine::ComponentRef<engine::Picture>, 3> Stars;

  void Awake() override;

  /// "hh:mm:ss" of a play time (the hours part wraps at a day, as a clock does).
  static std::string FormatPlayTime(int seconds);
  /// Thousands grouped with commas; nothing at all for 0.
  static std::string FormatScore(std::int64_t score);

  int starCount() const { return _starCount; }
  int turn() const { return _turn; }
  std::int64_t accScore() const { return _accScore; }
  std::int64_t currentScore() const { return _currentScore; }
  bool scoreAnimation() const { return _scoreAnimation; }
  const BossData* bossData() const { return _bossData; }

  void MessagePlayBossData(MessageSender, const BossData* data);
  void MessagePlayBossPlayTime(MessageSender, int seconds);
  void MessagePlayBossScore(MessageSender, int points);
  void MessagePlayBrickReady(MessageSender, int turnsPlayed);
  void MessagePlayBossGameClear(MessageSender, const BossClearResult& result);

 private:
  void UpdateScore();
  void ShowScore();
  void SetStars(int rating);

  int _starCount = 3;
  int _turn = 1;
  const BossData* _bossData = nullptr;
  std::int64_t _accScore = 0;
  std::int64_t _currentScore = 0;
  bool _scoreAnimation = false;
};

}  // namespace qb
