// The board between volleys: the slide and the turn announcement, the bottom arrival, clearing for a
// continue, the all-clear advance, the run save and the rebuild of a saved board.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "SceneTestSupport.h"
#include "gameplay/floor/BrickTypes.h"
#include "profile/Catalogues.h"

namespace {

using namespace scenetest;
using engine::Vec3;
using qb::BrickType;

// Drives the board by the messages a volley would send and checks its rows, its announcements and
// the run save. The end of a volley adds a row and slides the board, and the slide ends in the
// ready message or, when a brick reaches the bottom, in the arrival message. Delays are measured
// in engine time from the message log. Tests of a resumed board write a save, reset the save
// manager and load it again before the scene is loaded, so that the board is built from what was
// stored.
class BoardFlowTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The watches are in place before a test loads its scene, so messages sent while the board is
    // being built are logged too. Tests that count from a later moment clear the log first.
    bus.Watch({MessageID::Play_Brick_Ready, MessageID::Play_Brick_Ready_ContinueAfter, MessageID::Play_Brick_Clean,
               MessageID::Play_Brick_Bottom_Arrival, MessageID::Play_Ball_All_Stop, MessageID::Play_Brick_Destroy,
               MessageID::Play_Brick_Remove, MessageID::Play_Ball_ItemDestroy_Get});
  }
  template <MessageID ID, class... A>
  void Send(A&&... payload) {
    // The sender is null, which lets a test tell its own message from the same message sent by the
    // board.
    qb::MessageManager::Instance().Send<ID>(nullptr, std::forward<A>(payload)...);
  }
  /// The volley ends: a row is added and the board slides until it announces (or not).
  void EndVolley() {
    Send<MessageID::Play_Ball_All_Stop>();
    // The slide takes 0.3 s, which is 15 frames of 0.02 s; three more let the announcement be
    // handled.
    Frames(18);
  }
  std::vector<qb::BrickBase*> AllBricks() const {
    // Returns a copy of the pointers, so callers can break bricks while looping although that
    // changes the rows. Carriers kept aside as side-removed are not included.
    std::vector<qb::BrickBase*> out;
    for (const auto& row : board().Bricks()) out.insert(out.end(), row.begin(), row.end());
    return out;
  }
  const qb::ItemData* Item(qb::ItemID id) const { return qb::ItemDataManager::Instance().GetData(id); }
};

TEST_F(BoardFlowTest, AVolleyEndAddsARowSlidesForThreeTenthsAndAnnouncesTheTurn) {
  qb::StageSaveManager::Instance().SetMode(qb::ModeType::Normal);  // as a new run does
  LoadScene();
  const float startY = refs().brickBoard->transform().position().y;
  Send<MessageID::Play_Ball_All_Stop>();
  const double sent = engine::Time::time();
  // The row is added as soon as the message arrives; the slide follows.
  EXPECT_EQ(board().CurrentLine(), 2);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready) > 0; }, 100));
  const auto* ready = bus.First(MessageID::Play_Brick_Ready);
  // The tolerance of 0.021 is just over one frame of 0.02 s, the finest step at which a message
  // can be seen.
  EXPECT_NEAR(ready->time - sent, 0.3, 0.021);
  EXPECT_EQ(ready->sender, refs().brickController);
  EXPECT_NEAR(refs().brickBoard->transform().position().y, startY - L::ROW_HEIGHT_WORLD, 1e-4f);
  EXPECT_EQ(SoundsPlayed("FX_Move_BrickBoard"), 1);
  // The row created first is now one row lower.
  for (auto* b : board().Bricks()[0]) {
    // Bricks move with the board, so a slide of one row height lowers the first row by the same
    // amount.
    EXPECT_NEAR(b->transform().position().y, L::TOP_ROW_Y - L::ROW_HEIGHT_WORLD, 1e-4f);
  }
  // The turn announcement wrote the board and its row count into the run save.
  const auto* save = qb::StageSaveManager::Instance().NormalData();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->CurrentLine, 2);
  EXPECT_EQ(save->NormalBrickInfoList.size(), AllBricks().size());
}

