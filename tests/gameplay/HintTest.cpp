// The hints on the play screen follow the turn: the finger shows while the board waits for a shot, the
// marker slides with the aim.
#include "PlayTestSupport.h"
#include "gameplay/hints/Hints.h"

namespace {

using namespace playtest;

class HintTest : public PlaySceneTest {
 protected:
  engine::GameObject* Finger() {
    return &engine::GameObject::FindObjectOfType<qb::TouchFingerDirection>(true)->gameObject();
  }
  engine::GameObject* Mark() { return &engine::GameObject::FindObjectOfType<qb::TouchMark>(true)->gameObject(); }
};

TEST_F(HintTest, TheFingerShowsWhileTheBoardWaitsForAShot) {
  StartRun(qb::ModeType::Normal, qb::CharacterID::Character_001, 3);
  EXPECT_TRUE(Finger()->activeSelf());
  const engine::Vec2 p = OffsetPressFor(-30.0f);
  Down(p);
  EXPECT_FALSE(Finger()->activeSelf());  // the first touch
  Up(p);
  ASSERT_TRUE(FinishVolley());
  EXPECT_TRUE(Finger()->activeSelf());  // the next board-ready
  Frames(25);
  const float x = Finger()->transform().localPosition().x;
  EXPECT_GT(x, -qb::kTouchHintTravel);  // it moves
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Bottom_Collision>(nullptr, engine::Vec3{});
  EXPECT_FALSE(Finger()->activeSelf());  // a returning ball hides it too
}

TEST_F(HintTest, TheMarkerFollowsTheAimAndComesBackEachTurn) {
  StartRun();
  // Pointing almost level to the right: past the full right aim.
  const engine::Vec2 p = ToScreen(pc()->launchPoint()) + engine::Vec2{300, 10};
  Down(p);
  EXPECT_FLOAT_EQ(Mark()->transform().localPosition().x, qb::kTouchHintTravel);
  Up(p);
  ASSERT_TRUE(FinishVolley());
  EXPECT_FLOAT_EQ(Mark()->transform().localPosition().x, 0.0f);
}

}  // namespace
