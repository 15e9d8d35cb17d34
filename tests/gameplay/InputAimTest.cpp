// Aiming input through the real scene and the pointer: the three touch modes, the aim limits, what
// freezes or refuses a touch, pause and resume, and a cancelled touch.
#include "PlayTestSupport.h"
#include "core/PopupManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/aim/ShotDirection.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/input/GameTouchArea.h"

namespace {

using namespace playtest;
using qb::InputController;

// Sends touches at screen points into a running scene and checks the input controller's mode, rate
// and angle along with the messages it publishes. A press picks one of three modes (ball grab,
// pointing, offset drag), a move publishes a drag and an angle, and a release fires unless the
// touch was cancelled or frozen. Points are worked out from world positions through ToScreen and
// then shifted in pixels, with y growing upwards. After a shot, aiming stays closed until the
// volley is over, and several cases try to open it early. The last fixture leaves the scene out
// and steps the touch area's picture change by itself.
class InputAimTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    StartRun();
    bus.Watch({MessageID::Play_Touch_Down, MessageID::Play_Touch_Drag, MessageID::Play_Touch_Drag_Euler,
               MessageID::Play_Touch_Up, MessageID::Play_Touch_Cancel, MessageID::Play_Ball_Shot});
  }
  // Converted anew on each call, so it follows the launch point when that moves.
  engine::Vec2 Launch() const { return ToScreen(pc()->launchPoint()); }
  float Screen(engine::Vec3 world) const { return ToScreen(world).y; }
  /// The offset-drag band: its left edge and width in screen px.
  static float BandEdge() { return static_cast<float>(engine::Screen::width() / 2) - 0.5f * BandWidth(); }
  // The band is centred on the screen: its left edge lies half a band width to the left of the
  // middle.
  static float BandWidth() { return InputController::OFFSET_BAND_RATE * static_cast<float>(engine::Screen::width()); }
  // Only x changes. The height stays at the start line, where the balls are launched from.
  void MoveLaunchTo(float x) {
    qb::MessageManager::Instance().Send<MessageID::Play_Direction_SetPosition>(
        nullptr, engine::Vec3{x, qb::layout::START_POSITION.y, 0});
  }
  BusRecorder bus;
};

// One press and the mode it must choose. With ballDrag and pointing both false, the third mode,
// the offset drag, is meant.
struct PressCase {
  const char* name;
  float dx, dy;  // from the launch point, screen px
  bool ballDrag;
  bool pointing;
  float baseRate;  // NaN: not checked
};

// The scene fixture does the setup, and WithParamInterface adds GetParam, so each row gets a scene
// of its own.
class InputPressTest : public InputAimTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(InputPressTest, TheTouchDownDecidesTheMode) {
  const PressCase& c = GetParam();
  const engine::Vec2 p = Launch() + engine::Vec2{c.dx, c.dy};
  Down(p);
  ASSERT_EQ(bus.Count(MessageID::Play_Touch_Down), 1);
  EXPECT_EQ(input()->ballInput(), c.ballDrag);
  // The pointing flag is compared only when the ball was not grabbed, so its value in the grab
  // rows has no effect.
  if (!c.ballDrag) {
    EXPECT_EQ(input()->screenInput(), c.pointing);
  }
  // NaN compares as unequal to everything, itself included, so a row without a rate has to be
  // skipped here or it would fail.
  if (!std::isnan(c.baseRate)) {
    EXPECT_NEAR(input()->baseMoveRate(), c.baseRate, 1e-4f);
  }
}