// Arrival and ready exclude each other: the slide that brings a brick to the line must not also
// start the next turn.
TEST_F(BoardFlowTest, ABrickReachingTheBottomLineEndsTheRunInsteadOfTheNextTurn) {
  LoadScene();
  int slides = 0;
  // The limit of 20 slides ends the loop if no arrival is ever reported, and the count of 11 then
  // fails.
  while (bus.Count(MessageID::Play_Brick_Bottom_Arrival) == 0 && slides < 20) {
    const int before = bus.Count(MessageID::Play_Brick_Ready);
    EndVolley();
    ++slides;
    if (bus.Count(MessageID::Play_Brick_Bottom_Arrival) == 0) {
      ASSERT_EQ(bus.Count(MessageID::Play_Brick_Ready), before + 1) << "slide " << slides;
    }
  }
  // Row 0 reaches the bottom line on its eleventh slide; that slide announces nothing.
  EXPECT_EQ(slides, 11);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 1);
  // Eleven slides, of which the first ten were announced.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 10);
  // The flag stays set, which is why another volley end adds neither a second arrival nor a ready
  // message.
  EXPECT_TRUE(board().BrickBottomArrival());
  // More bricks touching the line report nothing more.
  EndVolley();
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 10);
}

// The rows are taken off the board's lists at once, while the bricks themselves break row by row.
// The turn resumes after the last row and a short wait.
TEST_F(BoardFlowTest, AContinueBreaksTheLowestRowsOneAfterAnotherAndResumes) {
  LoadScene();
  for (int i = 0; i < 3; ++i) EndVolley();  // four rows, all occupied
  ASSERT_EQ(board().Bricks().size(), 4u);
  // Rows are noted by brick number beforehand, since the lists are already empty when the bricks
  // break.
  std::map<int, int> rowOfNumber;
  int ballBricks = 0;
  for (const auto& row : board().Bricks())
    for (auto* b : row) {
      rowOfNumber[b->Number] = b->RowIndex;
      if (qb::bricktype::IsBall(b->BrickType)) ++ballBricks;
    }
  bus.Clear();
  Send<MessageID::Play_Continue>();
  const double start = engine::Time::time();
  for (const auto& row : board().Bricks()) EXPECT_TRUE(row.empty());  // emptied at once
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready_ContinueAfter) > 0; }, 100));
  // Four rows break at 0, 0.15, 0.3 and 0.45 s, and 0.3 s more pass before the turn resumes, which
  // makes 0.75 s.
  EXPECT_NEAR(bus.First(MessageID::Play_Brick_Ready_ContinueAfter)->time - start, 0.75, 0.021);
  // Each row broke at its step: 0, 0.15, 0.3, 0.45 s.
  const auto breaks = bus.All(MessageID::Play_Brick_Destroy);
  EXPECT_EQ(breaks.size(), rowOfNumber.size());
  for (const Seen* s : breaks) {
    const auto* brick = dynamic_cast<const qb::BrickBase*>(s->sender);
    ASSERT_NE(brick, nullptr);
    const int row = rowOfNumber.at(brick->Number);
    EXPECT_NEAR(s->time - start, 0.15 * row, 0.021) << "row " << row;
  }
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Remove), 0);  // broken without notice
  // A ball brick broken by a continue still grants its ball.
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_ItemDestroy_Get), ballBricks);
  // The sound plays once for each of the four rows and once more for each ball brick.
  EXPECT_EQ(SoundsPlayed("FX_PlusBall"), 4 + ballBricks);
  // The arrival flag must be down after a continue, or later slides would announce no turn.
  EXPECT_FALSE(board().BrickBottomArrival());
}

TEST_F(BoardFlowTest, AContinueBreaksOnlySixRowsCountedFromTheLowestOccupiedOne) {
  LoadScene();
  for (int i = 0; i < 8; ++i) EndVolley();  // nine rows
  // Empty the lowest row: counting starts at the next one.
  for (auto* b : std::vector<qb::BrickBase*>(board().Bricks()[0])) b->RemoveBrick();
  Frames(3);
  // The emptied row keeps its list, so the indices of the rows above do not shift.
  ASSERT_TRUE(board().Bricks()[0].empty());
  // Sizes are noted before the continue to show afterwards that rows 7 and 8 lost nothing.
  std::vector<std::size_t> sizes;
  for (const auto& row : board().Bricks()) sizes.push_back(row.size());
  bus.Clear();
  Send<MessageID::Play_Continue>();
  const double start = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready_ContinueAfter) > 0; }, 100));
  const auto& rows = board().Bricks();
  // Row 0 is empty and does not use up one of the six steps, so rows 1 to 6 go.
  for (std::size_t r = 1; r <= 6; ++r) EXPECT_TRUE(rows[r].empty()) << r;
  EXPECT_EQ(rows[7].size(), sizes[7]);
  EXPECT_EQ(rows[8].size(), sizes[8]);
  // The sixth row breaks at 5 x 0.15 = 0.75 s, and the wait of 0.3 s follows.
  EXPECT_NEAR(bus.First(MessageID::Play_Brick_Ready_ContinueAfter)->time - start, 1.05, 0.021);
}

