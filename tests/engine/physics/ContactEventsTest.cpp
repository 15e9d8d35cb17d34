// Contact begin/end events: bodies against solids and triggers, kinematic and resting bodies, disable and destroy,
// and collider pairs that report overlaps (bricks entering a zone, an item bar sweeping bricks).
#include <gtest/gtest.h>

#include <map>

#include "PhysicsTestUtil.h"

namespace engine {
namespace {

using namespace physics_test;

// Drives a PhysicsWorld one Step at a time and checks the list of contact events each Step
// returns: one Begin when a pair starts to touch, one End when it stops, nothing in between. The
// first group of tests pairs a body (side a) with a collider (side b); the later group pairs two
// colliders, at least one of which must report overlaps. Disabling or destroying something between
// steps shows up as an End in the next Step's list. Sizes and speeds are picked by hand for a step
// of 0.02 s, so the step or position of an event can be worked out on paper.
std::vector<ContactEvent> StepEvents(PhysicsWorld& w) { return w.Step(); }

// Looks at both sides because a collider can be side a or side b in a collider pair. Each match
// adds a bool, so the sum is the number of matching events.
int Count(const std::vector<ContactEvent>& events, ContactPhase phase, ColliderHandle c) {
  int n = 0;
  for (const ContactEvent& e : events) n += e.phase == phase && (e.b.collider == c || e.a.collider == c);
  return n;
}

TEST(ContactEvents, BallHittingABoxBeginsWithTheVelocityAfterTheBounceAndEndsWhenItLeaves) {
  PhysicsWorld w;
  // The lower face is at 1 - 0.1 = 0.9, so a ball of radius 0.1 touches it with its centre at y =
  // 0.8.
  ColliderDef def = BoxAt({0, 1}, {2, 0.2f});
  def.tag = 7;
  def.layer = 11;
  def.user = 4242;
  const ColliderHandle box = w.CreateCollider(def);
  // The upward speed is about 6.12, or 0.122 a step, so the centre reaches y = 0.8 during the
  // seventh step, well inside the loop's limit of 50.
  BodyDef bd = Ball({0.3f, 0}, Vec2{1, 6}.Normalized() * 6.2f);
  bd.user = 17;
  const BodyHandle ball = w.CreateBody(bd);
  std::vector<ContactEvent> begin;
  int step = 0;
  // Stops at the first step that reports something, so begin holds that single step's events and
  // not a running total.
  for (; step < 50 && begin.empty(); ++step) begin = StepEvents(w);
  ASSERT_EQ(begin.size(), 1u);
  const ContactEvent& e = begin[0];
  EXPECT_EQ(e.phase, ContactPhase::Begin);
  EXPECT_FALSE(e.isTrigger);
  EXPECT_EQ(e.a.body, ball);
  EXPECT_EQ(e.a.user, 17u);
  EXPECT_EQ(e.b.collider, box);
  EXPECT_EQ(e.b.user, 4242u);
  EXPECT_EQ(e.b.layer, 11);
  EXPECT_EQ(e.b.tag, 7);
  // The normal points from side b to side a, here from the box down to the ball.
  EXPECT_NEAR(e.normal.y, -1.0f, 1e-6);
  EXPECT_NEAR(e.point.y, 0.9f, 1e-5) << "the point is on the box's lower face";
  EXPECT_GT(e.velocity.x, 0.0f);
  EXPECT_LT(e.velocity.y, 0.0f) << "a handler sees the velocity after the bounce";
  // A bounce off a flat face flips the vertical part and keeps the sideways part, so the speed
  // stays at 6.2.
  EXPECT_NEAR(e.velocity.Length(), 6.2f, 1e-5);
  // Still touching at the end of that step or not, the contact ends once the ball has left.
  std::vector<ContactEvent> after;
  // Events of all five steps are gathered, so a repeated Begin or a second End would also break
  // the count below.
  for (int i = 0; i < 5; ++i) {
    const auto events = StepEvents(w);
    after.insert(after.end(), events.begin(), events.end());
  }
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].phase, ContactPhase::End);
  EXPECT_EQ(after[0].b.collider, box);
  EXPECT_FALSE(w.IsTouching(ball, box));
}

struct KinematicCase {
  const char* name;
  bool trigger;
};

// Runs the same crossing against a trigger and a solid: a kinematic body must get the same two
// events from both, with only isTrigger differing.
class KinematicBody : public testing::TestWithParam<KinematicCase> {};