const float kNoRate = std::nanf("");
INSTANTIATE_TEST_SUITE_P(Presses, InputPressTest,
                         ::testing::Values(PressCase{"GrabJustInside", 11.9f, 0, true, false, kNoRate},
                                           PressCase{"GrabLeftJustInside", -11.9f, 20, true, false, kNoRate},
                                           PressCase{"TwelvePixelsIsNoGrab", 12.0f, 0, false, false, kNoRate},
                                           // Level with the launch point: an offset drag, not pointing.
                                           PressCase{"LevelIsOffsetDrag", 160.0f, 0, false, false, kNoRate},
                                           PressCase{"AboveIsPointingStraightUp", 0, 300, false, true, 0.0f},
                                           // 45° to the right of straight up, as a share of the 82° limit.
                                           PressCase{"AboveRightIsPointing", 200, 200, false, true, 45.0f / 82.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grab has a vertical range too, given by two world points. Both ends belong to it, and one
// pixel above the top no longer does.
TEST_F(InputAimTest, TheBallGrabBandIncludesItsBounds) {
  const float top = Screen(qb::layout::BALL_CHECK_POINT_TOP);
  const float bottom = Screen(qb::layout::BALL_CHECK_POINT_BOTTOM);
  for (const float y : {top, bottom}) {
    // Pressing at the launch point's own x keeps the sideways distance at 0, so the height alone
    // decides.
    Down({Launch().x, y});
    EXPECT_TRUE(input()->ballInput()) << y;
    qb::MessageManager::Instance().Send<MessageID::Play_Touch_Cancel>();  // finger slid off: start over
    Up({Launch().x, y});
  }
  Down({Launch().x, top + 1.0f});
  EXPECT_FALSE(input()->ballInput());
}

TEST_F(InputAimTest, TheOffsetBandMapsOntoTheWholeAim) {
  // Below the launch point a press outside the ball starts an offset drag, the mode that uses the
  // band.
  const float y = Launch().y - 150.0f;
  // Across the band the rate runs from -1 to 1: a point half way in gives 2 * 0.5 - 1 = 0. A press
  // 30 px outside is not clamped to the nearer end but starts at 0.
  const struct {
    float x, rate;
  } cases[] = {{BandEdge(), -1.0f},
               {BandEdge() + 0.5f * BandWidth(), 0.0f},
               {BandEdge() + BandWidth(), 1.0f},
               {BandEdge() - 30.0f, 0.0f},
               {BandEdge() + BandWidth() + 30.0f, 0.0f}};
  for (const auto& c : cases) {
    Down({c.x, y});
    EXPECT_NEAR(input()->baseMoveRate(), c.rate, 1e-4f) << c.x;
    // The finger has not moved yet, so the current rate must still equal the one set by the press.
    EXPECT_NEAR(input()->moveRate(), c.rate, 1e-4f) << c.x;
    // The cancel comes before the release, which would otherwise fire and close aiming for the
    // next row.
    qb::MessageManager::Instance().Send<MessageID::Play_Touch_Cancel>();
    Up({c.x, y});
  }
}

// The limits shift with the launch point. The numbers fit 6° less per unit on the side it moved
// towards and 1.4° more on the other: at x = 2 that is 82 - 12 = 70 and 82 + 2.8 = 84.8. At x = -2
// the sides change places.
TEST_F(InputAimTest, AimLimitsFollowTheLaunchPoint) {
  const struct {
    float x, right, left;
  } cases[] = {{0.0f, -82.0f, 82.0f}, {2.0f, -70.0f, 84.8f}, {1.5f, -73.0f, 84.1f}, {-2.0f, -84.8f, 70.0f}};
  for (const auto& c : cases) {
    MoveLaunchTo(c.x);
    EXPECT_NEAR(input()->GetMaxDegree(+1), c.right, 1e-3f) << c.x;
    // GetMaxDegree gives a negative number for either side, so the left limit is negated before
    // the comparison, as left angles are positive.
    EXPECT_NEAR(-input()->GetMaxDegree(-1), c.left, 1e-3f) << c.x;
  }
}

// The launch point is moved off centre so that the two limits differ, -70 and 84.8. A mix-up of
// sides would then show in the angle.
TEST_F(InputAimTest, ADragOfAThirdOfTheScreenAimsFullyAndNoFurther) {
  MoveLaunchTo(2.0f);
  const engine::Vec2 ball = ToScreen({2.0f, qb::layout::START_POSITION.y, 0});
  Down(ball);
  ASSERT_TRUE(input()->ballInput());
  const float w = static_cast<float>(engine::Screen::width());
  // 0.35 of the width is just over a third, so the rate has reached 1. The next move, to 0.45,
  // must not raise it further.
  Move(ball + engine::Vec2{0.35f * w, 0});
  EXPECT_FLOAT_EQ(input()->moveRate(), 1.0f);
  EXPECT_NEAR(input()->angle(), -70.0f, 1e-3f);
  Move(ball + engine::Vec2{0.45f * w, 0});
  EXPECT_FLOAT_EQ(input()->moveRate(), 1.0f);
  // The distance counts from where the touch began, not from the last position, so this is a full
  // drag to the left.
  Move(ball - engine::Vec2{0.35f * w, 0});
  EXPECT_FLOAT_EQ(input()->moveRate(), -1.0f);
  EXPECT_NEAR(input()->angle(), 84.8f, 1e-3f);
  const auto angle = bus.LastPayload<MessageID::Play_Touch_Drag_Euler>();
  EXPECT_FLOAT_EQ(angle, input()->angle());
}

// A drag message stands for a change. The press in pointing mode already aims and publishes once,
// and after that neither waiting nor a move to the same point may add another.
TEST_F(InputAimTest, HoldingStillPublishesNothing) {
  const engine::Vec2 p = Launch() + engine::Vec2{100, 300};
  Down(p);
  const int drags = bus.Count(MessageID::Play_Touch_Drag);
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Drag_Euler), 1);
  Frames(10);
  Move(p);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Drag), drags);
  Move(p + engine::Vec2{40, 0});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Drag), drags + 1);
}

