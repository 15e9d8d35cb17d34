// The boss board: pieces built from a layout in the field, the turn limit and its messages, the clear, the
// continue, and the animated pieces moving in the physics world.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "boss/BossData.h"
#include "boss/BossStageData.h"
#include "core/Constants.h"
#include "gameplay/board/BossBoard.h"
#include "gameplay/board/BossPieces.h"

namespace {

using namespace scenetest;
using engine::Vec2;
using engine::Vec3;

// Builds boss boards from JSON layouts inside a loaded boss scene and follows them through turns,
// loss, continue and clear. Load brings up the scene, parses the text and hands it with the stage
// values to Build, so a test that wants other stage values sets them before calling Load. Turns
// are mostly faked by sending the shot, score and stop messages, and the results are read from the
// board and from the watched messages. The last tests let frames pass instead, to follow animated
// pieces and real balls against them.
class BossBoardTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    bus.Watch({MessageID::Play_Brick_Ready, MessageID::Play_Brick_Ready_ContinueAfter,
               MessageID::Play_Boss_BrickAllBroken, MessageID::Play_Boss_GameOver});
    // The values differ from one another where a mix-up would matter: HP 5 must reach the boss
    // brick, PlusBallCount 2 the ball item, and Turn 3 the turn limit.
    stage.Type = "A";
    stage.Number = 1;
    stage.HP = 5;
    stage.StartBallCount = 3;
    stage.PlusBallCount = 2;
    stage.Turn = 3;
  }
  template <MessageID ID, class... A>
  void Send(A&&... payload) {
    qb::MessageManager::Instance().Send<ID>(nullptr, std::forward<A>(payload)...);
  }
  /// The scene of a boss run with the board built from `text`.
  qb::BossBoard& Load(const std::string& text) {
    // The scene comes first because the board that gets built is the one it holds.
    LoadScene(qb::ModeType::BossA);
    std::string error;
    auto parsed = qb::BossStageData::FromJson(text, &error);
    // Non-fatal, because googletest's fatal checks need a function returning void and this one
    // returns the board.
    EXPECT_TRUE(parsed) << error;
    // Kept in the fixture, so the layout outlives this call for as long as the test runs.
    layout = *parsed;
    qb::BossBoard& b = *refs().bossBoard;
    EXPECT_TRUE(b.Build(stage, layout, &error)) << error;
    return b;
  }
  // Fakes one turn without a ball: shot, then the points, then the stop that ends it. With 0
  // points no score message is sent at all. The closing frame lets the board finish its work
  // before the caller counts messages.
  void Volley(int points = 0) {
    Send<MessageID::Play_Ball_Shot>(std::vector<float>{0});
    if (points) Send<MessageID::Play_Boss_Score>(points);
    Send<MessageID::Play_Ball_All_Stop>();
    Frames(1);
  }
  // Searches by Index, the piece's place in the layout's Objects array, so the order of Pieces()
  // does not matter. Returns null when no piece has that index.
  engine::GameObject* Piece(const qb::BossBoard& b, int index) const {
    for (auto* p : b.Pieces())
      if (p->Index == index) return &p->gameObject();
    return nullptr;
  }
  // Layout units are slots 0.9 wide and 0.75 high, with y counted downwards from the top of the
  // field. The point (3.5, 1.5) lies 3.15 right of the left edge and 1.125 below the top.
  static Vec2 World(float x, float y) { return {-L::FIELD_HALF_WIDTH + x * 0.9f, L::FIELD_TOP - y * 0.75f}; }

  qb::BossData stage;
  qb::BossStageData layout;
};

// Indexes count pairs, not single numbers: position 1 is (0.5, 0.5), the third and fourth values,
// and position 4 is (3.5, 4.0). Scale 0 is (3.0, 1.0). An empty ScaleIndexes leaves the piece
// without a scale from the layout.
constexpr const char* kSmallStage = R"({
  "Positions": [3.5, 1.5, 0.5, 0.5, 1.5, 6.5, 5.5, 6.5, 3.5, 4.0],
  "Scales": [3.0, 1.0, 0.5, 0.5],
  "Objects": [
    {"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": [0]},
    {"Name": "Gauge_2", "PositionIndexes": [1], "ScaleIndexes": []},
    {"Name": "Block", "PositionIndexes": [2], "ScaleIndexes": []},
    {"Name": "Pillar", "PositionIndexes": [3], "ScaleIndexes": []},
    {"Name": "Ball", "PositionIndexes": [4], "ScaleIndexes": [1]}
  ],
  "MoveAnimations": [],
  "RotateAnimations": []
})";

