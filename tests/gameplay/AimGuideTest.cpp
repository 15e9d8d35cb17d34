// The aim guides in the real scene: the published shot angles, the straight and the bouncing line, the
// choice of guide for the twin-shot ball and the two-line guide's swing.
#include "PlayTestSupport.h"
#include "engine/ui/LineRenderer.h"
#include "gameplay/aim/ShotDirection.h"
#include "gameplay/floor/GameLayout.h"

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;

class AimGuideTest : public PlaySceneTest {
 protected:
  qb::ShotDirection* Guide() { return engine::GameObject::FindObjectOfType<qb::ShotDirection>(true); }
  qb::ShotDirectionRotate* TwoLines() { return engine::GameObject::FindObjectOfType<qb::ShotDirectionRotate>(true); }
  /// The drawing in use of a guide's first line.
  engine::LineRenderer* Drawing(qb::ShotLine* line) {
    return line->currentLine()->gameObject().GetComponent<engine::LineRenderer>();
  }
  /// Presses where the offset drag aims at `angle` and keeps the finger down.
  engine::Vec2 Hold(float angle) {
    const engine::Vec2 p = OffsetPressFor(angle);
    Down(p);
    return p;
  }
  BusRecorder bus;
};

TEST_F(AimGuideTest, TheShotCarriesTheLineAnglesFromZeroTo360) {
  StartRun();
  bus.Watch({MessageID::Play_Ball_Shot});
  const struct { float aim, published; } cases[] = {{-30.0f, 330.0f}, {45.0f, 45.0f}};
  for (const auto& c : cases) {
    Shoot(c.aim);
    ASSERT_TRUE(bus.Last(MessageID::Play_Ball_Shot));
    const auto& angles = bus.LastPayload<MessageID::Play_Ball_Shot>();
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_NEAR(angles[0], c.published, 1e-3f);
    ASSERT_TRUE(FinishVolley());
  }
}

TEST_F(AimGuideTest, TheStraightLineEndsAtTheFirstWall) {
  StartRun();
  Hold(-80.0f);
  auto* guide = Guide();
  ASSERT_TRUE(guide->gameObject().activeSelf());
  engine::LineRenderer* line = Drawing(guide->Lines[0].get());
  ASSERT_EQ(line->positionCount(), 2);
  const engine::Vec3 from = line->GetPosition(0), to = line->GetPosition(1);
  EXPECT_NEAR(from.x, pc()->launchPoint().x, 1e-4f);
  EXPECT_NEAR(to.x, qb::layout::FIELD_HALF_WIDTH, 1e-3f);  // the right wall's inner face
  const float angle = std::atan2(-(to.x - from.x), to.y - from.y) * engine::kRad2Deg;
  EXPECT_NEAR(angle, -80.0f, 0.05f);
}

TEST_F(AimGuideTest, WithTheGuideItemANearlyVerticalAimBouncesDownKeepingItsSide) {
  auto& user = qb::UserManager::Instance();
  user.AddSpecialItem(qb::SpecialItemID::Guide);
  user.SelectSpecialItem(qb::SpecialItemID::Guide, true);
  StartRun();
  Hold(-4.0f);
  engine::LineRenderer* line = Drawing(Guide()->Lines[0].get());
  ASSERT_EQ(line->positionCount(), 3);
  const engine::Vec3 a = line->GetPosition(0), hit = line->GetPosition(1), b = line->GetPosition(2);
  EXPECT_GT(hit.y, 3.5f);  // the top wall or the top row
  EXPECT_LT(b.y, hit.y);   // comes back down
  // Still heading right, at the same slope as on the way up.
  EXPECT_GT(b.x, hit.x);
  EXPECT_NEAR((b.x - hit.x) / (hit.y - b.y), (hit.x - a.x) / (hit.y - a.y), 1e-3f);
}

TEST_F(AimGuideTest, TheTwinShotBallWithItsSwitchOffUsesTheOrdinaryGuide) {
  StartRun(ModeType::Normal, CharacterID::Character_002);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Twoshot_Enable>(nullptr, 0);
  bus.Watch({MessageID::Play_Ball_Shot});
  Hold(20.0f);
  EXPECT_TRUE(Guide()->gameObject().activeSelf());
  EXPECT_FALSE(TwoLines()->gameObject().activeSelf());
  Up(OffsetPressFor(20.0f));
  const auto& angles = bus.LastPayload<MessageID::Play_Ball_Shot>();
  EXPECT_EQ(angles.size(), 1u);
}

TEST_F(AimGuideTest, TheTwoLinesSwingOnlyOnceTheAimRests) {
  StartRun(ModeType::Normal, CharacterID::Character_002);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Twoshot_Enable>(nullptr, 1);
  auto* guide = TwoLines();
  const float start = guide->Line01->transform().localRotation();
  engine::Vec2 p = Hold(10.0f);
  ASSERT_TRUE(guide->gameObject().activeSelf());
  EXPECT_FALSE(Guide()->gameObject().activeSelf());
  // Dragging every frame for a second: the lines keep their starting spread.
  for (int i = 0; i < 50; ++i) {
    p.x += (i % 2 ? -3.0f : 3.0f);
    Move(p);
  }
  EXPECT_FALSE(guide->swinging());
  EXPECT_FLOAT_EQ(guide->Line01->transform().localRotation(), start);
  // At rest for 0.3 s the swing starts.
  Frames(14);
  EXPECT_FALSE(guide->swinging());
  Frames(2);
  EXPECT_TRUE(guide->swinging());
  Frames(40);
  const float spread = guide->Line01->transform().localRotation();
  EXPECT_NE(spread, start);
  EXPECT_FLOAT_EQ(guide->Line02->transform().localRotation(), -spread);
  bus.Watch({MessageID::Play_Ball_Shot});
  Up(p);
  const auto& angles = bus.LastPayload<MessageID::Play_Ball_Shot>();
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(qb::NormalizeDegrees(angles[0] - angles[1]), qb::NormalizeDegrees(2 * spread), 1e-3f);
  EXPECT_FALSE(guide->gameObject().activeSelf());
  EXPECT_FALSE(guide->swinging());
}

TEST_F(AimGuideTest, ACancelledTouchHidesTheGuideWithoutAShot) {
  StartRun();
  bus.Watch({MessageID::Play_Ball_Shot});
  Hold(30.0f);
  ASSERT_TRUE(Guide()->gameObject().activeSelf());
  qb::MessageManager::Instance().Send<MessageID::Play_Touch_Cancel>();
  EXPECT_FALSE(Guide()->gameObject().activeSelf());
  Up(OffsetPressFor(30.0f));
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
}

}  // namespace