TEST_F(InputAimTest, ASecondFingerFreezesAiming) {
  auto& in = engine::Input::Global();
  const engine::Vec2 p = Launch() + engine::Vec2{0, 300};
  Down(p);
  const int drags = bus.Count(MessageID::Play_Touch_Drag);
  // The second finger stays down to the end of the test, so the first one moves and lifts while
  // two are touching.
  in.InjectTouchDown(kFinger + 1, p + engine::Vec2{0, 100});
  Frame();
  Move(p + engine::Vec2{200, 0});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Drag), drags);
  Up(p + engine::Vec2{200, 0});
  // Lifting the first finger neither ends the aim nor fires, since the touch is still frozen.
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Up), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
}

TEST_F(InputAimTest, APressOnTheInterfaceNeverAims) {
  // A button over the field, as the pause button or an item slot would be.
  auto* button = engine::GameObject::Create("Button", engine::GameObject::Find("MainCanvas"));
  // Without the button, a press this far above the launch point would start pointing.
  const engine::Vec2 at = Launch() + engine::Vec2{0, 400};
  engine::RectTransform::Of(*button).Place({0, 0}, at, {120, 120});
  // Only a picture is added and no Button component: a drawn element over the field is enough to
  // take the press.
  button->AddComponent<engine::Picture>();
  Frame();
  Down(at);
  Up(at);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
  // The press was swallowed by the interface, and aiming itself was not switched off.
  EXPECT_TRUE(input()->inputEnable());
}

// The pause window closed as the player closes it (it publishes Play_Resume when it goes).
void ClosePauseWindow() {
  auto* popups = qb::PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  ASSERT_TRUE(popups->IsOpenedPopup(qb::PopupManager::Popup::Pause));
  // This closes every open window, not just the pause.
  for (auto* p : popups->OpenPopups()) popups->ClosePopup(p);
}

TEST_F(InputAimTest, APauseBeforeTheShotKeepsAimingOpen) {
  qb::MessageManager::Instance().Send<MessageID::Play_Pause>();
  Frame();
  Down(Launch() + engine::Vec2{0, 300});
  // While the window is open, a press on the field does not even count as a touch.
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 0);
  Up(Launch() + engine::Vec2{0, 300});
  ClosePauseWindow();
  Frame();
  EXPECT_TRUE(input()->inputEnable());
  Shoot(-20.0f);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
}

TEST_F(InputAimTest, APauseDuringTheFlightLeavesAimingClosed) {
  Shoot(-20.0f);
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  qb::MessageManager::Instance().Send<MessageID::Play_Pause>();
  Frame();
  ClosePauseWindow();
  Frame();
  EXPECT_FALSE(input()->inputEnable());
  Down(Launch() + engine::Vec2{0, 300});
  // The one touch counted is the press made by Shoot. The press just above adds nothing, because
  // closing the window did not open aiming in mid-flight.
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 1);
  ASSERT_TRUE(FinishVolley());
  EXPECT_TRUE(input()->inputEnable());
}

TEST_F(InputAimTest, ARecalledVolleyStillKeepsAimingClosedUntilTheNextTurn) {
  Shoot(-20.0f);
  ASSERT_TRUE(RunUntil([&] { return pc()->queuedBalls() == 0; }, 20));
  qb::MessageManager::Instance().Send<MessageID::Play_Ball_Reset>();
  // A pause while the recalled balls come home, or while the board then slides, opens nothing.
  for (int i = 0; i < 2; ++i) {
    qb::MessageManager::Instance().Send<MessageID::Play_Pause>();
    Frame();
    ClosePauseWindow();
    Frame();
    EXPECT_FALSE(input()->inputEnable()) << "pause " << i;
    if (i == 0) {
      ASSERT_TRUE(RunUntilState(RunState::VolleyOver, 200));
    }
  }
  Shoot(20.0f);
  // The count of 1 is the shot from the top of the test. The attempt just above must not have
  // fired.
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  ASSERT_TRUE(FinishVolley());
  EXPECT_TRUE(input()->inputEnable());
}