TEST_F(BossBoardTest, ThePiecesOfALayoutStandInTheFieldWithTheirKindsAndPoints) {
  qb::BossBoard& b = Load(kSmallStage);
  EXPECT_FALSE(refs().board->activeSelf()) << "no generated rows in a boss run";
  ASSERT_EQ(b.Pieces().size(), 5u);
  // Of the five pieces just Boss and Gauge_2 count as bricks to break; the block, the pillar and
  // the ball item do not hold up a clear.
  EXPECT_EQ(b.BricksLeft(), 2);
  EXPECT_EQ(b.TurnsLeft(), 3);
  struct Case {
    int index;
    Vec2 at;  // layout units
    std::string_view tag;
    int layer;
  };
  const Case cases[] = {{0, {3.5f, 1.5f}, qb::Tag::Brick, qb::Layer::Brick},
                        {1, {0.5f, 0.5f}, qb::Tag::Brick, qb::Layer::Brick},
                        {2, {1.5f, 6.5f}, qb::Tag::Obstacle, qb::Layer::Brick},
                        {3, {5.5f, 6.5f}, qb::Tag::Obstacle, qb::Layer::Brick},
                        {4, {3.5f, 4.0f}, qb::Tag::Ball_Item, qb::Layer::Defalut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    engine::GameObject* o = Piece(b, c.index);
    ASSERT_NE(o, nullptr);
    const Vec2 want = World(c.at.x, c.at.y);
    EXPECT_NEAR(o->transform().position().x, want.x, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, want.y, 1e-4f);
    EXPECT_TRUE(o->CompareTag(c.tag));
    EXPECT_EQ(o->layer(), c.layer);
  }
  // The boss brick spans three slots less the gap, with the stage's hit points; the gauge brick its own.
  auto* boss = Piece(b, 0)->GetComponent<qb::BrickBossGage>();
  // Three slots of 0.9 less 0.05 make a collider 2.65 wide.
  EXPECT_NEAR(Piece(b, 0)->GetComponent<engine::BoxCollider2D>()->size().x, 3 * 0.9f - 0.05f, 1e-4f);
  EXPECT_FLOAT_EQ(boss->CurrentHP(), 5);
  // Gauge_2 has 2 points although the stage's HP is 5, so the stage value goes to the boss brick
  // and not to this one.
  EXPECT_FLOAT_EQ(Piece(b, 1)->GetComponent<qb::BrickBossGage>()->CurrentHP(), 2);
  EXPECT_EQ(Piece(b, 4)->GetComponent<qb::CharacterBossItem>()->BallCount(), 2);
  EXPECT_TRUE(Piece(b, 4)->GetComponent<engine::CircleCollider2D>()->isTrigger());
}

TEST_F(BossBoardTest, EachVolleyIsATurnUntilTheLimitEndsTheRunAndAContinueAddsTurns) {
  qb::BossBoard& b = Load(kSmallStage);
  Volley(10);
  Volley(8);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 2);
  // The payload is the number of volleys played so far.
  EXPECT_EQ(bus.LastPayload<MessageID::Play_Brick_Ready>(), 2);
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_GameOver), 0);
  Volley(10);  // the third and last turn
  // The last turn sends the game over in place of another ready message, so this count stays at 2.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 2);
  ASSERT_EQ(bus.Count(MessageID::Play_Boss_GameOver), 1);
  // The points of the three volleys added up: 10 + 8 + 10.
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_GameOver>(), 28);
  EXPECT_TRUE(b.Lost());

  Volley();  // a lost run takes no volley
  EXPECT_EQ(b.TurnsPlayed(), 3);
  Send<MessageID::Play_Boss_Continue>(3);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready_ContinueAfter), 0) << "after the controller took the continue";
  Frames(1);
  ASSERT_EQ(bus.Count(MessageID::Play_Brick_Ready_ContinueAfter), 1);
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Brick_Ready_ContinueAfter>(), 3);
  // The limit has risen from 3 to 6 and three turns are played, which leaves three.
  EXPECT_EQ(b.TurnsLeft(), 3);
  Send<MessageID::Play_Boss_Continue>(3);  // not lost: nothing
  Frames(1);
  // Two continues were sent but one counted; had the second been taken as well, the limit would be
  // 9.
  EXPECT_EQ(b.TurnLimit(), 6);
  Volley();
  Volley();
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_GameOver), 1);
  Volley();
  // Volleys four to six use up the raised limit, so a continued run can be lost a second time.
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_GameOver), 2);
}