// The six rows are counted by row index, not by the lists present. Counting lists would take rows
// 2, 5, 7, 8, 9 and 10 and leave just row 11.
TEST_F(BoardFlowTest, AContinueOnAResumedBoardCountsSixRowsOnTheBoardsGrid) {
  // A resumed board of twelve rows whose rows 3, 4 and 6 had emptied: it keeps no list for them.
  const int rows[] = {2, 5, 7, 8, 9, 10, 11};
  {
    auto& s = qb::StageSaveManager::Instance();
    s.SetMode(qb::ModeType::Normal);
    s.SetCharacterCount(1);  // a run always owns a ball
    // Twelve lines mean row indices 0 to 11, with 11 the newest row at the top.
    s.SetNormalCurrentLine(12);
    int number = 1;
    for (int row : rows)
      s.SetNormalBrickInfo(number++, row, BrickType::Brick01G, {L::BRICK_BASE_WIDTH * 3, L::BRICK_BASE_HEIGHT * row}, 5,
                           false, false);
    ASSERT_TRUE(s.Save());
    // Dropping the manager makes the following Load read the saved file instead of finding the
    // data still in memory.
    qb::StageSaveManager::ResetForTests();
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  }
  LoadScene();
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready) > 0; }, 100));
  std::map<int, int> rowOfNumber;
  // The number links a broken brick to its row later, when it has left the lists.
  for (auto* b : AllBricks()) rowOfNumber[b->Number] = b->RowIndex;
  ASSERT_EQ(rowOfNumber.size(), std::size(rows));
  bus.Clear();
  Send<MessageID::Play_Continue>();
  const double start = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready_ContinueAfter) > 0; }, 100));
  // Rows 2 to 7 are the six lowest from the lowest occupied one; each broke at its own step.
  std::set<int> left;
  for (auto* b : AllBricks()) left.insert(b->RowIndex);
  EXPECT_EQ(left, (std::set<int>{8, 9, 10, 11}));
  const auto breaks = bus.All(MessageID::Play_Brick_Destroy);
  // Three of the six steps have bricks, at rows 2, 5 and 7. The steps of rows 3, 4 and 6 pass with
  // nothing to break.
  ASSERT_EQ(breaks.size(), 3u);
  for (const Seen* s : breaks) {
    const int row = rowOfNumber.at(static_cast<const qb::BrickBase*>(s->sender)->Number);
    // Empty rows still take their time: row 5 breaks at 0.45 s and row 7 at 0.75 s.
    EXPECT_NEAR(s->time - start, 0.15 * (row - 2), 0.021) << "row " << row;
  }
  // The sound also plays for the three empty steps.
  EXPECT_EQ(SoundsPlayed("FX_PlusBall"), 6);
  EXPECT_NEAR(bus.First(MessageID::Play_Brick_Ready_ContinueAfter)->time - start, 1.05, 0.021);
}

// With no volley in the air nothing else would end the turn, so the board itself sends the message
// that a volley end would send.
TEST_F(BoardFlowTest, AnItemEmptyingTheBoardBetweenVolleysAdvancesItAfterSevenTenths) {
  LoadScene();
  EndVolley();
  bus.Clear();
  // Looping over the copy from AllBricks is needed here, because breaking a brick changes the
  // rows.
  for (auto* b : AllBricks()) b->DestroyBrick(true, 0);
  Frames(2);
  ASSERT_EQ(bus.Count(MessageID::Play_Brick_Clean), 1);
  const double clean = bus.First(MessageID::Play_Brick_Clean)->time;
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Ball_All_Stop) > 0; }, 100));
  EXPECT_NEAR(bus.First(MessageID::Play_Ball_All_Stop)->time - clean, 0.7, 0.021);
  // The controller is the sender; the message sent by EndVolley has none.
  EXPECT_EQ(bus.First(MessageID::Play_Ball_All_Stop)->sender, refs().brickController);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready) > 0; }, 100));
  EXPECT_EQ(board().CurrentLine(), 3);
}

