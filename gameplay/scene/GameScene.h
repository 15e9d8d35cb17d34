#pragma once
// The play scene "GameScene", built in code, and the templates it uses.
//
// RegisterGameScene() registers, in the current engine (Engine::Reset drops them):
//   scene    "GameScene"
//   balls    "Prefabs/Characters/Character_001" … "Character_014": root named after the kind, layer Ball,
//            Rigidbody2D (kinematic) + CircleCollider2D (layer::BALL_RADIUS) + TrailRenderer; its looks are
//            its children "Look0".."LookN" (1 look, 5 for Character_013, 3 for Character_014). A kind with a
//            catalogue row is found under its ObjectName, a kind without one under its member name.
//   bricks   "Prefabs/Bricks/Brick01G" … "Prefabs/Bricks/Brick03BM" (root named after the BrickType)
//   effects  "Prefabs/Effects/CircleParticle", "StartParticle", "BrickBreakerParticle", "ItemParticle",
//            "PlusImage"
// Templates already registered under a path are kept. Every picture is a shipped one (gameplay/floor/Art.h).
//
// The scene's objects (names are what GameObject::Find sees):
//   "Main Camera"        tag MainCamera, orthographic camera fitted to the screen
//   "Walls"              WallController; children "Top", "Left", "Right" (tag "Wall", layer Wall)
//   "WallBottom"         tag "Wall_Bottom", layer Wall, invisible solid box; WallBottom
//   "WarningArea"        layer WarningArea, trigger box; WarningArea (active; the play controller
//                        switches it off for boss runs)
//   "BrickController"    BrickController + BrickFactory; children "BrickBoardAnchor" and "BrickBoard"
//   "BossBoard"          BossBoard at the field's top-left corner: the pieces of a boss stage (off otherwise)
//                        (the sliding node, scale layout::BOARD_SCALE, parent of every brick)
//   "CharacterFactory"   CharacterFactory (ball pools)
//   "StartPosition"      first launch point of a new run
//   "BallCheckPointTop", "BallCheckPointBottom"   the ball-grab band markers
//   "GameTouchArea"      world-space canvas behind the board with GameTouchArea: the field patterns
//   "LaunchPad"          LaunchPad: the glow under the resting ball
//   "TouchArea"          layer InputArea, trigger box over the aiming area (InputController goes here)
//   "InputOutCheck"      layer InputArea, four trigger strips around the touch area (InputOutCheck goes here)
//   "EffectController"   EffectController + EffectFactory; children: the glows and backgrounds
//                        ("BottomWallEffect", "BottomWallWaningEffect", "BackgroundEffect",
//                        "BackgroundWarningEffect" (with its child "DangerZone", the striped band over the
//                        zone), "BackgroundBossEffect", "GameOverEffect", "BoxCol") and
//                        "EffectPools" (the holder of the effect pools)
//   "MainCanvas"         tag MainCanvas, screen-overlay canvas for the play HUD
//
// Layer matrix set by the scene: InputArea collides with nothing (it only takes presses), WarningArea
// only with Brick; everything else with everything (balls never collide with balls in any case).
// The scene also points the pointer dispatcher's collider query at the InputArea layer first, so a
// press over a brick or a ball still reaches the touch area.
#include <functional>

namespace engine {
class BoxCollider2D;
class Camera;
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

namespace qb {

class BossBoard;
class BrickController;
class BrickFactory;
class CharacterFactory;
class EffectController;
class EffectFactory;
class WallBottom;
class WallController;
class WarningArea;

/// The key objects of a freshly built play scene, handed to the build steps.
struct GameSceneRefs {
  engine::Scene* scene = nullptr;
  engine::GameObject* mainCamera = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* mainCanvas = nullptr;
  engine::Canvas* canvas = nullptr;

  engine::GameObject* board = nullptr;  // "BrickController"
  BrickController* brickController = nullptr;
  BossBoard* bossBoard = nullptr;  // "BossBoard"
  BrickFactory* brickFactory = nullptr;
  engine::GameObject* brickBoard = nullptr;  // the sliding node
  engine::GameObject* brickBoardAnchor = nullptr;

  engine::GameObject* walls = nullptr;  // "Walls"
  WallController* wallController = nullptr;
  engine::GameObject* wallTop = nullptr;
  engine::GameObject* wallLeft = nullptr;
  engine::GameObject* wallRight = nullptr;
  engine::GameObject* bottomLine = nullptr;  // "WallBottom"
  WallBottom* wallBottom = nullptr;
  engine::GameObject* warningAreaObject = nullptr;
  WarningArea* warningArea = nullptr;

  engine::GameObject* touchArea = nullptr;
  engine::BoxCollider2D* touchAreaCollider = nullptr;
  engine::GameObject* inputOutCheck = nullptr;  // the border strips of the touch area
  engine::GameObject* startPosition = nullptr;
  engine::GameObject* ballCheckPointTop = nullptr;
  engine::GameObject* ballCheckPointBottom = nullptr;

  engine::GameObject* characterFactoryObject = nullptr;
  CharacterFactory* characterFactory = nullptr;

  engine::GameObject* effects = nullptr;  // "EffectController"
  EffectController* effectController = nullptr;
  EffectFactory* effectFactory = nullptr;
  engine::GameObject* effectPools = nullptr;
};

/// Registers the scene and every template above in the current engine (again after Engine::Reset).
/// It also drops the build steps added so far: whoever registers the scene adds its steps after it.
void RegisterGameScene();

/// Adds a step run at the end of every later build of "GameScene", in the order added, inside the
/// scene's construction (so components added there get Awake with the rest). Steps belong to the current
/// engine and are dropped by Engine::Reset, like the scene's registration.
void AddGameSceneBuildStep(std::function<void(GameSceneRefs&)> step);

/// The refs of the scene built last (all null before the first build, or after the scene was left).
const GameSceneRefs& CurrentGameSceneRefs();

}  // namespace qb
