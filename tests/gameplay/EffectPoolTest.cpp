// Play effects from the bus: pooled bursts and their limits, the plus-count picture, the hit flash, the
// line-clear burst and the glow and background looks.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/effects/PlayEffects.h"

namespace {

using namespace scenetest;
using Effect = qb::EffectFactory::Effect;
using engine::Vec3;

// Drives the scene's effects by message: a test sends what the play code would send, then reads
// how many pooled copies of an effect are in use, or which scene objects are active. Bursts appear
// during the send itself, so counts can be checked with no frame in between. Time moves only when
// a test steps it, at 0.02 s a frame, which is what the frame counts below are worked out from.
class EffectPoolTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LoadScene();
  }
  // Puts a null sender in front of the payload, so a test names just the message and its values.
  template <MessageID ID, class... A>
  void Send(A&&... payload) {
    qb::MessageManager::Instance().Send<ID>(nullptr, std::forward<A>(payload)...);
  }
  qb::EffectFactory& factory() const { return *refs().effectFactory; }
  qb::EffectController& effects() const { return *refs().effectController; }
  bool On(engine::GameObject* o) const { return o && o->activeSelf(); }
};

TEST_F(EffectPoolTest, HitBurstsStopAtTheirLimitEachOnItsOwn) {
  // No frame passes between the sends, so no burst runs out and the counts stay exact. A `Frames`
  // call in here could let early ones go back and hide the limit.
  for (int i = 0; i < 11; ++i) Send<MessageID::Play_Effect_Collison_Brick>(Vec3{0, static_cast<float>(i) * 0.1f, 0});
  EXPECT_EQ(factory().InUse(Effect::CircleParticle), 11);
  EXPECT_EQ(factory().InUse(Effect::BrickBreakerParticle), 11);
  // With 11 circles in use a wall hit shows its star burst but no circle.
  Send<MessageID::Play_Effect_Collison_Wall>(Vec3{1, 1, 0});
  EXPECT_EQ(factory().InUse(Effect::CircleParticle), 11);
  EXPECT_EQ(factory().InUse(Effect::StartParticle), 1);
  // The pool is already full from the brick hits, so 30 destroyed bricks leave it at 11 instead of
  // raising it to 41.
  for (int i = 0; i < 30; ++i) Send<MessageID::Play_Brick_Destroy>(Vec3{0, 0, 0});
  EXPECT_EQ(factory().InUse(Effect::BrickBreakerParticle), 11);
}

TEST_F(EffectPoolTest, UnlimitedEffectsAreNotCapped) {
  for (int i = 0; i < 20; ++i) Send<MessageID::Play_Effect_Collison_BallItem>(Vec3{0, 0, 0});
  EXPECT_EQ(factory().InUse(Effect::ItemParticle), 20);
  // Each item hit asks for a circle too. The 20 sends give 20 item bursts but stop at 11 circles,
  // so a limit on one effect does not hold back another shown by the same message.
  EXPECT_EQ(factory().InUse(Effect::CircleParticle), 11);
}

TEST_F(EffectPoolTest, EffectsGoBackToTheirPoolsAfterTheirDurations) {
  Send<MessageID::Play_Effect_Collison_Wall>(Vec3{0.5f, 2, 0});
  engine::GameObject* circle = nullptr;
  // One hit was sent, so the loop finds one flash. The pointer is kept because the object outlives
  // its use: it is still read at the end, after it has gone back to its pool.
  for (auto* o : engine::GameObject::FindObjectsOfType<qb::BrickCollisionEffect>()) circle = &o->gameObject();
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->transform().position(), (Vec3{0.5f, 2, 0}));
  Frames(18);  // 0.36 s: the flash (0.3 s + 0.1 s) is still out
  EXPECT_EQ(factory().InUse(Effect::CircleParticle), 1);
  // 22 frames make 0.44 s, just past the flash's 0.4 s.
  Frames(4);
  EXPECT_EQ(factory().InUse(Effect::CircleParticle), 0);
  Frames(20);
  EXPECT_EQ(factory().InUse(Effect::StartParticle), 0);
  // Every pooled copy lives under the scene's effect pool holder.
  EXPECT_EQ(circle->parent()->parent(), refs().effectPools);
}

TEST_F(EffectPoolTest, TheHitFlashShowsTheVolleysVariantAndFades) {
  // The variant is set before the hit, since the flash takes the number in force when it is shown.
  // It is also the index into `SpriteList`, which gives the expected colour.
  Send<MessageID::Play_Effect_Set_CollisonEffectNumber>(4);
  Send<MessageID::Play_Effect_Collison_Brick>(Vec3{0, 0, 0});
  auto* flash = engine::GameObject::FindObjectOfType<qb::BrickCollisionEffect>();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->EffectIndex(), 4);
  auto* picture = flash->gameObject().GetComponent<engine::SpriteRenderer>();
  const engine::Color want = flash->SpriteList[4].color;
  EXPECT_EQ(picture->color.r, want.r);
  EXPECT_EQ(picture->color.a, 1.0f);
  // 0.16 s in, the flash is partly faded, so alpha has to lie strictly between the two ends.
  Frames(8);
  EXPECT_LT(picture->color.a, 1.0f);
  EXPECT_GT(picture->color.a, 0.0f);
}

