// The row generator: counts, widths, kinds and placement over many rows and seeds, and the rows the board
// actually lays (hit points, positions, names).
#include <gtest/gtest.h>

#include <set>

#include "SceneTestSupport.h"
#include "engine/platform/Random.h"
#include "gameplay/board/RowGenerator.h"
#include "gameplay/floor/BrickTypes.h"

namespace {

using namespace scenetest;
using qb::BrickType;
using qb::ModeType;
using qb::RowPlan;
namespace bt = qb::bricktype;

// Checks row generation at two levels. The generator tests call Generate and PlacementCount
// directly with fixed seeds, flatten each RowPlan into Brick entries through BricksOf, and hold
// its slot marks against its kinds in ExpectConsistent. The scene tests load the play scene, end
// turns by sending Play_Ball_All_Stop without firing a ball, let frames pass and read the bricks
// the board laid. Rows are numbered from 0, and a row's number together with the mode decides what
// it may hold.
struct Brick {
  int slot, width;
  BrickType type;
};

// Walks the slots from left to right, so front() is the leftmost brick. A wide brick is listed
// once as long as its kind stands in its first slot alone; a kind repeated in the covered slots
// would be counted as further bricks.
std::vector<Brick> BricksOf(const RowPlan& p) {
  std::vector<Brick> out;
  for (int i = 0; i < RowPlan::SLOTS; ++i) {
    const BrickType t = p.kinds[static_cast<std::size_t>(i)];
    if (t != BrickType::None) out.push_back({i, bt::Width(t), t});
  }
  return out;
}

/// The slot marks agree with the kinds: first slot carries the width code, the rest of a wide brick −1.
void ExpectConsistent(const RowPlan& p) {
  // The loop header has no step: an empty slot advances by one and a brick by its width, so each
  // turn of the loop lands on a slot that is either empty or starts a brick.
  for (int i = 0; i < RowPlan::SLOTS;) {
    const int code = p.slotCheck[static_cast<std::size_t>(i)];
    const BrickType t = p.kinds[static_cast<std::size_t>(i)];
    if (code == 0) {
      EXPECT_EQ(t, BrickType::None);
      ++i;
      continue;
    }
    // A −1 met here belongs to no brick, because the slots a brick covers are skipped below. The
    // fatal check leaves this helper but not the calling test, which goes on with its own checks.
    ASSERT_GT(code, 0) << "slot " << i << " covered without a brick starting before it";
    const int w = bt::Width(t);
    // The codes are 2, 4 and 8 for widths 1, 2 and 3.
    EXPECT_EQ(code, w == 1 ? 2 : w == 2 ? 4 : 8);
    // Must come before the loop below, which would otherwise read past the last slot for a brick
    // hanging over the edge.
    ASSERT_LE(i + w, RowPlan::SLOTS) << "brick of width " << w << " at slot " << i;
    for (int k = i + 1; k < i + w; ++k) EXPECT_EQ(p.slotCheck[static_cast<std::size_t>(k)], -1);
    i += w;
  }
}

TEST(BoardRowGenerator, RowsFollowTheirTableOverManyRowsAndSeeds) {
  for (ModeType mode : {ModeType::Normal, ModeType::Item}) {
    // Counted afresh for each mode, so one mode cannot make up for wide bricks or ball kinds
    // missing in the other.
    int wideRows = 0, evenRowsFromTen = 0, moving = 0, still = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      // One generator runs through the 140 rows of a seed, so a row depends on the draws before
      // it. To replay a failure, start that seed again at row 0.
      engine::Rng rng(seed);
      for (int n = 0; n < 140; ++n) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " seed " << seed << " row " << n);
        const RowPlan p = qb::rowgen::Generate(n, mode, rng);
        ExpectConsistent(p);
        const auto bricks = BricksOf(p);
        const bool odd = n % 2 != 0;
        const auto range = qb::rowgen::PlacementCount(n, mode);
        const bool full = qb::rowgen::LongestFreeRun(p.slotCheck) == 0;
        ASSERT_LE(static_cast<int>(bricks.size()), range.max);
        // Fewer bricks than drawn only when the row is full.
        if (!full) {
          EXPECT_GE(static_cast<int>(bricks.size()), range.min);
        }
        int wide = 0, balls = 0;
        for (const Brick& b : bricks) {
          if (b.width > 1) ++wide;
          if (bt::IsBall(b.type)) ++balls;
        }
        EXPECT_LE(wide, 1);
        if (wide > 0) {
          EXPECT_FALSE(odd);
          EXPECT_GE(n, 10);
        }
        if (odd) {
          EXPECT_EQ(balls, 0);
        } else {
          // Fatal because the next line reads front(), which needs at least one brick.
          ASSERT_EQ(balls, 1);
          EXPECT_TRUE(bt::IsBall(bricks.front().type)) << "the ball brick is the leftmost";
          (bt::IsMovingBall(bricks.front().type) ? moving : still) += 1;
        }
        // Rows 10, 12 and so on to 138 are 65 for each seed, 2600 over 40 seeds, so more than 650
        // of them must hold a wide brick.
        if (!odd && n >= 10) {
          ++evenRowsFromTen;
          if (wide) ++wideRows;
        }
      }
    }
    // Wide bricks and both ball kinds really appear.
    EXPECT_GT(wideRows, evenRowsFromTen / 4);
    // Each mode has 70 even rows for each of 40 seeds, 2800 ball bricks in total. The tolerance
    // accepts a moving share from 0.44 to 0.56, roughly 1232 to 1568 of them.
    EXPECT_NEAR(static_cast<double>(moving) / (moving + still), 0.5, 0.06);
  }
}

