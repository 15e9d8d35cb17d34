// The play items in the real item-mode scene: the slots' availability and turn locks, what a tap costs,
// and the four effects on the real balls and bricks.
#include "PlayTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "gameplay/balls/CharacterBase.h"
#include "gameplay/bricks/BrickBase.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/items/ItemEffects.h"
#include "gameplay/items/ItemSlot.h"

namespace {

using namespace playtest;
using qb::ItemID;
using qb::ModeType;

// Plays item-mode runs, taps the item slots and follows each tap from the slot's checks through
// the messages to its effect on the balls and bricks. SetUp hands out five of each item, so an
// owned count of 4 means that one use was paid. It starts no run, because some cases must first
// change the items or write a saved run. Turns are played either with a normal shot or with a
// volley recalled at once, which brings rows down without the balls clearing them.
class ItemRulesTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    auto& user = qb::UserManager::Instance();
    for (auto id : {ItemID::ItemA, ItemID::ItemB, ItemID::ItemC, ItemID::ItemD}) user.AddItem(id, 5, false);
  }
  // The watch begins once the run is up, so the counts cover what the test itself causes.
  void StartItemRun(int balls = 3) {
    StartRun(ModeType::Item, qb::CharacterID::Character_001, balls);
    bus.Watch({MessageID::Play_Item_Use, MessageID::Play_Item_Buy, MessageID::Play_Ball_SpeedUp,
               MessageID::Play_Ball_RandomDir, MessageID::Play_Effect_BoxCol, MessageID::Play_Brick_Remove});
  }
  // The controller exists only in the item mode. In a normal run the search returns null, and this
  // call would dereference it.
  qb::ItemSlot* Slot(ItemID id) { return engine::GameObject::FindObjectOfType<qb::ItemController>()->SlotOf(id); }
  // The result of the click is dropped on purpose, as many cases tap a locked slot. Whether a tap
  // counted is read from the messages and the owned items.
  void Tap(ItemID id) { Slot(id)->ItemIcon->Click(); }
  int Owned(ItemID id) { return qb::UserManager::Instance().GetItemCount(id); }
  /// One whole turn: a shot and the board's next row.
  void PlayTurn(float angle = -30.0f) {
    Shoot(angle);
    ASSERT_TRUE(FinishVolley());
  }
  /// A turn whose volley is recalled as soon as its balls are out: the board comes down untouched.
  void QuietTurn() {
    // 75° from straight up is a shot close to level.
    Shoot(-75.0f);
    // The recall waits until the queue is empty, so the whole volley is out when it is called
    // back.
    ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() == 0; }, 200));
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
    ASSERT_TRUE(FinishVolley());
  }
  // Effects are inactive while unused, so the search has to include inactive objects or it would
  // come back empty.
  template <class T>
  T* Effect() {
    return engine::GameObject::FindObjectOfType<T>(true);
  }
  int Bricks() { return static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Brick").size()); }
  BusRecorder bus;
};

TEST_F(ItemRulesTest, TheRowIsOnlyThereInTheItemMode) {
  StartRun(ModeType::Normal);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<qb::ItemController>(), nullptr);
  EXPECT_EQ(qb::MessageManager::Instance().HandlerCount(MessageID::Play_Item_Use), 1u);  // the board's only
}

// The count goes 3, 2, 1, one less for each full turn, and a tap during that time must cost
// nothing. After the third turn the number disappears and the same tap works.
TEST_F(ItemRulesTest, TheLineClearIsLockedForTheFirstThreeTurns) {
  StartItemRun();
  qb::ItemSlot* b = Slot(ItemID::ItemB);
  for (int left = 3; left > 0; --left) {
    EXPECT_EQ(b->enableTurnCount(), left);
    EXPECT_TRUE(b->enableCountShown());
    EXPECT_FALSE(b->buttonEnable());
    Tap(ItemID::ItemB);
    EXPECT_EQ(bus.Count(MessageID::Play_Item_Use), 0);
    // Odd counts shoot to one side and even counts to the other, so the volleys do not all take
    // the same path.
    PlayTurn(left % 2 ? 30.0f : -30.0f);
  }
  EXPECT_FALSE(b->enableCountShown());
  EXPECT_TRUE(b->buttonEnable());
  Tap(ItemID::ItemB);
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Use), 1);
  // Of the five items only the last tap took one. The three locked taps were free.
  EXPECT_EQ(Owned(ItemID::ItemB), 4);
}

