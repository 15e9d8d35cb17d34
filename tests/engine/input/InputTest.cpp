/*
 * Drives Input through its Inject calls and reads back what game code would see. BeginFrame is the
 * border between frames: it drops touches that have ended and clears the down and up edges, so a
 * test usually calls it, injects, then reads. Application events and the fullscreen request are
 * kept across that border until they are taken. Mouse and touch are coupled both ways: the left
 * button appears as a touch, and the first finger works mouse button 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Each test starts with a new Input, so no held key or touch carries over. The process-wide
// instance has a separate test that does not use this fixture.
class InputTest : public ::testing::Test {
 protected:
  Input in;
};

// One frame of a pointer gesture: what the feed does, then what game code must read.
struct PointerFrame {
  const char* what;
  std::function<void(Input&)> feed;
  int touches;
  TouchPhase phase;  // of touch 0 when there is one
  Vec2 position;
  // Movement since the end of the frame before, summed over the moves within this frame.
  Vec2 delta;
  bool held, down, up;
};

using Feed = std::function<void(Input&)>;
Feed Down(Vec2 p) {
  // The point is captured by value, because the feed runs long after this function has returned.
  return [p](Input& i) { i.InjectPointerDown(p); };
}
Feed Moves(std::vector<Vec2> path) {
  // All points are injected in order within one frame, so several moves show up as a single
  // change.
  return [path](Input& i) {
    for (Vec2 p : path) i.InjectPointerMove(p);
  };
}
Feed Up(Vec2 p) {
  return [p](Input& i) { i.InjectPointerUp(p); };
}
Feed Nothing() {
  return [](Input&) {};
}

// The rows are one continuous gesture on the same Input, so their order matters: each delta is
// measured from the row above. In "drag twice in a frame" the pointer goes from (130, 180) to
// (150, 190), which gives (20, 10). A move to the place where the pointer already is counts as
// Stationary.
TEST_F(InputTest, MousePressMoveAndReleaseGoThroughTouchPhasesFrameByFrame) {
  using enum TouchPhase;
  // clang-format off
  const PointerFrame frames[] = {
      {"press",                 Down({100, 200}),               1, Began,      {100, 200}, {0, 0},    true,  true,  false},
      {"hold",                  Nothing(),                      1, Stationary, {100, 200}, {0, 0},    true,  false, false},
      {"drag",                  Moves({{130, 180}}),            1, Moved,      {130, 180}, {30, -20}, true,  false, false},
      {"drag twice in a frame", Moves({{140, 180}, {150, 190}}), 1, Moved,     {150, 190}, {20, 10},  true,  false, false},
      {"hold still",            Moves({{150, 190}}),            1, Stationary, {150, 190}, {0, 0},    true,  false, false},
      {"release",               Up({160, 190}),                 1, Ended,      {160, 190}, {10, 0},   false, false, true},
      {"after",                 Nothing(),                      0, Ended,      {160, 190}, {0, 0},    false, false, false},
  };
  // clang-format on
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    // Comes before the feed: edges injected now belong to this frame, and those of the previous
    // row are gone.
    in.BeginFrame();
    f.feed(in);
    // Fatal on a mismatch, so GetTouch(0) is not asked for a touch that is not there.
    ASSERT_EQ(in.TouchCount(), f.touches);
    if (f.touches > 0) {
      EXPECT_EQ(in.GetTouch(0).fingerId, 0);
      EXPECT_EQ(in.GetTouch(0).phase, f.phase);
      EXPECT_EQ(in.GetTouch(0).position, f.position);
      EXPECT_EQ(in.GetTouch(0).deltaPosition, f.delta);
    }
    // Checked without a touch as well: the mouse stays where the pointer was released.
    EXPECT_EQ(in.MousePosition(), f.position);
    EXPECT_EQ(in.GetMouseButton(0), f.held);
    EXPECT_EQ(in.GetMouseButtonDown(0), f.down);
    EXPECT_EQ(in.GetMouseButtonUp(0), f.up);
  }
}

TEST_F(InputTest, ATapInsideOneFrameShowsBeganThenEnded) {
  in.BeginFrame();
  in.InjectPointerDown({10, 10});
  in.InjectPointerUp({12, 10});
  ASSERT_EQ(in.TouchCount(), 1);
  // A touch has one phase per frame, so the end is held back until the next frame. The button has
  // separate down and up edges and can show both at once.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));

  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // The release position is kept along with the delayed end.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(12, 10));
  EXPECT_FALSE(in.GetMouseButtonUp(0)) << "the button's release was reported in its own frame";

  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);

  // The same for a finger that is cancelled as soon as it lands.
  in.InjectTouchDown(5, {1, 1});
  in.InjectTouchCancel(5);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame();
  // The cancel waits a frame in the same way, so game code sees the touch begin before it is
  // cancelled.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, FingersGetTheLowestFreeIdAndAreCountedUntilGone) {
  in.BeginFrame();
  // 77 and 78 are the ids of the feed. Game code sees small ids of its own, given out from 0.
  in.InjectTouchDown(77, {100, 100});
  in.InjectTouchDown(78, {900, 100});
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  EXPECT_EQ(in.GetTouch(1).position, Vec2(900, 100));

  in.BeginFrame();
  in.InjectTouchUp(77, {100, 120});
  EXPECT_EQ(in.TouchCount(), 2) << "an ended touch is still reported in the frame it ends";
  in.InjectTouchDown(79, {500, 500});
  ASSERT_EQ(in.TouchCount(), 3);
  EXPECT_EQ(in.GetTouch(2).fingerId, 2) << "id 0 is only free once the ended touch is gone";

  // The ended touch leaves here. The other two keep their ids 1 and 2 but move to indices 0 and 1,
  // so an index into GetTouch is not a fingerId.
  in.BeginFrame();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  EXPECT_EQ(in.GetTouch(1).fingerId, 2);
  // Takes the freed id 0 and is therefore sorted in front of the older touches.
  in.InjectTouchDown(80, {300, 300});
  ASSERT_EQ(in.TouchCount(), 3);
  EXPECT_EQ(in.GetTouch(0).fingerId, 0);
  EXPECT_EQ(in.GetTouch(0).position, Vec2(300, 300)) << "touches are ordered by fingerId";
}

TEST_F(InputTest, TheFirstFingerDrivesMouseButtonZero) {
  in.BeginFrame();
  in.InjectTouchDown(1, {100, 100});
  in.InjectTouchDown(2, {800, 800});
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.MousePosition(), Vec2(100, 100));

  in.BeginFrame();
  in.InjectTouchMove(2, {700, 700});
  // Lifting the second finger must neither release the button nor move the mouse.
  in.InjectTouchUp(2, {700, 700});
  EXPECT_EQ(in.MousePosition(), Vec2(100, 100)) << "only the first finger moves the mouse";
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  // The finger that pressed the button keeps the mouse after the other one has come and gone.
  in.InjectTouchMove(1, {110, 90});
  EXPECT_EQ(in.MousePosition(), Vec2(110, 90));

  in.BeginFrame();
  in.InjectTouchUp(1, {120, 90});
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.MousePosition(), Vec2(120, 90));

  // A cancelled finger lets go of the button without a release that could click something.
  in.BeginFrame();
  in.InjectTouchDown(3, {5, 5});
  // Lets the touch show its Began first; a cancel in the same frame would be put off to the next
  // one.
  in.BeginFrame();
  in.InjectTouchCancel(3);
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);

  // With the simulation off, a landing finger has to leave button 0 alone.
  in.SetSimulateMouseWithTouches(false);
  in.BeginFrame();
  in.InjectTouchDown(4, {5, 5});
  EXPECT_FALSE(in.GetMouseButtonDown(0));
}

TEST_F(InputTest, OnlyTheLeftButtonIsATouchAndHoverMovesNothing) {
  in.BeginFrame();
  // No button is down, so the position changes but no touch appears.
  in.InjectMouseMove({50, 60});
  EXPECT_EQ(in.MousePosition(), Vec2(50, 60));
  // Other buttons have their own down state and never show up as a touch.
  in.InjectMouseDown(1, {50, 60});
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.GetMouseButton(7)) << "unknown buttons read as up";
  // A button number out of range is accepted without creating a touch.
  in.InjectMouseDown(7, {0, 0});
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST_F(InputTest, CancelAllTouchesEndsFingersAndTheMouseTouch) {
  in.BeginFrame();
  in.InjectPointerDown({1, 1});
  in.InjectTouchDown(9, {2, 2});
  // Both touches have shown Began by now, so the cancel below is visible at once and not a frame
  // later.
  in.BeginFrame();
  in.CancelAllTouches();
  // One touch comes from the mouse and one from a finger; they are counted together.
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_FALSE(in.GetMouseButton(0));
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
  // No release was ever injected for the first press, so the cancel itself must have let go of the
  // button for this press to count as new.
  in.InjectPointerDown({3, 3});
  EXPECT_TRUE(in.GetMouseButtonDown(0)) << "the mouse works again after a cancel";
  EXPECT_EQ(in.TouchCount(), 1);
}

TEST_F(InputTest, KeyDownAndUpOnlyInTheirFrame) {
  in.BeginFrame();
  in.InjectKeyDown(Key::Back);
  EXPECT_TRUE(in.GetKeyDown(Key::Back));
  EXPECT_TRUE(in.GetKey(Key::Back));
  in.BeginFrame();
  in.InjectKeyDown(Key::Back);  // held: no second press
  EXPECT_FALSE(in.GetKeyDown(Key::Back));
  EXPECT_TRUE(in.GetKey(Key::Back));
  in.BeginFrame();
  // The up edge shows in this frame only, while GetKey turns false right away.
  in.InjectKeyUp(Key::Back);
  EXPECT_TRUE(in.GetKeyUp(Key::Back));
  EXPECT_FALSE(in.GetKey(Key::Back));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyUp(Key::Back));
  // Back is not the fullscreen key, so no request may be waiting.
  EXPECT_FALSE(in.ConsumeFullscreenToggle());
}

TEST_F(InputTest, AControllerPlaysAsKeysBesideTheKeyboard) {
  const struct {
    PadButton button;
    Key key;
  } mapping[] = {{PadButton::A, Key::Enter},   {PadButton::B, Key::Back},    {PadButton::X, Key::R},
                 {PadButton::Y, Key::F},       {PadButton::Start, Key::P},   {PadButton::Up, Key::Up},
                 {PadButton::Down, Key::Down}, {PadButton::Left, Key::Left}, {PadButton::Right, Key::Right}};
  in.InjectPadConnected();
  for (const auto& m : mapping) {
    in.BeginFrame();
    // Press and release fall into one frame, and the mapped key reports both edges just as a
    // keyboard key would.
    in.InjectPadButton(m.button, true);
    EXPECT_TRUE(in.GetKeyDown(m.key)) << static_cast<int>(m.button);
    EXPECT_TRUE(in.GetPadButtonDown(m.button));
    in.InjectPadButton(m.button, false);
    EXPECT_TRUE(in.GetKeyUp(m.key));
  }

  // The keyboard and the controller hold one key together: it is let go when neither holds it.
  in.BeginFrame();
  in.InjectKeyDown(Key::Left);
  in.InjectPadButton(PadButton::Left, true);
  // Both shoulders act as Key::Shift, so the key has two holders on the controller alone.
  in.InjectPadButton(PadButton::LeftShoulder, true);
  in.InjectPadButton(PadButton::RightShoulder, true);
  in.BeginFrame();
  in.InjectPadButton(PadButton::Left, false);
  in.InjectPadButton(PadButton::LeftShoulder, false);
  // The keyboard still holds Left, so the controller's release causes no up edge.
  EXPECT_TRUE(in.GetKey(Key::Left));
  EXPECT_FALSE(in.GetKeyUp(Key::Left));
  EXPECT_TRUE(in.GetKey(Key::Shift)) << "the other shoulder still holds it";
  // The last holder lets go, and only now does the key go up.
  in.InjectKeyUp(Key::Left);
  EXPECT_TRUE(in.GetKeyUp(Key::Left));

  // The stick is an arrow past half way and lets go below 0.3, so it does not chatter in between.
  const struct {
    Vec2 stick;
    bool left, up;
  } stick[] = {{{-0.45f, 0}, false, false},
               {{-0.6f, 0.7f}, true, true},
               {{-0.35f, 0.4f}, true, true},
               {{-0.2f, 0.1f}, false, false}};
  // The rows run in order on the same stick, because the result depends on where it was before.
  // From rest -0.45 is not yet an arrow, but -0.35 after -0.6 still is. Positive y is up.
  for (const auto& c : stick) {
    // There is no BeginFrame between the rows: the held state follows the stick at once.
    in.InjectPadStick(c.stick);
    EXPECT_EQ(in.GetKey(Key::Left), c.left) << c.stick.x;
    EXPECT_EQ(in.GetKey(Key::Up), c.up) << c.stick.y;
  }

  // Unplugged, it lets go of what it held; the keyboard's keys stay.
  in.InjectKeyDown(Key::Space);
  in.InjectPadButton(PadButton::A, true);
  // Fully to the right, so Key::Right is held by the stick when the controller goes away.
  in.InjectPadStick({1, 0});
  in.InjectPadDisconnected();
  EXPECT_EQ(in.PadCount(), 0);
  EXPECT_FALSE(in.GetKey(Key::Enter));
  EXPECT_FALSE(in.GetKey(Key::Right));
  // The right shoulder was pressed further up and not released since, so unplugging has to free
  // Shift as well.
  EXPECT_FALSE(in.GetKey(Key::Shift));
  EXPECT_TRUE(in.GetKey(Key::Space));
}

TEST_F(InputTest, FullscreenRequestWaitsUntilTakenOnce) {
  // Press and release both come before the frame starts. The request is stored apart from the
  // key's edges, so it is still there after BeginFrame.
  in.InjectKeyDown(Key::Fullscreen);
  in.InjectKeyUp(Key::Fullscreen);
  in.BeginFrame();
  EXPECT_TRUE(in.ConsumeFullscreenToggle());
  // Taking the request clears it, so one key press toggles once.
  EXPECT_FALSE(in.ConsumeFullscreenToggle());
  EXPECT_FALSE(in.GetKeyDown(Key::Back));
}

TEST_F(InputTest, ApplicationEventsAreQueuedOnChangeOnly) {
  // A new Input counts as focused, so this changes nothing and queues nothing.
  in.InjectApplicationFocus(true);  // already focused
  in.InjectApplicationFocus(false);
  in.InjectApplicationFocus(false);
  in.InjectApplicationPause(true);
  in.BeginFrame();  // does not drop the queue
  // Still paused from before the frame border, so this repeat is dropped too. Of the seven calls
  // only four change a state, and those four are expected in the order they came.
  in.InjectApplicationPause(true);
  in.InjectApplicationPause(false);
  in.InjectApplicationFocus(true);
  const std::vector<AppEvent> expected = {{AppEvent::Kind::Focus, false},
                                          {AppEvent::Kind::Pause, true},
                                          {AppEvent::Kind::Pause, false},
                                          {AppEvent::Kind::Focus, true}};
  EXPECT_EQ(in.TakeAppEvents(), expected);
  // Taking the events empties the queue.
  EXPECT_TRUE(in.TakeAppEvents().empty());
  EXPECT_FALSE(in.IsApplicationPaused());
  EXPECT_TRUE(in.HasFocus());
}

TEST_F(InputTest, TopLeftAndBottomLeftConversion) {
  struct Case {
    Vec2 screen, topLeft, bottomLeft;
  };
  // Only y changes, to the height minus y: on a 1920 high screen 1900 becomes 20. Nothing is
  // clamped, so 1300 on a 1280 high screen becomes -20.
  const Case cases[] = {
      {{1080, 1920}, {0, 0}, {0, 1920}},       {{1080, 1920}, {540, 960}, {540, 960}},
      {{1080, 1920}, {1080, 1920}, {1080, 0}}, {{1080, 1920}, {10, 1900}, {10, 20}},
      {{720, 1280}, {10, 20}, {10, 1260}},     {{720, 1280}, {-5, 1300}, {-5, -20}},  // off screen stays off screen
  };
  for (const auto& c : cases) {
    in.SetScreenSize(c.screen);
    EXPECT_EQ(in.FromTopLeft(c.topLeft), c.bottomLeft);
    // The flip is its own inverse, so the same pair of points has to hold in both directions.
    EXPECT_EQ(in.ToTopLeft(c.bottomLeft), c.topLeft);
  }
  // The width is zero, so the size set by the last case above stays in force.
  in.SetScreenSize({0, 100});
  EXPECT_EQ(in.ScreenSize(), Vec2(720, 1280)) << "a size without area is refused";
}

TEST(InputGlobalTest, ResetClearsTheProcessWideState) {
  Input& g = Input::Global();
  // Everything from here to the Reset moves some state away from its default, so that a value
  // Reset forgets would show up below. The size differs from the default of 1080 x 1920 for that
  // reason.
  g.SetScreenSize({720, 1280});
  g.InjectPointerDown({1, 1});
  g.InjectKeyDown(Key::Back);
  g.InjectKeyDown(Key::Fullscreen);
  g.InjectApplicationPause(true);
  g.RequestQuit();
  g.SetSimulateMouseWithTouches(false);

  Input::Global().Reset();
  // Reset works on the existing object and does not replace it, so references taken earlier stay
  // valid.
  EXPECT_EQ(&Input::Global(), &g);
  EXPECT_EQ(g.TouchCount(), 0);
  EXPECT_FALSE(g.GetMouseButton(0));
  EXPECT_FALSE(g.GetKey(Key::Back));
  EXPECT_FALSE(g.ConsumeFullscreenToggle());
  EXPECT_TRUE(g.TakeAppEvents().empty());
  EXPECT_FALSE(g.IsApplicationPaused());
  EXPECT_FALSE(g.QuitRequested());
  EXPECT_EQ(g.ScreenSize(), Vec2(1080, 1920));
  // The setting is checked by its effect: a finger presses button 0 only while mouse simulation is
  // on.
  g.InjectTouchDown(1, {0, 0});
  EXPECT_TRUE(g.GetMouseButtonDown(0)) << "mouse simulation is back on";
  // The instance is shared by the whole process, so the finger just put down must not reach a
  // later test.
  g.Reset();
}

}  // namespace
}  // namespace engine