TEST(BoardRowGenerator, PlacementCountsMatchTheTable) {
  struct Case {
    int n;
    ModeType mode;
    int min, max;
  };
  // The rows sit close to where the ranges change, and neighbours differ by parity as well as by
  // band: in a normal run row 11 draws 3 to 6, row 12 draws 2 to 4. The mode matters too, as row
  // 100 draws exactly 4 in a normal run but 5 or 6 in an item run.
  const Case cases[] = {
      {0, ModeType::Normal, 2, 2},   {1, ModeType::Normal, 1, 2},   {10, ModeType::Item, 2, 2},
      {11, ModeType::Normal, 3, 6},  {12, ModeType::Normal, 2, 4},  {11, ModeType::Item, 3, 4},
      {30, ModeType::Item, 2, 2},    {31, ModeType::Normal, 4, 6},  {32, ModeType::Normal, 3, 4},
      {49, ModeType::Item, 4, 5},    {50, ModeType::Item, 2, 3},    {51, ModeType::Normal, 5, 6},
      {52, ModeType::Normal, 4, 4},  {53, ModeType::Item, 5, 5},    {70, ModeType::Item, 3, 4},
      {71, ModeType::Item, 4, 6},    {98, ModeType::Item, 4, 4},    {99, ModeType::Normal, 5, 6},
      {100, ModeType::Normal, 4, 4}, {101, ModeType::Normal, 5, 6}, {100, ModeType::Item, 5, 6},
      {101, ModeType::Item, 5, 6},
  };
  for (const Case& c : cases) {
    const auto r = qb::rowgen::PlacementCount(c.n, c.mode);
    EXPECT_EQ(r.min, c.min) << "row " << c.n << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(r.max, c.max) << "row " << c.n << " mode " << static_cast<int>(c.mode);
  }
}

TEST(BoardRowGenerator, EveryCountOfABandIsDrawnAndNoWideBrickSitsPastTheEdge) {
  // Row 11 of a normal run draws 3..6 bricks of width 1; row 20 may hold one wide brick.
  std::set<int> counts;
  std::set<int> wideStarts2, wideStarts3;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    // Row 11 and then row 20 are drawn from the same generator. Swapping the two calls would
    // change both samples for a given seed.
    engine::Rng rng(seed);
    counts.insert(static_cast<int>(BricksOf(qb::rowgen::Generate(11, ModeType::Normal, rng)).size()));
    for (const Brick& b : BricksOf(qb::rowgen::Generate(20, ModeType::Normal, rng))) {
      if (b.width == 2) wideStarts2.insert(b.slot);
      if (b.width == 3) wideStarts3.insert(b.slot);
    }
  }
  // Comparing whole sets works both ways: a count that never turns up fails just as one outside
  // the range does.
  EXPECT_EQ(counts, (std::set<int>{3, 4, 5, 6}));
  // The last permitted starts are 5 for width 2 and 4 for width 3; either brick then ends in slot
  // 6, the last one.
  EXPECT_EQ(wideStarts2, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(wideStarts3, (std::set<int>{0, 1, 2, 3, 4}));
}

// ---- rows on the board ------------------------------------------------------------------------------------

class BoardRowsTest : public GameSceneTest {};

TEST_F(BoardRowsTest, TheFirstRowHasABallBrickOnTheLeftAndAOnePointBrickAndDoesNotMove) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    engine::Engine::Reset();
    qb::ResetCoreForTests();
    savetest::ResetManagers();
    // Seeded before LoadScene, so the opening row is drawn from this seed and the loop sees six
    // different draws.
    engine::Random().Seed(seed);
    qb::RegisterGameScene();
    // Emptied for each seed, so the zero count checked below speaks for this load alone.
    bus.Clear();
    bus.Watch({MessageID::Play_Brick_Ready});
    LoadScene();
    Frames(30);
    ASSERT_EQ(board().Bricks().size(), 1u);
    const auto& row = board().Bricks()[0];
    ASSERT_EQ(row.size(), 2u);
    auto left = row[0], right = row[1];
    // The order inside a row is not relied on. The swap exchanges two local pointers and leaves
    // the board's row as it is.
    if (left->LocalPosition().x > right->LocalPosition().x) std::swap(left, right);
    EXPECT_TRUE(qb::bricktype::IsBall(left->BrickType));
    EXPECT_EQ(qb::bricktype::Width(left->BrickType), 1);
    EXPECT_EQ(right->BrickType, BrickType::Brick01G);
    EXPECT_FLOAT_EQ(static_cast<qb::BrickGage*>(right)->CurrentHP(), 1.0f);
    EXPECT_EQ(left->RowIndex, 0);
    // CurrentLine counts the rows laid, so it is already 1 while the row itself has index 0.
    EXPECT_EQ(board().CurrentLine(), 1);
    EXPECT_FLOAT_EQ(refs().brickBoard->transform().position().y, L::TOP_ROW_Y);
    EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 0);
    for (auto* b : row) {
      EXPECT_FLOAT_EQ(b->transform().position().y, L::TOP_ROW_Y);
      EXPECT_EQ(b->gameObject().name(), "Brick" + std::to_string(b->Number));
    }
  }
}

