// Aiming and the HUD by keys through the real scene: the guide shows and fires as for a finger, the aim
// goes on from the last one and keeps the finger's limits, a finger takes over, a pause hides the guide
// until the next key, and the HUD keys press only what a tap could.
#include "PlayTestSupport.h"
#include "core/PopupManager.h"
#include "engine/ui/FocusNavigator.h"
#include "gameplay/aim/ShotDirection.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/input/AimKeys.h"

namespace {

using namespace playtest;
using engine::Key;

class KeyAimTest : public PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    StartRun();
    bus.Watch({MessageID::Play_Touch_Down, MessageID::Play_Touch_Drag_Euler, MessageID::Play_Touch_Up,
               MessageID::Play_Ball_Shot, MessageID::Play_Ball_Reset, MessageID::Play_Ball_SpeedUp});
  }
  /// Pressed for one frame, let go in the next.
  void Press(std::initializer_list<Key> keys) {
    for (Key k : keys) engine::Input::Global().InjectKeyDown(k);
    Frame();
    for (Key k : keys) engine::Input::Global().InjectKeyUp(k);
    Frame();
  }
  void Hold(Key key, double seconds) {
    engine::Input::Global().InjectKeyDown(key);
    Frames(static_cast<int>(seconds / 0.02 + 0.5));
    engine::Input::Global().InjectKeyUp(key);
    Frame();
  }
  bool GuideShows() const {
    auto* guide = engine::GameObject::FindObjectOfType<qb::ShotDirection>(true);
    return guide && guide->gameObject().activeSelf();
  }
  void MoveLaunchTo(float x) {
    qb::MessageManager::Instance().Send<MessageID::Play_Direction_SetPosition>(
        nullptr, engine::Vec3{x, qb::layout::START_POSITION.y, 0});
  }
  BusRecorder bus;
};

TEST_F(KeyAimTest, TheFirstKeyShowsTheGuideAndFireShootsAlongTheAim) {
  EXPECT_FALSE(GuideShows());
  Press({Key::Left});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 1);
  EXPECT_TRUE(GuideShows());
  EXPECT_FLOAT_EQ(input()->angle(), qb::AimKeys::STEP_DEGREES);
  Press({Key::Shift, Key::D});  // a fine step back to the right
  EXPECT_FLOAT_EQ(input()->angle(), qb::AimKeys::STEP_DEGREES - qb::AimKeys::FINE_STEP_DEGREES);
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 1);

  Press({Key::Space});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Up), 1);
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  const auto angles = bus.LastPayload<MessageID::Play_Ball_Shot>();
  ASSERT_EQ(angles.size(), 1u);
  EXPECT_NEAR(angles[0], 0.8f, 1e-3f);
  EXPECT_FALSE(GuideShows());
  // Aiming is closed while the volley flies: keys neither show the guide nor fire.
  Press({Key::Left});
  Press({Key::Enter});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 1);
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);

  // The next turn starts from the last aim.
  ASSERT_TRUE(FinishVolley());
  Press({Key::Right});
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 2);
  EXPECT_NEAR(input()->angle(), 0.8f - qb::AimKeys::STEP_DEGREES, 1e-4f);
}

TEST_F(KeyAimTest, HeldKeysSweepToTheFingersLimitsAndNoFurther) {
  const struct { float x, right, left; } cases[] = {{0.0f, -82.0f, 82.0f}, {2.0f, -70.0f, 84.8f}};
  for (const auto& c : cases) {
    MoveLaunchTo(c.x);
    Hold(Key::Right, 3.0);
    EXPECT_NEAR(input()->angle(), c.right, 1e-3f) << c.x;
    EXPECT_FLOAT_EQ(input()->moveRate(), 1.0f) << c.x;
    Hold(Key::A, 4.0);
    EXPECT_NEAR(input()->angle(), c.left, 1e-3f) << c.x;
    EXPECT_FLOAT_EQ(input()->moveRate(), -1.0f) << c.x;
    EXPECT_FLOAT_EQ(bus.LastPayload<MessageID::Play_Touch_Drag_Euler>(), input()->angle());
  }
}

TEST_F(KeyAimTest, AFingerTakesOverAndAPauseHidesTheGuideUntilTheNextKey) {
  Press({Key::Left});
  ASSERT_TRUE(GuideShows());
  Press({Key::P});
  auto* popups = qb::PopupManager::Instance();
  ASSERT_TRUE(popups->IsOpenedPopup(qb::PopupManager::Popup::Pause));
  EXPECT_FALSE(GuideShows());
  Press({Key::Space});  // the pause window is up: no shot
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Shot), 0);
  for (auto* p : popups->OpenPopups()) popups->ClosePopup(p);
  Frame();
  Press({Key::Left});
  EXPECT_TRUE(GuideShows());
  EXPECT_EQ(bus.Count(MessageID::Play_Touch_Down), 2);

  // A finger on the field now aims instead of the keys, and its release fires.
  Shoot(-30.0f);
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  EXPECT_NEAR(bus.LastPayload<MessageID::Play_Ball_Shot>()[0], 330.0f, 0.05f);
}

TEST_F(KeyAimTest, HudKeysPressOnlyWhatATapCould) {
  Press({Key::R});
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Reset), 0);  // nothing to recall yet
  Press({Key::F});
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_SpeedUp), 1);
  Press({Key::F});
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_SpeedUp), 1);  // once per volley
  Press({Key::Space});
  ASSERT_EQ(bus.Count(MessageID::Play_Ball_Shot), 1);
  Press({Key::R});
  EXPECT_EQ(bus.Count(MessageID::Play_Ball_Reset), 1);
  // The run owns the arrows: the menus' focus ring stays away.
  Press({Key::Down});
  EXPECT_FALSE(engine::FocusNavigator::Get().ringVisible());
}

TEST(AimKeys, AStepAtOnceThenASteadySweepAfterTheDelay) {
  using qb::AimKeys;
  AimKeys keys;
  EXPECT_FLOAT_EQ(keys.Advance(1, true, false, 0.02f), AimKeys::STEP_DEGREES);
  // Held up to the delay: nothing more; the frame that crosses it sweeps only for its part beyond it.
  float turned = 0;
  for (int i = 0; i < 12; ++i) turned += keys.Advance(1, false, false, 0.02f);
  EXPECT_FLOAT_EQ(turned, 0.0f);
  EXPECT_NEAR(keys.Advance(1, false, false, 0.02f), 0.01f * AimKeys::SWEEP_DEGREES_PER_SECOND, 1e-4f);
  EXPECT_NEAR(keys.Advance(1, false, true, 0.5f), 0.5f * AimKeys::FINE_SWEEP_DEGREES_PER_SECOND, 1e-4f);
  // Turning round, or letting go, starts over with a step.
  EXPECT_FLOAT_EQ(keys.Advance(-1, false, true, 0.02f), -AimKeys::FINE_STEP_DEGREES);
  EXPECT_FLOAT_EQ(keys.Advance(0, false, false, 0.02f), 0.0f);
  EXPECT_FLOAT_EQ(keys.Advance(-1, true, false, 0.02f), -AimKeys::STEP_DEGREES);
}

}  // namespace