TEST_P(KinematicBody, EntersAndExitsAStaticCollider) {
  PhysicsWorld w;
  ColliderDef def = BoxAt({0, 0}, {1, 1});
  def.isTrigger = GetParam().trigger;
  const ColliderHandle box = w.CreateCollider(def);
  BodyDef bd = Ball({-2, 0}, {});
  bd.kinematic = true;
  const BodyHandle ball = w.CreateBody(bd);
  std::vector<std::pair<float, ContactPhase>> seen;  // x at which each event came
  // Moves the ball by hand in strides of 0.05 with one Step after each, so an event's x is known
  // only to within one stride. At y = 0.2 the ball passes level with the box's side faces, clear
  // of its corners.
  for (float x = -2; x <= 2; x += 0.05f) {
    w.SetBodyPosition(ball, {x, 0.2f});
    for (const ContactEvent& e : w.Step()) {
      EXPECT_EQ(e.isTrigger, GetParam().trigger);
      EXPECT_EQ(e.b.collider, box);
      seen.emplace_back(x, e.phase);
    }
    EXPECT_EQ(w.GetBodyPosition(ball).x, x) << "a kinematic body is never moved by the world";
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].second, ContactPhase::Begin);
  // Contact starts at x = -0.5 - 0.1 = -0.6. The tolerance is one stride plus a little for the
  // rounding that builds up in x.
  EXPECT_NEAR(seen[0].first, -0.6f, 0.051f);
  EXPECT_EQ(seen[1].second, ContactPhase::End);
  // The ball still touches at x = 0.6, so the first stride that is clear of the box is 0.65.
  EXPECT_NEAR(seen[1].first, 0.65f, 0.051f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KinematicBody,
                         testing::Values(KinematicCase{"trigger", true}, KinematicCase{"solid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContactEvents, RestingBallOnTheBottomLineBeginsOnceAndDisableReenableReportsItAfresh) {
  PhysicsWorld w;
  // The top face is at -0.5 + 0.5 = 0, so a ball of radius 0.1 centred at y = 0.1 touches it
  // without sinking in. Contact at exactly zero distance has to count.
  const ColliderHandle bottom = w.CreateCollider(BoxAt({0, -0.5f}, {6, 1}));
  // Put back just touching the line, at rest: kinematic, asleep, zero velocity.
  BodyDef bd = Ball({0.4f, 0.1f}, {});
  bd.kinematic = true;
  bd.awake = false;
  const BodyHandle ball = w.CreateBody(bd);
  auto events = StepEvents(w);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::Begin);
  EXPECT_EQ(events[0].b.collider, bottom);
  EXPECT_EQ(events[0].velocity, Vec2{}) << "velocity after the contact: not pointing down";
  EXPECT_NEAR(events[0].normal.y, 1.0f, 1e-6);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(StepEvents(w).empty()) << "no repeats while it rests";

  // The ball's collider is switched off and on a frame later: end, then a fresh begin.
  w.SetBodyEnabled(ball, false);
  // The touching state changes at the call, while the End event waits for the next Step.
  EXPECT_FALSE(w.IsTouching(ball, bottom));
  events = StepEvents(w);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::End);
  w.SetBodyEnabled(ball, true);
  events = StepEvents(w);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::Begin);

  // The same for the line's collider, switched off and on again between two steps.
  w.SetColliderEnabled(bottom, false);
  w.SetColliderEnabled(bottom, true);
  // Both changes fell between two steps, yet they must not cancel out: this one Step reports the
  // old contact's End first and then a new Begin.
  events = StepEvents(w);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].phase, ContactPhase::End);
  EXPECT_EQ(events[1].phase, ContactPhase::Begin);
}

TEST(ContactEvents, DestroyingEitherSideEndsTheContactWithItsHandles) {
  PhysicsWorld w;
  ColliderDef def = BoxAt({0, -0.5f}, {6, 1});
  def.user = 99;
  def.tag = 3;
  const ColliderHandle floor = w.CreateCollider(def);
  BodyDef bd = Ball({0, 0.1f}, {});
  bd.kinematic = true;
  bd.user = 5;
  const BodyHandle a = w.CreateBody(bd);
  // Reuses the same definition one unit to the right, so both balls rest on the floor and each has
  // its own contact with it.
  bd.position.x = 1;
  bd.user = 6;
  const BodyHandle b = w.CreateBody(bd);
  ASSERT_EQ(StepEvents(w).size(), 2u);

  w.DestroyBody(a);
  auto events = StepEvents(w);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::End);
  // The body is already gone when this event is delivered, so the event has to carry the handle
  // and user value itself; a lookup in the world could no longer supply them.
  EXPECT_EQ(events[0].a.body, a);
  EXPECT_EQ(events[0].a.user, 5u);

  w.DestroyCollider(floor);
  events = StepEvents(w);
  // Only ball b was still in contact, because a's contact ended in the step before.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::End);
  EXPECT_EQ(events[0].a.body, b);
  EXPECT_EQ(events[0].b.collider, floor) << "the old handle, now stale";
  EXPECT_EQ(events[0].b.user, 99u);
  EXPECT_EQ(events[0].b.tag, 3);
  EXPECT_FALSE(w.IsAlive(events[0].b.collider));
}