TEST_F(BoardFlowTest, EmptyingTheBoardDuringAVolleyOnlyReportsTheAllClear) {
  LoadScene();
  // Tells the board that a volley is under way. The all-clear is then reported, and the row is
  // left to the end of that volley.
  Send<MessageID::Play_Ball_Shot>(std::vector<float>{0});
  for (auto* b : AllBricks()) b->DestroyBrick(true, 0);
  // Sixty frames of 0.02 s make 1.2 s, well beyond the 0.7 s after which an idle board would
  // advance.
  Frames(60);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Clean), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_All_Stop), 0);
  EXPECT_EQ(board().CurrentLine(), 1);
}

// Two clears with the same item on rows that follow each other count as consecutive, and the
// second one is answered with two rows in place of one.
TEST_F(BoardFlowTest, LineClearsOnConsecutiveRowsBringTwoRows) {
  LoadScene();
  EndVolley();
  auto clearWithItemB = [&] {
    // The item is announced before the bricks break, so that the board knows which item the coming
    // all-clear belongs to.
    Send<MessageID::Play_Item_Use>(Item(qb::ItemID::ItemB));
    for (auto* b : AllBricks()) b->DestroyBrick(true, 0);
    Frames(2);
    // Read after the all-clear but before the delayed advance, so the wait below ends at the
    // announcement of that advance.
    const int ready = bus.Count(MessageID::Play_Brick_Ready);
    RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready) > ready; }, 200);
    Frames(20);
  };
  const int line = board().CurrentLine();
  clearWithItemB();
  EXPECT_EQ(board().CurrentLine(), line + 1);
  // The first clear has no predecessor, so the count stays at 0 and one row comes.
  EXPECT_EQ(board().ConsecutiveLineClearCount(), 0);
  const int readyBefore = bus.Count(MessageID::Play_Brick_Ready);
  clearWithItemB();
  EXPECT_EQ(board().ConsecutiveLineClearCount(), 1);
  // One row from the first clear and two from the second make three in total.
  EXPECT_EQ(board().CurrentLine(), line + 3);  // two rows this time
  // The two rows still count as one turn and are announced once.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), readyBefore + 1);
  // A clear with another item does not count.
  Send<MessageID::Play_Item_Use>(Item(qb::ItemID::ItemC));
  for (auto* b : AllBricks()) b->DestroyBrick(true, 0);
  Frames(60);
  // The clear with the other item leaves the count as it was, neither raised nor reset.
  EXPECT_EQ(board().ConsecutiveLineClearCount(), 1);
}

TEST_F(BoardFlowTest, ARemovedBrickLeavesTheRunSaveAndTheBoardWritesItsBricks) {
  qb::StageSaveManager::Instance().SetMode(qb::ModeType::Normal);
  LoadScene();
  EndVolley();
  // The pointer is kept across the changes below, so the checks see the live save data and not a
  // copy.
  auto* save = qb::StageSaveManager::Instance().NormalData();
  ASSERT_NE(save, nullptr);
  auto bricks = AllBricks();
  qb::BrickBase* gone = nullptr;
  for (auto* b : bricks)
    if (b->BrickType == BrickType::Brick01G) gone = b;
  ASSERT_NE(gone, nullptr);
  // Copied out first, because the brick must not be used once it has been removed.
  const int number = gone->Number;
  gone->RemoveBrick();
  Frames(2);
  auto has = [&](int n) {
    return std::any_of(save->NormalBrickInfoList.begin(), save->NormalBrickInfoList.end(),
                       [n](const qb::NormalBrickInfo& i) { return i.Number == n; });
  };
  // The removal reaches the save by itself, without the save message sent further down.
  EXPECT_FALSE(has(number));
  // A hit brick is written with its points left.
  qb::BrickGage* hit = nullptr;
  for (auto* b : AllBricks())
    if (auto* g = dynamic_cast<qb::BrickGage*>(b)) hit = g;
  ASSERT_NE(hit, nullptr);
  // Three points left out of eight; the message that follows makes the board write its bricks.
  hit->SetHP(3, 8);
  Send<MessageID::Play_Save_BrickInfo>();
  for (const auto& i : save->NormalBrickInfoList)
    if (i.Number == hit->Number) {
      EXPECT_FLOAT_EQ(i.CurrentHP, 3);
      // Positions are stored relative to the board, so they do not change as the board slides.
      EXPECT_FLOAT_EQ(i.PositionX, hit->LocalPosition().x);
      EXPECT_FLOAT_EQ(i.PositionY, hit->LocalPosition().y);
    }
  EXPECT_EQ(save->NormalBrickInfoList.size(), AllBricks().size());
}

