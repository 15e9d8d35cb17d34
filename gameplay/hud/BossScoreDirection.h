#pragma once
// The boss score's milestone banners (10,000 to 90,000 by ten thousands, 100,000 to 1,000,000 by hundred
// thousands): when the points received reach the next milestone, its picture ("Textures/BossScore/" + the
// milestone) slides in over its backing from the side, stays, and leaves to the other side. One milestone
// per score message; a jump over two shows the second at the next message. Animations run on game time.
#include <cstdint>
#include <deque>

#include "core/MessageManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/ComponentRef.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

struct BossData;

class BossScoreDirection : public engine::Component {
 public:
  static constexpr const char* SCORE_PICTURE_FOLDER = "Textures/BossScore/";
  static constexpr float SLIDE_IN_SECONDS = 0.3f;
  static constexpr float FADE_IN_SECONDS = 0.4f;
  static constexpr float IMAGE_DELAY_SECONDS = 0.5f;
  static constexpr float IMAGE_STAY_SECONDS = 0.6f;
  static constexpr float BACK_STAY_SECONDS = 1.1f;

  engine::ComponentRef<engine::Picture> ScoreImage;
  engine::ComponentRef<engine::Picture> ScoreBack;

  /// Takes the backing's local x as the off-screen start of the slides.
  void Awake() override;

  std::int64_t accScore() const { return _accScore; }
  const std::deque<std::int64_t>& checkScoreList() const { return _checkScoreList; }
  /// The milestone of the banner shown last (0 before any).
  std::int64_t lastShown() const { return _lastShown; }
  /// The banner is on screen (sliding in, staying or leaving).
  bool playing() const;

  void MessagePlayBossData(MessageSender, const BossData* data);
  void MessagePlayBossScore(MessageSender, int points);

  /// Plays the banner of milestone s; nothing when its picture is missing.
  void PlayBanner(std::int64_t s);

 private:
  float _baseX = 0;
  std::int64_t _accScore = 0;
  std::int64_t _lastShown = 0;
  std::deque<std::int64_t> _checkScoreList;
};

}  // namespace qb
