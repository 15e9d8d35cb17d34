// The play scene as built: its objects, names, tags and layers, the templates, the build steps other
// subsystems hang on it, the layer matrix, presses on the touch area and the board's state dump.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerHandler.h"
#include "gameplay/board/BoardDump.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/walls/Wall.h"

namespace {

using namespace scenetest;
using engine::GameObject;

// Builds the game scene through the fixture, then checks it from outside: by object name, through
// the refs the build fills in, by instantiating templates and from the JSON dump. A test that
// needs its own component present while the scene is built adds a build step before LoadScene;
// others attach a component afterwards. Build steps are dropped by RegisterGameScene, so the order
// is register, add steps, load. The input and contact tests then run frames and read counters kept
// by small local components.
class SceneBuildTest : public GameSceneTest {};

TEST_F(SceneBuildTest, TheSceneHasItsObjectsWithTheirNamesTagsAndLayers) {
  LoadScene();
  struct Case {
    const char* name;
    const char* tag;
    int layer;
  };
  // WallBottom shares the Wall layer with the other three sides, so only its tag, Wall_Bottom,
  // tells it apart.
  const Case cases[] = {
      {"Main Camera", "MainCamera", 0},
      {"MainCanvas", "MainCanvas", 0},
      {"Walls/Top", "Wall", qb::Layer::Wall},
      {"Walls/Left", "Wall", qb::Layer::Wall},
      {"Walls/Right", "Wall", qb::Layer::Wall},
      {"WallBottom", "Wall_Bottom", qb::Layer::Wall},
      {"WarningArea", "Untagged", qb::Layer::WarningArea},
      {"TouchArea", "Untagged", qb::Layer::InputArea},
      {"InputOutCheck", "Untagged", qb::Layer::InputArea},
      {"StartPosition", "Untagged", 0},
      {"BallCheckPointTop", "Untagged", 0},
      {"BallCheckPointBottom", "Untagged", 0},
      {"BrickController/BrickBoard", "Untagged", 0},
      {"CharacterFactory", "Untagged", 0},
      {"EffectController/EffectPools", "Untagged", 0},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::Find(c.name);
    // Stops the test before the null object is used below; the streamed name tells which row of
    // the table failed.
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_EQ(o->tag(), c.tag) << c.name;
    EXPECT_EQ(o->layer(), c.layer) << c.name;
  }
  EXPECT_TRUE(refs().touchAreaCollider->isTrigger());
  EXPECT_TRUE(refs().warningAreaObject->GetComponent<engine::BoxCollider2D>()->isTrigger());
  EXPECT_EQ(refs().inputOutCheck->GetComponents<engine::BoxCollider2D>().size(), 4u);
  EXPECT_EQ(refs().startPosition->transform().position(), L::START_POSITION);
  // The board is a child of BrickController, so the world scale is compared, which includes any
  // scale set on its parents.
  EXPECT_NEAR(refs().brickBoard->transform().lossyScale().x, L::BOARD_SCALE, 1e-9f);
  // The camera shows 9 units above and below the centre of the 1080×1920 screen.
  EXPECT_EQ(engine::Camera::main(), refs().camera);
  EXPECT_FLOAT_EQ(refs().camera->orthographicSize(), L::CAMERA_ORTHOGRAPHIC_SIZE);
  // 18 units fill 1920 pixels, so a unit is 1920 / 18 ≈ 106.67 pixels.
  EXPECT_NEAR(refs().camera->view().pixelsPerUnit, L::PIXELS_PER_UNIT, 1e-3f);
  // Pixel x = 1080 is the right edge; with the camera centred on x = 0 it lies half the visible
  // width out, 1080 / 106.67 / 2 ≈ 5.06 units.
  EXPECT_NEAR(refs().camera->ScreenToWorldPoint({1080, 960, 10}).x, L::SCREEN_WORLD_WIDTH / 2, 1e-3f);
}

TEST_F(SceneBuildTest, EveryTemplateIsRegistered) {
  auto& prefabs = eng().prefabs();
  // The cast walks the enum by number, so a kind numbered above 14 stays unchecked until this
  // bound is raised.
  for (int k = 1; k <= 14; ++k) {
    const auto id = static_cast<qb::CharacterID>(k);
    const std::string path = "Prefabs/Characters/" + std::string(qb::ToName(id));
    EXPECT_TRUE(prefabs.Has(path)) << path;
    EXPECT_EQ(qb::CharacterFactory::TemplatePath(id), path);
  }
  for (int t = 1; t <= 9; ++t)
    EXPECT_TRUE(prefabs.Has("Prefabs/Bricks/" + std::string(qb::ToName(static_cast<qb::BrickType>(t)))));
  // Effects count from 0 and take their bound from the factory, unlike the ball kinds and brick
  // types, which start at 1 with fixed bounds.
  for (int e = 0; e < qb::EffectFactory::EFFECT_COUNT; ++e)
    EXPECT_TRUE(prefabs.Has(qb::EffectFactory::TemplatePath(static_cast<qb::EffectFactory::Effect>(e))));
  // Looks are the ball's children: five for Character_013, three for Character_014.
  auto* varied = prefabs.Instantiate("Prefabs/Characters/Character_013");
  EXPECT_EQ(varied->children().size(), 5u);
  EXPECT_EQ(varied->layer(), qb::Layer::Ball);
  EXPECT_EQ(prefabs.Instantiate("Prefabs/Characters/Character_014")->children().size(), 3u);
  EXPECT_EQ(prefabs.Instantiate("Prefabs/Characters/Character_002")->children().size(), 1u);
}

TEST_F(SceneBuildTest, BuildStepsRunAtTheEndOfTheBuildInOrderWithTheRefs) {
  // Shows that a component added during a build step still gets its Awake by the time the load
  // returns.
  struct Probe : engine::Component {
    bool awoken = false;
    void Awake() override { awoken = true; }
  };
  std::vector<std::string> order;
  // The lambda runs inside LoadScene and writes to order by reference. If it never ran, the checks
  // inside it would be skipped silently; the comparison of order after the load catches that.
  qb::AddGameSceneBuildStep([&](qb::GameSceneRefs& r) {
    order.push_back("first");
    EXPECT_NE(r.brickController, nullptr);
    EXPECT_NE(r.characterFactory, nullptr);
    EXPECT_NE(r.touchArea, nullptr);
    EXPECT_NE(r.startPosition, nullptr);
    EXPECT_NE(r.mainCanvas, nullptr);
    EXPECT_NE(r.effectPools, nullptr);
    EXPECT_NE(r.scene, nullptr);
    r.touchArea->AddComponent<Probe>();
  });
  qb::AddGameSceneBuildStep([&](qb::GameSceneRefs&) { order.push_back("second"); });
  LoadScene();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  auto* probe = refs().touchArea->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->awoken);
  // Steps belong to the engine they were added in.
  engine::Engine::Reset();
  qb::ResetCoreForTests();
  qb::RegisterGameScene();
  // Clears the two entries of the first load, which would otherwise make the empty check fail.
  order.clear();
  LoadScene();
  EXPECT_TRUE(order.empty());
  // Registering again starts over too, so play content registered twice is built once.
  qb::AddGameSceneBuildStep([&](qb::GameSceneRefs&) { order.push_back("stale"); });
  // The stale step was added after the previous registration, and this call discards it before the
  // load can run it.
  qb::RegisterGameScene();
  LoadScene();
  EXPECT_TRUE(order.empty());
}