TEST_F(ItemRulesTest, AResumedRunContinuesTheLocksFromItsBoardLine) {
  auto& save = qb::StageSaveManager::Instance();
  save.SetMode(ModeType::Item);
  save.SetCharacterStartPosition({0, qb::layout::START_POSITION.y});
  save.SetCharacterCount(2);
  save.SetTurn(9);
  save.SetScore(30);
  save.SetNormalCurrentLine(10);
  ASSERT_TRUE(save.Save());
  // This drops the manager that the reference above came from, so the code goes on through
  // Instance(). The fresh one has to load the run from storage, as after a restart.
  qb::StageSaveManager::ResetForTests();
  ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  StartItemRun();
  qb::ItemSlot* b = Slot(ItemID::ItemB);
  // The count does not stop at zero: 3 turns of lock less the 9 already gone give -6, and such a
  // value means unlocked.
  EXPECT_EQ(b->enableTurnCount(), 3 - 9);
  EXPECT_FALSE(b->enableCountShown());
  // The lock is open already, but the button is checked only once the run has reached the aiming
  // state.
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 200));
  EXPECT_TRUE(b->buttonEnable());
}

TEST_F(ItemRulesTest, RandomDirectionOnlyInFlightAndFreeAgainInTheSameVolley) {
  // Six balls, so that several are in flight at once when the directions change.
  StartItemRun(6);
  qb::ItemSlot* d = Slot(ItemID::ItemD);
  EXPECT_FALSE(d->buttonEnable());  // the balls rest
  Tap(ItemID::ItemD);
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Use), 0);
  Shoot(-20.0f);
  Frames(12);
  EXPECT_TRUE(d->buttonEnable());
  Tap(ItemID::ItemD);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_RandomDir), 1);
  EXPECT_EQ(Owned(ItemID::ItemD), 4);
  // The effect object stays active for the volley, which goes with the further taps being free.
  EXPECT_TRUE(Effect<qb::ItemDCheck>()->gameObject().activeSelf());
  // Every flying ball keeps its speed in a new direction within 82° of straight up.
  for (auto* ball : pc()->balls()) {
    // Balls that wait or have already landed have no velocity to compare.
    if (!ball->IsMoving()) continue;
    const engine::Vec2 v = ball->Body()->velocity();
    EXPECT_NEAR(v.Length(), ball->CurrentMagnitude(), 1e-3f);
    EXPECT_LE(std::fabs(AngleOf(ball->ShotDirection())), 82.0f + 1e-3f);
  }
  // Two more taps in the same volley bring the messages to 3, while the owned count stays at 4.
  Tap(ItemID::ItemD);
  Tap(ItemID::ItemD);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_RandomDir), 3);
  EXPECT_EQ(Owned(ItemID::ItemD), 4);  // one per volley
  ASSERT_TRUE(FinishVolley());
  EXPECT_FALSE(Effect<qb::ItemDCheck>()->gameObject().activeSelf());
  EXPECT_FALSE(d->buttonEnable());
}

// The slot's own count is brought down to one, so the first tap empties it. Within that volley the
// paid use still covers further taps. In the next volley the empty slot turns the tap into an
// offer to buy, with no effect on the balls.
TEST_F(ItemRulesTest, AnEmptySlotOffersToBuyUnlessItsCoolTimeRuns) {
  auto& user = qb::UserManager::Instance();
  while (user.GetItemCount(ItemID::ItemD) > 1) user.UseItem(ItemID::ItemD);
  StartItemRun(6);
  Shoot(-20.0f);
  Frames(6);
  Tap(ItemID::ItemD);  // the last one
  EXPECT_EQ(Owned(ItemID::ItemD), 0);
  Tap(ItemID::ItemD);  // still free within the volley
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_RandomDir), 2);
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Buy), 0);
  ASSERT_TRUE(FinishVolley());
  Shoot(20.0f);
  Frames(6);
  Tap(ItemID::ItemD);
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Buy), 1);
  // Still the two from the first volley: an offer to buy must not change directions.
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_RandomDir), 2);
}