TEST_F(EffectPoolTest, APlusPictureShowsOnlyForItsCounts) {
  struct Case {
    int count;
    int picture;
  };
  // The round tens listed map to count / 10, so 90 gives picture 9, while 5 and 99 have pictures
  // of their own. -1 marks a count that shows nothing.
  const Case cases[] = {{5, 0}, {10, 1}, {20, 2}, {90, 9}, {99, 10}, {15, -1}, {1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Send<MessageID::Play_Effect_PlusBall>(qb::PlusBallEffect{Vec3{0, 1, 0}, c.count});
    if (c.picture < 0) {
      EXPECT_EQ(factory().InUse(Effect::PlusImage), 0);
      continue;
    }
    ASSERT_EQ(factory().InUse(Effect::PlusImage), 1);
    auto* plus = engine::GameObject::FindObjectOfType<qb::PlusImage>();
    EXPECT_EQ(plus->ShownIndex(), c.picture);
    EXPECT_EQ(plus->transform().localScale().x, 0.0f);
    Frames(26);  // grown in 0.5 s
    EXPECT_NEAR(plus->transform().localScale().x, 1.0f, 1e-4f);
    Frames(70);  // then 1.5 s more
    EXPECT_EQ(factory().InUse(Effect::PlusImage), 1);
    // 26 + 70 + 6 frames make 2.04 s, just past the 2 s of growing and staying; the check before
    // it falls at 1.92 s. The picture must be gone here, or the next case would count two.
    Frames(6);
    EXPECT_EQ(factory().InUse(Effect::PlusImage), 0);
  }
}

TEST_F(EffectPoolTest, TheLineClearBurstShowsWhereTheBarMetTheRowThenHides) {
  Send<MessageID::Play_Effect_BoxCol>(Vec3{0, 1.5f, 0});
  ASSERT_TRUE(On(effects().BoxCol));
  EXPECT_EQ(effects().BoxCol->transform().position(), (Vec3{0, 1.5f, 0}));
  ASSERT_TRUE(RunUntil([&] { return !On(effects().BoxCol); }, 100));
  // Compares the scene clock itself, not a difference, so the burst has to be sent near time zero.
  // Ten frames stepped before the send would add 0.2 s and break the 0.05 s tolerance.
  EXPECT_NEAR(engine::Time::time(), effects().BoxColDuration() + 0.02, 0.05);
}

// The steps build on each other in one scene: each message starts from the looks the one before it
// left, so their order matters.
TEST_F(EffectPoolTest, WarningGameOverAndContinueSwitchTheLooks) {
  auto& c = effects();
  Send<MessageID::Play_Effect_BackgroundEffect>(qb::ModeType::Normal);
  EXPECT_TRUE(On(c.BackgroundEffect));
  EXPECT_FALSE(On(c.BackgroundBossEffect));
  Send<MessageID::Play_Warning>(1);
  EXPECT_TRUE(On(c.BottomWallWaningEffect));
  EXPECT_FALSE(On(c.BottomWallEffect));
  EXPECT_TRUE(On(c.BackgroundWarningEffect));
  EXPECT_FALSE(On(c.BackgroundEffect));
  Send<MessageID::Play_GameOver>(std::vector<int>{1, 2, 3});
  EXPECT_TRUE(On(c.GameOver));
  EXPECT_FALSE(On(c.BottomWallEffect));
  EXPECT_FALSE(On(c.BottomWallWaningEffect));
  // A warning during game over changes no glow.
  Send<MessageID::Play_Warning>(0);
  EXPECT_FALSE(On(c.BottomWallEffect));
  EXPECT_TRUE(On(c.BackgroundWarningEffect));
  Send<MessageID::Play_Continue>();
  EXPECT_TRUE(On(c.BottomWallEffect));
  EXPECT_TRUE(On(c.BackgroundEffect));
  EXPECT_FALSE(On(c.BackgroundWarningEffect));
  EXPECT_FALSE(On(c.BottomWallWaningEffect));
  EXPECT_FALSE(On(c.GameOver));
  Send<MessageID::Play_Effect_BackgroundEffect>(qb::ModeType::BossA);
  EXPECT_TRUE(On(c.BackgroundBossEffect));
  EXPECT_FALSE(On(c.BackgroundEffect));
  // A warning replaces the boss background just as it does the normal one.
  Send<MessageID::Play_Warning>(1);
  EXPECT_FALSE(On(c.BackgroundBossEffect));
}

TEST_F(EffectPoolTest, ABallHittingBricksAndWallsShowsBurstsThroughTheBus) {
  // Bursts come from real collisions here, so the board is emptied first and the ball has just the
  // one placed brick to hit.
  ClearBoardNow();
  PlaceBrick(qb::BrickType::Brick01G, 3, 1.0f, 50);
  auto* b = Ball(qb::CharacterID::Character_001, {0, -2.0f, 0});
  b->Fire(0, 1);
  ASSERT_TRUE(RunUntil([&] { return factory().InUse(Effect::BrickBreakerParticle) > 0; }, 100));
  EXPECT_GE(factory().InUse(Effect::CircleParticle), 1);
}

}  // namespace