// Covers a damaged brick, a ball brick, a carrier whose body is gone and a row between others that
// ends up empty.
TEST_F(BoardFlowTest, ASavedBoardIsRebuiltWhereItWasAndAnnouncesTheTurn) {
  {
    auto& s = qb::StageSaveManager::Instance();
    s.SetMode(qb::ModeType::Normal);
    s.SetCharacterCount(1);  // a run always owns a ball
    s.SetNormalCurrentLine(5);
    s.SetNormalBrickInfo(7, 4, BrickType::Brick01G, {144, 480}, 8, false, false);
    // Writing the same number again updates the entry: the first write gives the full 8 points,
    // the second lowers the current ones to 3. The rebuilt gauge must show 3/8.
    s.SetNormalBrickInfo(7, 4, BrickType::Brick01G, {144, 480}, 3, false, false);  // hit down to 3 of 8
    s.SetNormalBrickInfo(8, 4, BrickType::Brick01B, {0, 480}, 0, false, false);
    // The first flag marks the brick as side-removed: its body is gone, but its pick-up is still
    // on the board.
    s.SetNormalBrickInfo(9, 3, BrickType::Brick02BM, {288 + 72, 360}, 0, true, false);
    s.SetNormalBrickInfo(4, 2, BrickType::Brick03G, {0 + 140, 240}, 2, false, false);
    ASSERT_TRUE(s.Save());
    qb::StageSaveManager::ResetForTests();
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  }
  qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, qb::ModeType::Normal);
  eng().scenes().LoadScene("GameScene");
  Frames(1);
  EXPECT_FALSE(refs().bottomLine->activeSelf());  // off while the board slides in
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready) > 0; }, 100));
  Frames(2);
  EXPECT_TRUE(refs().bottomLine->activeSelf());
  EXPECT_EQ(board().CurrentLine(), 5);
  // Numbering goes on after the highest saved number, 9, which here belongs to the side-removed
  // carrier.
  EXPECT_EQ(board().NextBrickNumber(), 10);
  // Five lines mean four slides since the first row, so the board settles four row heights below
  // its start.
  EXPECT_NEAR(refs().brickBoard->transform().position().y, L::TOP_ROW_Y - 4 * L::ROW_HEIGHT_WORLD, 1e-4f);
  // Rows in ascending order; the side-removed carrier left its row and is kept aside.
  ASSERT_EQ(board().Bricks().size(), 3u);
  EXPECT_EQ(board().Bricks()[0].front()->RowIndex, 2);
  EXPECT_TRUE(board().Bricks()[1].empty());
  EXPECT_EQ(board().Bricks()[2].size(), 2u);
  ASSERT_EQ(board().SideRemovedBricks().size(), 1u);
  const auto* carrier = board().SideRemovedBricks().front();
  EXPECT_TRUE(carrier->IsSideRemove);
  // Side-removed is not the same as removed: the object lives on for the sake of its pick-up.
  EXPECT_FALSE(carrier->IsRemove());
  EXPECT_EQ(carrier->Ball->children().size(), 1u);
  for (auto* b : AllBricks()) {
    if (b->Number == 7) {
      auto* g = static_cast<qb::BrickGage*>(b);
      EXPECT_FLOAT_EQ(g->CurrentHP(), 3);
      EXPECT_FLOAT_EQ(g->MaxHP(), 8);
      EXPECT_FLOAT_EQ(g->GageFill(), 3.0f / 8.0f);
      EXPECT_EQ(b->LocalPosition(), (engine::Vec2{144, 480}));
      // Row 4 of 5 rows is the newest: it settles at the top.
      EXPECT_NEAR(b->transform().position().y, L::TOP_ROW_Y, 1e-4f);
    }
    if (b->Number == 8) {
      EXPECT_EQ(static_cast<qb::BrickBall*>(b)->Ball->children().size(), 1u);
    }
  }
  // Nothing was announced as lost; the save still holds the carrier as side-removed.
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Bottom_Arrival), 0);
  const auto* save = qb::StageSaveManager::Instance().NormalData();
  ASSERT_NE(save, nullptr);
  // All four bricks are still saved, the carrier among them, so another resume would find the same
  // board.
  EXPECT_EQ(save->NormalBrickInfoList.size(), 4u);
  for (const auto& i : save->NormalBrickInfoList)
    if (i.Number == 9) {
      EXPECT_TRUE(i.IsSideRemove);
    }
  // The next row continues the numbering.
  EndVolley();
  // Numbers identify bricks in the save, so a new brick must not reuse one already taken.
  for (auto* b : board().Bricks().back()) EXPECT_GE(b->Number, 10);
}