TEST_F(BoardRowsTest, EachRowGetsHalfAPointMoreAndSitsOnItsSlotGrid) {
  LoadScene();
  // Indexed by row number: the opening row has 1 point and row n after it n × 0.5, so row 5 has
  // 2.5. The loop starts at row 1 and does not read the first entry.
  const float expected[] = {1.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
  for (int n = 1; n < 6; ++n) {
    // Ends a turn without a shot, which makes the board lay its next row.
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_All_Stop>();
    Frames(20);
    const auto& row = board().Bricks().back();
    ASSERT_FALSE(row.empty());
    for (qb::BrickBase* b : row) {
      SCOPED_TRACE(::testing::Message() << "row " << n << " brick " << b->Number);
      EXPECT_EQ(b->RowIndex, n);
      const int w = qb::bricktype::Width(b->BrickType);
      // Taking off the offset for the brick's width brings wide and narrow bricks onto the same
      // grid, where x is a whole multiple of the base width.
      const float x = b->LocalPosition().x - L::BrickOffset(w);
      EXPECT_NEAR(std::fmod(x, L::BRICK_BASE_WIDTH), 0.0f, 1e-3f);
      // The local height grows by one brick height a row while the world height below stays the
      // same, so the board itself must have come down by as much: three heights for row 3.
      EXPECT_FLOAT_EQ(b->LocalPosition().y, L::BRICK_BASE_HEIGHT * static_cast<float>(n));
      // The newest row settles where the first one was laid.
      EXPECT_NEAR(b->transform().position().y, L::TOP_ROW_Y, 1e-4f);
      // Ball bricks are not gauge bricks, so the cast yields null for them and they are left out
      // of the hit point check.
      if (auto* g = dynamic_cast<qb::BrickGage*>(b)) {
        EXPECT_FLOAT_EQ(g->CurrentHP(), expected[n]);
      }
    }
  }
  // Numbers run on across rows without gaps.
  std::set<int> numbers;
  int count = 0;
  for (const auto& row : board().Bricks())
    for (auto* b : row) {
      numbers.insert(b->Number);
      ++count;
    }
  // As many distinct numbers as bricks, with 1 the smallest and the count the largest, leaves no
  // room for a gap or a duplicate.
  EXPECT_EQ(static_cast<int>(numbers.size()), count);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), count);
  EXPECT_EQ(board().NextBrickNumber(), count + 1);
}

TEST_F(BoardRowsTest, PickUpsOfBallBricksShowTheSelectedBall) {
  auto& user = qb::UserManager::Instance();
  user.AddCharacter(qb::CharacterID::Character_005, false);
  // The ball must be chosen before the scene loads, because the first row already carries a
  // pick-up made from it.
  user.SelectBall(qb::CharacterID::Character_005);
  LoadScene();
  auto* ballBrick = dynamic_cast<qb::BrickBall*>(
      board().Bricks()[0][0]->LocalPosition().x < board().Bricks()[0][1]->LocalPosition().x ? board().Bricks()[0][0]
                                                                                            : board().Bricks()[0][1]);
  ASSERT_NE(ballBrick, nullptr);
  ASSERT_EQ(ballBrick->Ball->children().size(), 1u);
  engine::GameObject* pickUp = ballBrick->Ball->children().front();
  EXPECT_EQ(engine::Pools().TemplatePathOf(pickUp), "Prefabs/Characters/Character_005");
  EXPECT_NE(pickUp->GetComponent<qb::CharacterItem>(), nullptr);
  // It rides with its brick at world size.
  EXPECT_NEAR(pickUp->transform().lossyScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(pickUp->transform().position().y, L::TOP_ROW_Y, 1e-4f);
}

TEST_F(BoardRowsTest, TheBookkeepingKeepsAtMostTwentyRows) {
  LoadScene();
  // Twenty turn ends on top of the opening row lay rows 0 to 20, hence CurrentLine 21. The list
  // then holds 16 rows, 5 to 20, so the five oldest have gone while the line count runs on.
  for (int i = 0; i < 20; ++i) {
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_All_Stop>();
    Frames(17);
  }
  EXPECT_EQ(board().CurrentLine(), 21);
  EXPECT_EQ(board().Bricks().size(), 16u);
  // An empty front row gives −1, which fails the comparison instead of reading a brick that is not
  // there.
  EXPECT_EQ(board().Bricks().front().empty() ? -1 : board().Bricks().front().front()->RowIndex, 5);
}

}  // namespace