TEST_F(BossBoardTest, BreakingTheLastBrickClearsTheStageOnceWithTheVolleysUsedMinusOne) {
  qb::BossBoard& b = Load(kSmallStage);
  Volley();
  // The second volley is left in flight, because the bricks have to break between its shot and its
  // stop.
  Send<MessageID::Play_Ball_Shot>(std::vector<float>{0});
  Piece(b, 1)->GetComponent<qb::BrickBossGage>()->UpdateHP(0);
  // One of the two bricks is still standing, so nothing is announced yet.
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_BrickAllBroken), 0);
  Piece(b, 0)->GetComponent<qb::BrickBossGage>()->UpdateHP(0);
  ASSERT_EQ(bus.Count(MessageID::Play_Boss_BrickAllBroken), 1);
  // Two volleys were shot, and the payload is one less than that.
  EXPECT_EQ(bus.FirstPayload<MessageID::Play_Boss_BrickAllBroken>(), 1);
  EXPECT_TRUE(b.Cleared());
  // The balls of the clearing volley still come to rest afterwards. That stop must count neither
  // as a new turn nor as a loss.
  Send<MessageID::Play_Ball_All_Stop>();
  Frames(2);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 1) << "only the first volley's";
  EXPECT_EQ(bus.Count(MessageID::Play_Boss_GameOver), 0);
}

TEST_F(BossBoardTest, AnimatedPiecesFollowTheirLoopOnTheBoardsClock) {
  stage.Turn = 10;
  qb::BossBoard& b = Load(R"({
    "Positions": [3.5, 1.0, 1.0, 6.0, 3.5, 7.0],
    "Scales": [2.0, 0.3],
    "Objects": [
      {"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": []},
      {"Name": "Block", "PositionIndexes": [1], "ScaleIndexes": []},
      {"Name": "Block", "PositionIndexes": [2], "ScaleIndexes": [0]}
    ],
    "MoveAnimations": [{"Index": 1, "Value": [2.0, 0.0, 2.0, -2.0], "Duration": 6.0}],
    "RotateAnimations": [{"Index": 2, "Duration": -4.0}]
  })");
  engine::GameObject* mover = Piece(b, 1);
  engine::GameObject* bar = Piece(b, 2);
  EXPECT_TRUE(mover->CompareTag(qb::Tag::Obstacle_Move));
  EXPECT_TRUE(bar->CompareTag(qb::Tag::Obstacle_Move));
  // The loop (0,0) → (2,0) → (2,−2) → back is 2 + 2 + √8 ≈ 6.83 slots long, run in 6 s.
  struct Case {
    double at;
    Vec2 offset;
    float angle;
  };
  const double loop = 4.0 + std::sqrt(8.0);
  // The mover covers 6.83 / 6 ≈ 1.14 slots a second. After 1 s it is 1.14 along the first leg;
  // after 3 s it has gone 3.41, the 2 slots across and 1.41 up, negative because layout y points
  // down. The bar's duration of −4 means a full turn in 4 s with a falling angle, 90 degrees a
  // second: −90, −270, −540.
  const Case cases[] = {{1.0, {float(loop / 6), 0}, -90}, {3.0, {2, -float(loop / 2 - 2)}, -270}, {6.0, {0, 0}, -540}};
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // A frame is 0.02 s, so the three cases run 50, 100 and 150 frames. Rounding keeps a quotient
    // just under a whole number from losing a frame.
    Frames(static_cast<int>(std::lround((c.at - now) / 0.02)));
    now = c.at;
    EXPECT_NEAR(b.Clock(), c.at, 1e-6);
    const Vec2 want = World(1.0f + c.offset.x, 6.0f + c.offset.y);
    EXPECT_NEAR(mover->transform().position().x, want.x, 1e-3f);
    EXPECT_NEAR(mover->transform().position().y, want.y, 1e-3f);
    // The remainder drops whole turns, so a rotation reported as 90 agrees with an expected −270.
    EXPECT_NEAR(std::remainder(bar->transform().rotation() - c.angle, 360.0f), 0, 1e-2f);
  }
}

