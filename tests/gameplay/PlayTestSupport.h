#pragma once
// Fixture of the play suites: the real game scene (board, bricks, balls, walls, effects and the turn
// cycle, input, aim guides, items and hints) in a fresh engine, with fresh core managers, profile, run
// save, a scratch data directory and a seeded RNG per test. Input goes in through the input layer, as a
// finger would; messages are watched on the real bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../core/CoreTest.h"
#include "../profile/SaveTestSupport.h"
#include "core/GameTypes.h"
#include "core/MessageManager.h"
#include "core/TempDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "gameplay/aim/ShotLine.h"
#include "gameplay/balls/CharacterBase.h"
#include "gameplay/control/PlayController.h"
#include "gameplay/input/InputController.h"
#include "gameplay/scene/RegisterPlay.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"
#include "support/BusRecorder.h"

namespace playtest {

using qb::MessageID;
using qb::RunState;

using support::BusRecorder;
using Sent = support::BusRecorder::Seen;

class PlaySceneTest : public core_test::CoreTest {
 protected:
  static constexpr std::int64_t kFinger = 7;

  void SetUp() override {
    CoreTest::SetUp();
    savetest::ResetManagers();
    engine::Random().Seed(20260101);
    qb::PlayController::SetStartBallCountOverride(std::nullopt);
    qb::RegisterPlay();
  }
  void TearDown() override {
    qb::PlayController::SetStartBallCountOverride(std::nullopt);
    CoreTest::TearDown();
    savetest::ResetManagers();
  }

  /// A new run of that mode and ball kind (owned and selected first), `balls` balls to start with.
  void StartRun(qb::ModeType mode = qb::ModeType::Normal, qb::CharacterID ball = qb::CharacterID::Character_001,
                std::optional<int> balls = std::nullopt) {
    auto& user = qb::UserManager::Instance();
    user.AddCharacter(ball, false);
    user.SelectBall(ball);
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, mode);
    qb::PlayController::SetStartBallCountOverride(balls);
    LoadGameScene();
  }
  void LoadGameScene() {
    eng().scenes().LoadScene("GameScene");
    Frames(3);
    ASSERT_NE(pc(), nullptr);
  }

  qb::PlayController* pc() const { return engine::GameObject::FindObjectOfType<qb::PlayController>(); }
  qb::InputController* input() const { return engine::GameObject::FindObjectOfType<qb::InputController>(); }

  engine::Vec2 ToScreen(engine::Vec3 world) const {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // ---- a finger ---------------------------------------------------------------------------------
  void Down(engine::Vec2 p) {
    engine::Input::Global().InjectTouchDown(kFinger, p);
    Frame();
  }
  void Move(engine::Vec2 p) {
    engine::Input::Global().InjectTouchMove(kFinger, p);
    Frame();
  }
  void Up(engine::Vec2 p) {
    engine::Input::Global().InjectTouchUp(kFinger, p);
    Frame();
  }

  /// Where an offset-drag press (level with or below the launch point) aims at `angle` degrees.
  engine::Vec2 OffsetPressFor(float angle) {
    auto* in = input();
    float rate = 0;
    if (angle < 0) rate = angle / in->GetMaxDegree(+1);
    if (angle > 0) rate = angle / in->GetMaxDegree(-1);
    const float w = static_cast<float>(engine::Screen::width());
    const float band = qb::InputController::OFFSET_BAND_RATE * w;
    const float edge = static_cast<float>(engine::Screen::width() / 2) - 0.5f * band;
    const engine::Vec2 launch = ToScreen(pc()->launchPoint());
    return {edge + (rate + 1.0f) * 0.5f * band, launch.y - 110.0f};
  }
  /// Aims at `angle` and fires through the input, as a player would.
  void Shoot(float angle) {
    const engine::Vec2 p = OffsetPressFor(angle);
    Down(p);
    Up(p);
  }

  bool RunUntilState(RunState s, int maxFrames = 20000) {
    return RunUntil([&] { return pc() && pc()->state() == s; }, maxFrames);
  }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  /// After a shot: until the next turn can be aimed, or the run is lost.
  bool FinishVolley(int maxFrames = 30000) {
    return RunUntil([&] { return pc()->state() == RunState::Aiming || pc()->state() == RunState::Lost; }, maxFrames);
  }

  static float AngleOf(engine::Vec3 dir) { return std::atan2(-dir.x, dir.y) * engine::kRad2Deg; }
};

}  // namespace playtest