TEST_F(ItemRulesTest, SpeedUpOncePerTurnAndOnlyForThatFlight) {
  StartItemRun(4);
  Shoot(-20.0f);
  Frames(4);
  Tap(ItemID::ItemA);
  Tap(ItemID::ItemA);
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Use), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_SpeedUp), 1);
  EXPECT_EQ(Owned(ItemID::ItemA), 4);
  EXPECT_TRUE(Slot(ItemID::ItemA)->nextTurnUse());
  // This gives the balls still in the queue time to leave, so the speed is also checked on those
  // launched after the tap.
  Frames(12);
  for (auto* ball : pc()->balls()) {
    // The magnitude is checked on resting balls too, the velocity only on moving ones.
    EXPECT_FLOAT_EQ(ball->CurrentMagnitude(), qb::CharacterBase::Shot_Magnitude_SpeedUp);
    if (ball->IsMoving()) {
      EXPECT_NEAR(ball->Body()->velocity().Length(), 12.4f, 1e-3f);
    }
  }
  ASSERT_TRUE(FinishVolley());
  EXPECT_FALSE(Slot(ItemID::ItemA)->nextTurnUse());
  // The higher speed must not carry over into the next turn.
  for (auto* ball : pc()->balls()) EXPECT_FLOAT_EQ(ball->CurrentMagnitude(), qb::CharacterBase::Shot_Magnitude_Normal);
}

TEST_F(ItemRulesTest, NoTapCountsAfterTheGameOver) {
  auto& user = qb::UserManager::Instance();
  while (user.GetItemCount(ItemID::ItemC) > 0) user.UseItem(ItemID::ItemC);
  StartItemRun();
  // The loss is announced by message alone, with score 1, best 1 and turn 2, so no run has to be
  // played to its end.
  qb::MessageManager::Instance().Send<MessageID::Play_GameOver>(nullptr, std::vector<int>{1, 1, 2});
  Tap(ItemID::ItemA);
  Tap(ItemID::ItemC);  // empty: would offer to buy
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Use), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Buy), 0);
  EXPECT_EQ(Owned(ItemID::ItemA), 5);
  qb::MessageManager::Instance().Send<MessageID::Play_Continue>();
  Tap(ItemID::ItemC);
  // After the continue, the same tap on the empty slot is answered again, which shows that the
  // game over had blocked it.
  EXPECT_EQ(bus.Count(MessageID::Play_Item_Buy), 1);
}

// The lowest row is found first and the bricks above it are counted. After the tap, the reported
// hit must lie at that row's height, and exactly the counted bricks must be left.
TEST_F(ItemRulesTest, TheLineClearClearsTheFirstRowItMeets) {
  StartItemRun(1);
  for (int i = 0; i < 3; ++i) QuietTurn();  // the lock runs out; the first rows come down
  // Starts above any brick, so that the first one compared replaces it.
  float lowest = 1e9f;
  for (auto* brick : engine::GameObject::FindGameObjectsWithTag("Brick"))
    lowest = std::min(lowest, brick->transform().position().y);
  // The lowest row must already lie below the height where the bar stops, or the bar would wait
  // instead of hitting it.
  ASSERT_LT(lowest, qb::ItemBCheck::ARRIVAL_POS_Y);
  const auto all = engine::GameObject::FindGameObjectsWithTag("Brick");
  // The margin of 0.1 tells a higher row from small differences within the lowest one.
  const int others = static_cast<int>(
      std::count_if(all.begin(), all.end(), [&](auto* b) { return b->transform().position().y > lowest + 0.1f; }));
  auto* bar = Effect<qb::ItemBCheck>();
  Tap(ItemID::ItemB);
  ASSERT_TRUE(RunUntil([&] { return bus.Count(MessageID::Play_Effect_BoxCol) > 0; }, 60));
  const auto at = bus.FirstPayload<MessageID::Play_Effect_BoxCol>();
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_NEAR(at.y, lowest, 1e-3f);
  // A few steps for the bar to finish and switch off after the hit has been reported.
  Frames(3);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  int left = 0;
  for (auto* brick : engine::GameObject::FindGameObjectsWithTag("Brick")) {
    EXPECT_GT(brick->transform().position().y, lowest + 0.1f);
    ++left;
  }
  // Together with the height check in the loop, this shows that no brick of a higher row went with
  // the cleared one.
  EXPECT_EQ(left, others);
}