TEST(ContactEvents, FastBallPassingATriggerWithinOneStepIsReported) {
  // A pick-up 0.1 across, crossed at 124 units/s (2.48 a step): never overlapping at the end of a step.
  PhysicsWorld w;
  ColliderDef pickup = CircleAt({0, 1.3f}, 0.05f);
  pickup.isTrigger = true;
  const ColliderHandle trigger = w.CreateCollider(pickup);
  const BodyHandle ball = w.CreateBody(Ball({0, 0}, {0, 124}));
  auto events = StepEvents(w);
  // The ball goes from y = 0 to 2.48 in this step and touches the pick-up only while its centre is
  // between 1.15 and 1.45. A check of the end position alone would miss it.
  ASSERT_EQ(Count(events, ContactPhase::Begin, trigger), 1);
  EXPECT_TRUE(events[0].isTrigger);
  EXPECT_NEAR(events[0].point.y, 1.25f, 1e-4);
  EXPECT_EQ(w.GetBodyVelocity(ball), (Vec2{0, 124})) << "a trigger does not deflect";
  // The Begin came from the path, not from an overlap at the end of the step, so the matching End
  // must follow one step later.
  EXPECT_EQ(Count(StepEvents(w), ContactPhase::End, trigger), 1);
}

TEST(ContactEvents, TriggerAndSolidOnTheBallsPathInOneStepBothBegin) {
  PhysicsWorld w;
  // Spans y = 0.4 to 0.6, so the ball touches it while its centre is between 0.3 and 0.7.
  ColliderDef zone = BoxAt({0, 0.5f}, {2, 0.2f});
  zone.isTrigger = true;
  const ColliderHandle trigger = w.CreateCollider(zone);
  const ColliderHandle wall = w.CreateCollider(BoxAt({0, 1.0f}, {2, 0.2f}));
  w.CreateBody(Ball({0, 0.2f}, {0, 40}));  // 0.8 a step: through the zone and off the wall
  // The centre rises from 0.2 to 0.8, meets the wall's lower face at 0.9 and uses the last 0.2 to
  // fall back to 0.6. That takes it into the zone a second time, which still counts as one Begin.
  const auto events = StepEvents(w);
  EXPECT_EQ(Count(events, ContactPhase::Begin, trigger), 1);
  EXPECT_EQ(Count(events, ContactPhase::Begin, wall), 1);
}

TEST(ColliderOverlaps, BrickSlidingIntoTheDangerZoneEntersAndLeaves) {
  PhysicsWorld w;
  ColliderDef zone = BoxAt({0, -3.5f}, {7, 1});
  zone.isTrigger = true;
  zone.user = 1;
  const ColliderHandle danger = w.CreateCollider(zone);
  ColliderDef brickDef = BoxAt({0.45f, 0}, {0.85f, 0.85f}, 0, 11);
  brickDef.reportsOverlaps = true;
  brickDef.user = 2;
  const ColliderHandle brick = w.CreateCollider(brickDef);
  // Bricks elsewhere on the board that never reach the zone, and a second zone-layer filter check.
  ColliderDef far = BoxAt({-2, 2}, {0.85f, 0.85f}, 0, 11);
  // This brick reports overlaps too but stays at y = 2, so an event from it would push the total
  // above the two expected.
  far.reportsOverlaps = true;
  w.CreateCollider(far);

  std::vector<std::pair<int, ContactEvent>> seen;
  // After step n the brick is at y = -(n + 1) / 15, so 80 steps take it to about -5.33, right
  // through the zone and out below.
  for (int step = 0; step < 80; ++step) {
    brickDef.pose.position.y -= 1.0f / 15.0f;
    w.SetColliderPose(brick, brickDef.pose);
    for (const ContactEvent& e : w.Step()) seen.emplace_back(step, e);
  }
  ASSERT_EQ(seen.size(), 2u);
  const ContactEvent& enter = seen[0].second;
  EXPECT_EQ(enter.phase, ContactPhase::Begin);
  EXPECT_TRUE(enter.isTrigger);
  EXPECT_EQ(enter.a.collider, danger);  // the lower index is side a
  EXPECT_EQ(enter.b.collider, brick);
  EXPECT_EQ(enter.b.layer, 11);
  EXPECT_NEAR(enter.normal.y, -1.0f, 1e-5) << "from the brick (b) towards the zone below it (a)";
  // Its bottom (y - 0.425) reaches the zone's top (-3.0) at y = -2.575: step 38 (y = -2.6).
  EXPECT_EQ(seen[0].first, 38);
  EXPECT_EQ(seen[1].second.phase, ContactPhase::End);
  EXPECT_EQ(seen[1].first, 66) << "its top passes the zone's bottom (-4.0) at y = -4.425";
  EXPECT_FALSE(w.IsTouching(danger, brick));
}

