// Volleys through the real scene: balls per firing tick for each pattern, total landings, the first
// landing as the next launch point, two aim lines, the multi-shot spread and the recall.
#include "PlayTestSupport.h"
#include "run/ReplayRecorder.h"

namespace {

using namespace playtest;
using qb::CharacterID;
using qb::ModeType;

class PlayVolleyTest : public PlaySceneTest {
 protected:
  /// Fires at `angle` and records, for every physics step until the queue is empty, how many of the
  /// player's balls left in it; returns the non-empty ticks and the step index of each.
  std::vector<int> FireAndCountTicks(float angle, std::vector<int>* tickSteps = nullptr) {
    std::vector<bool> moving(pc()->balls().size(), false);
    std::vector<int> ticks;
    Shoot(angle);
    for (int step = 0; step < 2000 && (pc()->queuedBalls() > 0 || ticks.empty()); ++step) {
      Frame();  // one physics step per frame
      int fired = 0;
      const auto& balls = pc()->balls();
      for (std::size_t i = 0; i < balls.size(); ++i)
        if (!moving[i] && balls[i]->IsMoving()) {
          moving[i] = true;
          ++fired;
        }
      if (fired > 0) {
        ticks.push_back(fired);
        if (tickSteps) tickSteps->push_back(step);
      }
    }
    return ticks;
  }
};

struct PatternCase {
  CharacterID ball;
  int balls;
  std::vector<int> perTick;
  int landings;
};

class PlayPatternTest : public PlayVolleyTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PlayPatternTest, BallsPerTickAndLandings) {
  const PatternCase& c = GetParam();
  // A first row with no pick-up on the volley's way: the player's set stays as it was.
  qb::ReplayRecorder::Instance().SetNextRunSeed(1);
  StartRun(ModeType::Normal, c.ball, c.balls);
  ASSERT_EQ(pc()->ballCount(), c.balls);
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Bottom_Collision});
  std::vector<int> steps;
  EXPECT_EQ(FireAndCountTicks(-25.0f, &steps), c.perTick);
  // One tick every 0.05 s of physics time: with 0.02 s steps, every third step.
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 3) << "tick " << i;
  ASSERT_TRUE(FinishVolley());
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), c.landings);
  // Extra balls were taken out as they landed; the player's set is unchanged.
  EXPECT_EQ(pc()->extraBallsInFlight(), 0);
  EXPECT_EQ(pc()->ballCount(), c.balls);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlayPatternTest,
                         ::testing::Values(PatternCase{CharacterID::Character_001, 4, {1, 1, 1, 1}, 4},
                                           PatternCase{CharacterID::Character_011, 7, {1, 2, 1, 2, 1}, 7},
                                           PatternCase{CharacterID::Character_012, 5, {1, 2, 2}, 5},
                                           PatternCase{CharacterID::Character_012, 9, {1, 2, 3, 2, 1}, 9},
                                           PatternCase{CharacterID::Character_013, 10, std::vector<int>(10, 1), 14},
                                           PatternCase{CharacterID::Character_014, 6, std::vector<int>(6, 1), 10}),
                         [](const auto& info) {
                           return std::string(qb::ToName(info.param.ball)) + "_" + std::to_string(info.param.balls);
                         });

TEST_F(PlayVolleyTest, TheFirstLandingFixesTheNextLaunchPoint) {
  StartRun(ModeType::Normal, CharacterID::Character_001, 6);
  const float startY = pc()->launchPoint().y;
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Bottom_Collision, MessageID::Play_Direction_SetPosition});
  Shoot(60.0f);
  ASSERT_TRUE(FinishVolley());
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Bottom_Collision), 6);
  const auto first = bus.FirstPayload<MessageID::Play_Ball_Bottom_Collision>();
  const engine::Vec3 launch = pc()->launchPoint();
  EXPECT_FLOAT_EQ(launch.x, first.x);
  EXPECT_FLOAT_EQ(launch.y, startY);  // only x (and z) follow the landing
  for (auto* b : pc()->balls()) {
    EXPECT_FALSE(b->IsMoving());
    EXPECT_FLOAT_EQ(b->transform().position().x, launch.x);
  }
  const auto told = bus.LastPayload<MessageID::Play_Direction_SetPosition>();
  EXPECT_EQ(told, launch);
}

