#pragma once
// Fixture of the board, brick, ball, wall and effect suites: the real play scene (walls, bottom line,
// danger zone, board, ball and brick factories, effects) without the turn cycle on top, in a fresh engine
// with fresh core managers, profile, run save, scratch data directory and a seeded RNG per test. The
// tests play the turn cycle's part by sending its messages on the real bus.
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
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/balls/CharacterNormal.h"
#include "gameplay/board/BrickController.h"
#include "gameplay/bricks/BrickBall.h"
#include "gameplay/bricks/BrickFactory.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/scene/GameScene.h"
#include "profile/UserManager.h"
#include "run/StageSaveManager.h"
#include "support/BusRecorder.h"

namespace scenetest {

using qb::MessageID;
namespace L = qb::layout;

using Recorder = support::BusRecorder;
using Seen = support::BusRecorder::Seen;

class GameSceneTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    savetest::ResetManagers();
    engine::Random().Seed(20260214);
    qb::RegisterGameScene();
  }
  void TearDown() override {
    CoreTest::TearDown();
    savetest::ResetManagers();
  }

  /// Builds the scene for a run of that mode; the board lays its first row in the first frame.
  void LoadScene(qb::ModeType mode = qb::ModeType::Normal) {
    qb::TempDataManager::Instance().PushData(qb::TempDataManager::Key::Mode, mode);
    eng().scenes().LoadScene("GameScene");
    Frames(1);
  }

  const qb::GameSceneRefs& refs() const { return qb::CurrentGameSceneRefs(); }
  qb::BrickController& board() const { return *refs().brickController; }
  qb::CharacterFactory& balls() const { return *refs().characterFactory; }

  /// A player ball of that kind resting at the launch point.
  qb::CharacterNormal* Ball(qb::CharacterID kind = qb::CharacterID::Character_001,
                            engine::Vec3 at = L::START_POSITION) {
    engine::GameObject* o = balls().CreateCharacter(kind);
    if (!o) return nullptr;
    o->transform().SetPosition(at);
    return o->GetComponent<qb::CharacterNormal>();
  }
  /// Velocity of a ball's body.
  static engine::Vec2 V(const qb::CharacterBase* b) { return b->Body()->velocity(); }
  /// Angle of a direction in degrees, counter-clockwise from straight up (0..360).
  static float AimOf(engine::Vec2 d) {
    float a = std::atan2(-d.x, d.y) * engine::kRad2Deg;
    return a < 0 ? a + 360 : a;
  }

  /// Removes every brick from the board at once (as if they all left), so a test can lay its own. A volley
  /// counts as flying, so the emptied board does not advance by itself.
  void ClearBoardNow() {
    qb::MessageManager::Instance().Send<MessageID::Play_Ball_Shot>(nullptr, std::vector<float>{0});
    for (auto& row : board().Bricks())
      for (qb::BrickBase* b : std::vector<qb::BrickBase*>(row)) b->RemoveBrick();
    Frames(2);
  }
  /// Puts a brick of that kind at a board slot and row, as the board does (number and row given).
  qb::BrickBase* PlaceBrick(qb::BrickType type, int slot, float worldY, float hp = 1) {
    engine::GameObject* o = refs().brickFactory->CreateBrick(type);
    auto* b = o->GetComponent<qb::BrickBase>();
    b->BrickType = type;
    o->SetParent(refs().brickBoard, false);
    o->transform().SetLocalPosition({L::BRICK_BASE_WIDTH * static_cast<float>(slot), 0, 0});
    engine::Vec3 p = o->transform().position();
    p.y = worldY;
    o->transform().SetPosition(p);
    if (auto* g = dynamic_cast<qb::BrickGage*>(b)) g->SetHP(hp);
    if (auto* bb = dynamic_cast<qb::BrickBall*>(b)) bb->SetBall(qb::CharacterID::Character_001);
    return b;
  }

  int SoundsPlayed(const std::string& name) const {
    int n = 0;
    for (const auto& r : audio->Requests())
      if ((r.op == engine::NullAudio::Op::PlayOneShot || r.op == engine::NullAudio::Op::PlayMusic) && r.played &&
          r.path.find(name) != std::string::npos)
        ++n;
    return n;
  }

  Recorder bus;
};

}  // namespace scenetest