TEST_F(InputAimTest, SlidingOntoTheBorderCancelsWithoutAShot) {
  auto* guide = engine::GameObject::FindObjectOfType<qb::ShotDirection>(true);
  const engine::Vec2 p = Launch() + engine::Vec2{0, 300};
  Down(p);
  ASSERT_TRUE(guide->gameObject().activeSelf());
  // Off the right edge of the touch area, onto its border.
  const float border = ToScreen({qb::layout::TOUCH_AREA_HALF_WIDTH + 0.5f, 0, 0}).x;
  // Only x changes here, so leaving the area sideways is what cancels.
  Move({border, p.y});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Cancel), 1);
  EXPECT_FALSE(guide->gameObject().activeSelf());
  Up({border, p.y});
  // The release after a cancel must stay silent, or the cancelled aim would still fire.
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Up), 0);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
  // Aiming stays open: the next touch fires.
  Shoot(10.0f);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
}

TEST_F(InputAimTest, GoingToTheBackgroundCancelsTheTouch) {
  Down(Launch() + engine::Vec2{0, 300});
  eng().BroadcastApplicationPause(true);
  // Cancelled by going to the background, and again by the pause window that this opens.
  const auto cancels = bus.Count(MessageID::Play_Touch_Cancel);
  // At least one, not exactly one, because the pause window may cancel a second time.
  EXPECT_GE(cancels, 1u);
  eng().BroadcastApplicationPause(false);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Cancel), cancels);  // coming back cancels nothing more
  // The finger was down all through the background stay. Lifting it afterwards must not fire the
  // aim from before.
  Up(Launch() + engine::Vec2{0, 300});
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
}

// Needs only the core fixture and a canvas, with no run and no balls.
class GameTouchAreaTest : public core_test::CoreTest {};

TEST_F(GameTouchAreaTest, PicturesCrossFadeInTurn) {
  auto* canvas = MakeMainCanvas();
  engine::Picture *main = nullptr, *sub = nullptr;
  qb::GameTouchArea* area = nullptr;
  {
    engine::Engine::ConstructionScope scope;  // Awake once everything is set
    main = engine::GameObject::Create("Image_Main", canvas)->AddComponent<engine::Picture>();
    sub = engine::GameObject::Create("Image_Sub", canvas)->AddComponent<engine::Picture>();
    area = engine::GameObject::Create("GameTouchArea", canvas)->AddComponent<qb::GameTouchArea>();
    area->Image_Main = main;
    area->Image_Sub = sub;
    area->Sprite_Image = {"A", "B", "C"};
    // At 0.25 a step, a full fade takes 1 / 0.25 = 4 steps.
    area->Speed = 0.25f;
  }
  EXPECT_EQ(main->sprite(), "A");
  EXPECT_EQ(sub->sprite(), "B");
  EXPECT_FLOAT_EQ(sub->alpha(), 0.0f);
  Frames(100);  // two seconds of rest
  // After 100 frames the rest is not quite over. The change of state is expected within the next
  // two.
  EXPECT_EQ(area->ChangeState, 0);
  EXPECT_FLOAT_EQ(main->alpha(), 1.0f);
  Frames(2);
  EXPECT_EQ(area->ChangeState, 1);
  Frames(4);  // 0.25 per step: the main picture is gone, the next one fully in
  EXPECT_FLOAT_EQ(sub->alpha(), 1.0f);
  Frames(2);  // swap, then the picture after it waits underneath
  EXPECT_EQ(area->ChangeState, 0);
  // The pictures trade roles: main now shows B at full alpha, and sub takes C, invisible until the
  // next fade.
  EXPECT_EQ(main->sprite(), "B");
  EXPECT_FLOAT_EQ(main->alpha(), 1.0f);
  EXPECT_EQ(sub->sprite(), "C");
  EXPECT_FLOAT_EQ(sub->alpha(), 0.0f);
  // Index 2 is the last of the three sprites, so the one after it is 0.
  EXPECT_EQ(area->NextNumberCheck(2), 0);  // the list wraps
}

}  // namespace