TEST_F(PlayVolleyTest, TwoAimLinesAlternateBetweenTheirAngles) {
  StartRun(ModeType::Normal, CharacterID::Character_002, 6);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Twoshot_Enable>(nullptr, 1);
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Shot});
  FireAndCountTicks(-10.0f);
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  const auto& angles = bus.FirstPayload<MessageID::Play_Ball_Shot>();
  ASSERT_EQ(angles.size(), 2u);
  const auto& balls = pc()->balls();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const float expected = angles[i % 2];
    const float got = qb::NormalizeDegrees(AngleOf(balls[i]->ShotDirection()));
    EXPECT_NEAR(got, expected, 0.01f) << "ball " << i;
  }
}

TEST_F(PlayVolleyTest, TheMultiShotSpreadSweepsFiveDegreesPerBallBackAndForth) {
  StartRun(ModeType::Normal, CharacterID::Character_003, 40);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Multishot_Enable>(nullptr, 1);
  FireAndCountTicks(-30.0f);
  const auto& balls = pc()->balls();
  // Aiming right: 0, 5, ... 85, then back 80, 75, ... down to −85 and up again.
  std::vector<float> offsets;
  for (int o = 0; o <= 85; o += 5) offsets.push_back(static_cast<float>(o));
  for (int o = 80; offsets.size() < balls.size(); o -= 5) offsets.push_back(static_cast<float>(o));
  for (std::size_t i = 0; i < balls.size(); ++i) {
    const float got = qb::NormalizeDegrees(AngleOf(balls[i]->ShotDirection()));
    EXPECT_NEAR(got, qb::NormalizeDegrees(330.0f + offsets[i]), 0.01f) << "ball " << i;
  }
}

TEST_F(PlayVolleyTest, ARecallBeforeTheFirstBallLeftEndsTheVolleyAtTheFirstLanding) {
  StartRun(ModeType::Normal, CharacterID::Character_001, 8);
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_All_Stop, MessageID::Play_Ball_Set_Position});
  Shoot(-30.0f);
  ASSERT_EQ(pc()->queuedBalls(), 8);  // the shot is in, no tick yet
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
  EXPECT_EQ(pc()->shotBallCheckCount(), 0);
  EXPECT_EQ(pc()->queuedBalls(), 8);  // nothing to recall yet: the queue keeps firing
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Set_Position), 0);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_All_Stop) > 0; }, 3000));
  // Every ball is home at the first ball's position and nothing flies on into the next turn.
  Frames(10);
  const float x = pc()->balls().front()->transform().position().x;
  for (auto* b : pc()->balls()) {
    EXPECT_FALSE(b->IsMoving());
    EXPECT_FLOAT_EQ(b->transform().position().x, x);
  }
  EXPECT_EQ(pc()->queuedBalls(), 0);
}

TEST_F(PlayVolleyTest, ARecallInFlightBringsEveryBallHome) {
  StartRun(ModeType::Normal, CharacterID::Character_001, 8);
  BusRecorder bus;
  bus.Watch({MessageID::Play_Ball_Set_Position, MessageID::Play_Ball_All_Stop});
  Shoot(-30.0f);
  Frames(9);  // three ticks: three balls out, five queued
  ASSERT_EQ(pc()->queuedBalls(), 5);
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
  EXPECT_EQ(pc()->queuedBalls(), 0);
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Set_Position), 1);
  const auto to = bus.FirstPayload<MessageID::Play_Ball_Set_Position>();
  EXPECT_FLOAT_EQ(to.y, pc()->launchPoint().y - 0.1f);
  ASSERT_TRUE(FinishVolley(200));
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_All_Stop), 1);
}

}  // namespace