// The smallest board there is: its highest number is 1, which must still count as taken.
TEST_F(BoardFlowTest, ABoardOfOneBrickNumberedOneGoesOnNumberingAfterIt) {
  {
    auto& s = qb::StageSaveManager::Instance();
    s.SetMode(qb::ModeType::Normal);
    s.SetCharacterCount(1);  // a run always owns a ball
    s.SetNormalCurrentLine(1);
    s.SetNormalBrickInfo(1, 0, BrickType::Brick01G, {432, 0}, 1, false, false);
    ASSERT_TRUE(s.Save());
    qb::StageSaveManager::ResetForTests();
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  }
  LoadScene();
  Frames(20);
  EXPECT_EQ(board().NextBrickNumber(), 2);
}

// A carrier leaves in two steps, first its body and later its pick-up. The rows are empty after
// the first, so the second must not report the all-clear again.
TEST_F(BoardFlowTest, ACarrierLeavingAnAlreadyClearedBoardIsNoSecondAllClear) {
  {
    auto& s = qb::StageSaveManager::Instance();
    s.SetMode(qb::ModeType::Normal);
    s.SetCharacterCount(1);  // a run always owns a ball
    s.SetNormalCurrentLine(1);
    s.SetNormalBrickInfo(1, 0, BrickType::Brick01BM, {0, 0}, 0, false, false);
    s.SetNormalBrickInfo(2, 0, BrickType::Brick01G, {432, 0}, 1, false, false);
    ASSERT_TRUE(s.Save());
    qb::StageSaveManager::ResetForTests();
    ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  }
  LoadScene();
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Brick_Ready) > 0; }, 100));
  // With a volley under way the all-clear does not bring a new row, and the board stays empty for
  // the checks below.
  Send<MessageID::Play_Ball_Shot>(std::vector<float>{0});
  qb::BrickBallMove* moving = nullptr;
  for (auto* b : AllBricks()) {
    if (b->Number == 2) b->RemoveBrick();
    if (b->Number == 1) moving = static_cast<qb::BrickBallMove*>(b);
  }
  ASSERT_NE(moving, nullptr);
  moving->ForceRemoveOnlyBrick();  // its body goes: the rows are empty now
  Frames(3);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Clean), 1);
  // The carrier has left its row but is still kept aside until its pick-up goes.
  EXPECT_EQ(board().SideRemovedBricks().size(), 1u);
  // Taking the pick-up ends the carrier, so it leaves the side list as well.
  moving->GetBall();  // later its carrier is cleared too
  Frames(3);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Clean), 1);
  EXPECT_TRUE(board().SideRemovedBricks().empty());
  EXPECT_EQ(board().BrickCount(), 0);
}

// In a boss run the end of a volley must not add a row or announce a turn.
TEST_F(BoardFlowTest, ABossRunHasNoRowGenerator) {
  LoadScene(qb::ModeType::BossC);
  Frames(5);
  EXPECT_FALSE(refs().board->activeSelf());
  Send<MessageID::Play_Ball_All_Stop>();
  Frames(20);
  // The line count stays at 0, where a normal run already stands at 1 after loading.
  EXPECT_EQ(board().CurrentLine(), 0);
  EXPECT_EQ(engine::Pools().CountSpawned(qb::BrickFactory::TemplatePath(BrickType::Brick01G)), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Brick_Ready), 0);
}

}  // namespace