TEST_F(BossBoardTest, BallsNeverEnterAMovingBlockOrARotatingBarAndComeBackDown) {
  stage.Turn = 10;
  // A wide block sweeping across the middle and a bar turning above it, both over the launch point.
  qb::BossBoard& b = Load(R"({
    "Positions": [3.5, 0.5, 3.5, 7.0, 3.5, 4.0],
    "Scales": [2.0, 0.3, 3.0, 0.3],
    "Objects": [
      {"Name": "Boss", "PositionIndexes": [0], "ScaleIndexes": []},
      {"Name": "Block", "PositionIndexes": [1], "ScaleIndexes": [0]},
      {"Name": "Block", "PositionIndexes": [2], "ScaleIndexes": [1]}
    ],
    "MoveAnimations": [{"Index": 1, "Value": [-1.5, 0.0, 1.5, 0.0], "Duration": 1.5}],
    "RotateAnimations": [{"Index": 2, "Duration": 1.0}]
  })");
  const engine::GameObject* blocks[] = {Piece(b, 1), Piece(b, 2)};
  // How far the ball's centre is outside a block (negative inside), in the block's own turned frame.
  auto outside = [](const engine::GameObject& block, Vec2 p) {
    // Half sizes, because distances are measured from the block's centre. The block is read anew
    // on each call, since it has moved or turned since the last frame.
    const Vec2 half = block.GetComponent<engine::BoxCollider2D>()->size() * 0.5f;
    const Vec3 c = block.transform().position();
    const float a = block.transform().rotation() * engine::kDeg2Rad;
    const float dx = p.x - c.x, dy = p.y - c.y;
    // Turns the offset back by the block's angle and folds it into one quadrant, so lx and ly tell
    // how far the point lies beyond the side and the top or bottom edge.
    const float lx = std::abs(std::cos(a) * dx + std::sin(a) * dy) - half.x;
    const float ly = std::abs(-std::sin(a) * dx + std::cos(a) * dy) - half.y;
    // Past a corner the distance is the diagonal: 0.3 and 0.4 give 0.5. Otherwise the larger value
    // decides: −0.2 and 0.1 give 0.1 beside an edge, and two negative values give the depth below
    // the nearest edge.
    return lx > 0 && ly > 0 ? std::sqrt(lx * lx + ly * ly) : std::max(lx, ly);
  };
  for (float angle : {0.0f, 8.0f, -12.0f, 25.0f, -40.0f}) {
    SCOPED_TRACE(angle);
    auto* ball = Ball(qb::CharacterID::Character_001, L::START_POSITION);
    ball->Fire(angle, 1);
    int frames = 0;
    // At 0.02 s a frame the limit is 30 s of play for each angle.
    for (; frames < 1500 && ball->IsMoving(); ++frames) {
      Frames(1);
      const Vec2 p = ball->transform().position().xy();
      // Tested after each single frame, so a ball that passes through a block between launch and
      // return is still caught. The bound of half a radius tolerates a shallow overlap on contact.
      for (const engine::GameObject* block : blocks)
        ASSERT_GT(outside(*block, p), L::BALL_RADIUS * 0.5f) << "inside " << block->name() << " at frame " << frames;
    }
    // The loop ends either because the ball stopped or because the frames ran out; this tells the
    // two apart.
    EXPECT_FALSE(ball->IsMoving()) << "the ball never came back down";
  }
}

}  // namespace