TEST(ColliderOverlaps, ZoneSwitchedOffAndOnReReportsEveryBrickInside) {
  PhysicsWorld w;
  ColliderDef zone = BoxAt({0, 0}, {7, 1});
  zone.isTrigger = true;
  const ColliderHandle danger = w.CreateCollider(zone);
  std::vector<ColliderHandle> bricks;
  for (int i = 0; i < 3; ++i) {
    // Places bricks at x = -2, 0 and 2, each overlapping the zone, which spans y = -0.5 to 0.5.
    // The bricks carry the reporting flag here; the zone does not.
    ColliderDef b = BoxAt({-2.0f + 2.0f * i, 0.1f}, {0.8f, 0.8f}, 0, 11);
    b.reportsOverlaps = true;
    bricks.push_back(w.CreateCollider(b));
  }
  EXPECT_EQ(Count(w.Step(), ContactPhase::Begin, danger), 3);
  // One is destroyed while inside: it leaves.
  w.DestroyCollider(bricks[1]);
  auto events = StepEvents(w);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::End);
  EXPECT_EQ(events[0].b.collider, bricks[1]);
  // Deactivated and activated at once: every brick still inside exits and enters again.
  w.SetColliderEnabled(danger, false);
  w.SetColliderEnabled(danger, true);
  events = StepEvents(w);
  // Two and not three, since the destroyed brick has already had its End.
  EXPECT_EQ(Count(events, ContactPhase::End, danger), 2);
  EXPECT_EQ(Count(events, ContactPhase::Begin, danger), 2);
}

TEST(ColliderOverlaps, ItemBarSweepingUpOverBricksTouchesEachInTurn) {
  PhysicsWorld w;
  ColliderDef bar = BoxAt({0, -5}, {7, 0.3f}, 0, 20);
  bar.isTrigger = true;
  bar.reportsOverlaps = true;
  const ColliderHandle h = w.CreateCollider(bar);
  std::vector<ColliderHandle> bricks;
  for (int row = 0; row < 3; ++row)
    bricks.push_back(w.CreateCollider(BoxAt({0.5f, -2.0f + row}, {0.85f, 0.85f}, 0, 11)));
  // Another moving collider the bar must not report: the layer matrix says no.
  const ColliderHandle wall = w.CreateCollider(BoxAt({3.6f, 0}, {0.2f, 12}, 0, 12));
  // The bar's right end and the wall's left face are both at x = 3.5, so the two lie against each
  // other from the start. With this layer pair left on, the wall could turn up in the events.
  w.SetLayerCollision(20, 12, false);
  std::map<std::uint32_t, std::vector<std::pair<int, ContactPhase>>> byBrick;
  for (int step = 0; step < 60; ++step) {
    bar.pose.position.y += 0.2f;
    w.SetColliderPose(h, bar.pose);
    // Files events under side b. The bar was created first and has the lower index, so it is side
    // a and the brick is side b.
    for (const ContactEvent& e : w.Step()) byBrick[e.b.collider.index].emplace_back(step, e.phase);
  }
  EXPECT_EQ(byBrick.count(wall.index), 0u);
  int lastBegin = -1;
  for (ColliderHandle b : bricks) {
    const auto& list = byBrick[b.index];
    // A brick without events gets an empty list from the map lookup and fails here, before the
    // entries are read. The first brick, with its bottom at -2.425, is met at step 12, when the
    // bar's centre is at y = -2.4.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].second, ContactPhase::Begin);
    EXPECT_EQ(list[1].second, ContactPhase::End);
    EXPECT_GT(list[0].first, lastBegin) << "lower bricks first";
    lastBegin = list[0].first;
  }
}

TEST(ColliderOverlaps, NeedOneSideThatReports) {
  PhysicsWorld w;
  w.CreateCollider(BoxAt({0, 0}, {1, 1}));
  // The boxes share the strip from x = 0 to 0.5 throughout; only the reporting flag changes below.
  const ColliderHandle b = w.CreateCollider(BoxAt({0.5f, 0}, {1, 1}));
  EXPECT_TRUE(w.Step().empty()) << "static neighbours that overlap are not a contact";
  w.SetColliderReportsOverlaps(b, true);
  EXPECT_EQ(w.Step().size(), 1u);
  w.SetColliderReportsOverlaps(b, false);
  const auto events = StepEvents(w);
  ASSERT_EQ(events.size(), 1u);
  // Clearing the flag ends the contact although the boxes still overlap, so an End does not prove
  // that two colliders moved apart.
  EXPECT_EQ(events[0].phase, ContactPhase::End);
}

}  // namespace
}  // namespace engine