TEST_F(ItemRulesTest, TheLineClearWaitsForTheRowThatComesDownToIt) {
  // A resumed run with its locks long gone and nothing on the board yet.
  auto& save = qb::StageSaveManager::Instance();
  save.SetMode(ModeType::Item);
  save.SetCharacterStartPosition({0, qb::layout::START_POSITION.y});
  save.SetCharacterCount(1);
  // Turn 9 is far past the three locked turns, so the item can be used as soon as aiming begins.
  save.SetTurn(9);
  save.SetNormalCurrentLine(10);
  ASSERT_TRUE(save.Save());
  qb::StageSaveManager::ResetForTests();
  ASSERT_TRUE(qb::StageSaveManager::Instance().Load());
  StartItemRun();
  ASSERT_TRUE(RunUntilState(RunState::Aiming, 200));
  auto* bar = Effect<qb::ItemBCheck>();
  Tap(ItemID::ItemB);
  ASSERT_EQ(bus.Count(MessageID::Play_Item_Use), 1);
  Frames(60);  // no brick below the bar's top: it waits there
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_NEAR(bar->transform().position().y, qb::ItemBCheck::ARRIVAL_POS_Y, 1e-4f);
  // Each quiet turn brings the board down. The loop ends with the first hit, and the limit of 8
  // keeps a bar that never hits from running on.
  for (int i = 0; i < 8 && bus.Count(MessageID::Play_Effect_BoxCol) == 0; ++i) {
    QuietTurn();
    if (i == 0) {
      Tap(ItemID::ItemB);  // a second one while the first waits costs an item and does nothing more
      EXPECT_EQ(bus.Count(MessageID::Play_Item_Use), 2);
      // Five less the two uses leaves 3, although only one bar is at work.
      EXPECT_EQ(Owned(ItemID::ItemB), 3);
      EXPECT_NEAR(bar->transform().position().y, qb::ItemBCheck::ARRIVAL_POS_Y, 1e-4f);
    }
  }
  // Two items were spent, but there is a single hit.
  ASSERT_EQ(bus.Count(MessageID::Play_Effect_BoxCol), 1);
  const auto at = bus.FirstPayload<MessageID::Play_Effect_BoxCol>();
  // The hit may be reported while the row's centre is still a little above the bar's resting
  // height, hence the allowance.
  EXPECT_LT(at.y, qb::ItemBCheck::ARRIVAL_POS_Y + 0.75f);
  Frames(2);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  for (auto* brick : engine::GameObject::FindGameObjectsWithTag("Brick"))
    EXPECT_GT(std::fabs(brick->transform().position().y - at.y), 0.1f);
}

TEST_F(ItemRulesTest, TheSweeperDestroysWhatItTouches) {
  StartItemRun(1);
  auto* sweeper = Effect<qb::ItemCCheck>();
  const engine::Vec2 centre = sweeper->transform().position().xy();
  // Half the length of the destroying box is the radius of the circle it sweeps.
  const float reach = 0.5f * sweeper->DestroyArea->gameObject().GetComponent<engine::BoxCollider2D>()->size().x;
  // Bricks whose centre lies well inside the swept circle.
  const auto inReach = [&] {
    int n = 0;
    for (auto* brick : engine::GameObject::FindGameObjectsWithTag("Brick"))
      n += (brick->transform().position().xy() - centre).Length() < reach - 0.2f ? 1 : 0;
    return n;
  };
  // Two bricks are needed inside the circle: the first use takes at least one, and at least one
  // must remain to show that it stopped early.
  for (int i = 0; i < 10 && inReach() < 2; ++i) QuietTurn();
  ASSERT_GE(inReach(), 2);

  // The first use of a scene ends at its first brick.
  const int before = inReach();
  Tap(ItemID::ItemC);
  EXPECT_TRUE(sweeper->gameObject().activeSelf());
  Frames(55);
  // Fewer than before but not zero: the sweep ended at a brick instead of going all the way round.
  EXPECT_LT(inReach(), before);
  EXPECT_GT(inReach(), 0);
  EXPECT_TRUE(sweeper->DestroyArea->disabled());
  EXPECT_FALSE(sweeper->DestroyArea->gameObject().activeSelf());
  // A volley has to be played to its end here, because that is what stops the sweeper and makes it
  // ready for a second use.
  Shoot(80.0f);
  Frames(5);
  ASSERT_TRUE(FinishVolley());
  EXPECT_FALSE(sweeper->gameObject().activeSelf());  // stopped with the volley

  // Later uses sweep on until the volley ends: one full turn clears the whole circle.
  for (int i = 0; i < 10 && inReach() == 0; ++i) QuietTurn();
  ASSERT_GT(inReach(), 0);
  const int removedBefore = bus.Count(MessageID::Play_Brick_Remove);
  Tap(ItemID::ItemC);
  Frames(55);
  EXPECT_EQ(inReach(), 0);
  EXPECT_GT(bus.Count(MessageID::Play_Brick_Remove), removedBefore);
  // Unlike after the first use, the destroying area is still active, since this sweep lasts as
  // long as the volley.
  EXPECT_TRUE(sweeper->DestroyArea->gameObject().activeSelf());
}

}  // namespace