TEST_F(SceneBuildTest, TheRefsAreForgottenWhenTheSceneIsLeft) {
  LoadScene();
  // Proves the refs were filled, so the nulls below come from leaving the scene.
  ASSERT_NE(qb::CurrentGameSceneRefs().brickController, nullptr);
  eng().scenes().Register("Elsewhere", [](engine::Scene&) { GameObject::Create("Nothing"); });
  eng().scenes().LoadScene("Elsewhere");
  EXPECT_EQ(qb::CurrentGameSceneRefs().brickController, nullptr);
  EXPECT_EQ(qb::CurrentGameSceneRefs().touchArea, nullptr);
}

TEST_F(SceneBuildTest, APressOverABrickOrABallReachesTheTouchArea) {
  struct Presses : engine::Component, engine::PointerHandler {
    int downs = 0, ups = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
  };
  qb::AddGameSceneBuildStep([](qb::GameSceneRefs& r) { r.touchArea->AddComponent<Presses>(); });
  LoadScene();
  auto* presses = refs().touchArea->GetComponent<Presses>();
  auto* ball = Ball();
  ASSERT_NE(ball, nullptr);
  const qb::BrickBase* brick = board().Bricks()[0][0];
  // Three points, one press and release each: a brick, the start position and the world centre. A
  // total below 3 means something else took a press.
  for (engine::Vec3 world : {brick->transform().position(), L::START_POSITION, engine::Vec3{0, 0, 0}}) {
    const engine::Vec3 s = refs().camera->WorldToScreenPoint(world);
    engine::Input::Global().InjectPointerDown({s.x, s.y});
    // Each injected event gets its own frame, so the press is handled before the release arrives.
    Frame();
    engine::Input::Global().InjectPointerUp({s.x, s.y});
    Frame();
  }
  EXPECT_EQ(presses->downs, 3);
  EXPECT_EQ(presses->ups, 3);
}

TEST_F(SceneBuildTest, TheTouchAreaAndTheDangerZoneTakeNoContactsFromBalls) {
  // Counts trigger and solid contacts together, so either kind fails the test.
  struct Contacts : engine::Component {
    int n = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++n; }
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++n; }
  };
  LoadScene();
  auto* touch = refs().touchArea->AddComponent<Contacts>();
  auto* zone = refs().warningAreaObject->AddComponent<Contacts>();
  // Zero contacts mean something only if the ball's path crosses both areas, so the start point
  // and the number of frames belong together.
  auto* ball = Ball(qb::CharacterID::Character_001, {0, -3.5f, 0});
  ball->Fire(8, 1);
  Frames(100);
  EXPECT_EQ(touch->n, 0);
  EXPECT_EQ(zone->n, 0);
}

TEST_F(SceneBuildTest, TheBoardDumpListsTheRowCountAndEveryBrick) {
  // Before a scene is loaded there is no board, and the dump is a JSON null.
  EXPECT_TRUE(qb::BoardDumpSection().is_null());
  LoadScene();
  const auto j = qb::BoardDumpSection();
  // currentLine counts rows while a brick's row is an index from 0: after the first row it is 1,
  // and both bricks report row 0.
  EXPECT_EQ(j.at("currentLine"), 1);
  ASSERT_EQ(j.at("bricks").size(), 2u);
  for (const auto& b : j.at("bricks")) {
    EXPECT_TRUE(b.contains("number"));
    EXPECT_EQ(b.at("row"), 0);
    EXPECT_NEAR(b.at("y").get<float>(), L::TOP_ROW_Y, 1e-4f);
    const std::string type = b.at("type");
    // The expected hp follows from each brick's type: 1 for Brick01G, 0 for Brick01B or Brick01BM,
    // and a failure for other types.
    if (type == "Brick01G") {
      EXPECT_EQ(b.at("hp"), 1.0f);
    } else {
      EXPECT_TRUE(type == "Brick01B" || type == "Brick01BM") << type;
      EXPECT_EQ(b.at("hp"), 0);
    }
  }
}

}  // namespace
