/*
 * Builds the play scene in code: physics rules, camera, canvas, walls, board, launch and touch
 * objects, background and effects. RegisterGameScene hands BuildGameScene to the engine's scene
 * list, and other modules add their parts with AddGameSceneBuildStep. A build fills a
 * GameSceneRefs with pointers to what it made, stores it in GameSceneState and then runs the added
 * steps on it. The state is an engine system, so the steps outlast a scene change, while the refs
 * are emptied when a different scene loads. Registration must come before the steps are added,
 * because it clears the list.
 */
#include "gameplay/scene/GameScene.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/balls/CharacterTemplates.h"
#include "gameplay/board/BossBoard.h"
#include "gameplay/board/BrickController.h"
#include "gameplay/bricks/BrickFactory.h"
#include "gameplay/bricks/BrickTemplates.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/effects/EffectTemplates.h"
#include "gameplay/effects/PlayEffects.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/input/GameTouchArea.h"
#include "gameplay/walls/Wall.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace L = layout;

/// The build steps and the refs of the last build, living (and dying) with the engine.
class GameSceneState final : public engine::EngineSystem {
 public:
  // Kept from one build to the next and run in the order they were added.
  std::vector<std::function<void(GameSceneRefs&)>> steps;
  GameSceneRefs refs;
  // Set once the scene listener is added, so repeated State() calls do not add it again.
  bool listening = false;
};

// Creates the system on first use, so callers need no set-up call. The state belongs to the
// current engine, and a new engine starts with an empty one.
GameSceneState& State() {
  auto& e = engine::Engine::Get();
  auto* s = e.GetSystem<GameSceneState>();
  if (!s) s = e.AddSystem<GameSceneState>();
  if (!s->listening) {
    s->listening = true;
    // Leaving the play scene forgets its refs, so nobody follows them into freed objects.
    e.scenes().AddLoadedListener([](engine::Scene& scene) {
      // Loading the play scene itself must not clear the refs, because its own build fills them.
      if (scene.name() == SceneIndex::GameScene) return;
      if (auto* st = engine::Engine::Get().GetSystem<GameSceneState>()) st->refs = {};
    });
  }
  return *s;
}

GameObject* At(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
  auto* o = GameObject::Create(name, parent);
  o->transform().SetPosition(position);
  return o;
}

// The object is switched on or off last, once its picture and sorting order are in place. Effects
// created inactive here wait for their owner to show them.
GameObject* Sprite(const std::string& name, GameObject* parent, Vec3 position, const std::string& sprite, Vec2 size,
                   int order, bool active) {
  auto* o = At(name, position, parent);
  auto* picture = o->AddComponent<engine::SpriteRenderer>(sprite, size);
  picture->sortingOrder = order;
  o->SetActive(active);
  return o;
}

void SetUpPhysics() {
  auto& physics = engine::Physics2D();
  // The touch area and its border only take presses; the danger zone only watches bricks.
  for (int layer = 0; layer < engine::kPhysicsLayerCount; ++layer) {
    // The loop covers every layer, so the input layer ignores collisions with itself as well.
    physics.IgnoreLayerCollision(Layer::InputArea, layer, true);
    // The last argument is the ignore flag: it is false for Layer::Brick alone, so that pair stays
    // on and the others are switched off.
    physics.IgnoreLayerCollision(Layer::WarningArea, layer, layer != Layer::Brick);
  }
  // A press over a brick or a ball still belongs to the touch area lying under them.
  engine::PointerDispatcher::Get().SetColliderQuery([](Vec2 world) -> GameObject* {
    auto& p = engine::Physics2D();
    // The mask 1u << Layer::InputArea limits the first query to that layer. Only when it finds
    // nothing does the second query consider all layers, and a miss there too returns null,
    // meaning no object under the pointer.
    if (auto* c = p.OverlapPoint(world, 1u << Layer::InputArea, true)) return &c->gameObject();
    auto* c = p.OverlapPoint(world, engine::kAllLayers, true);
    return c ? &c->gameObject() : nullptr;
  });
}

void BuildCamera(GameSceneRefs& r) {
  r.mainCamera = At("Main Camera", L::CAMERA_POSITION);
  r.mainCamera->SetTag("MainCamera");
  r.camera = r.mainCamera->AddComponent<engine::Camera>();
  r.camera->FitOrthographicSizeToScreen();
  r.camera->backgroundColor = Color::Hex(0x0b1021);
}

void BuildCanvas(GameSceneRefs& r) {
  r.mainCanvas = GameObject::Create(std::string(Tag::MainCanvas));
  r.mainCanvas->SetTag(std::string(Tag::MainCanvas));
  r.canvas = r.mainCanvas->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(*r.mainCanvas);
}

// One size serves both the collider and the picture, so the wall a ball hits matches the wall that
// is drawn. The picture starts with the normal sprite, and Wall receives both looks so that it can
// swap them on the same renderer.
Wall* BuildWall(const std::string& name, GameObject* parent, Vec3 position, Vec2 size, const char* normal,
                const char* lit) {
  auto* o = At(name, position, parent);
  o->SetTag(std::string(Tag::Wall));
  o->SetLayer(Layer::Wall);
  o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  auto* picture = o->AddComponent<engine::SpriteRenderer>(normal, size);
  picture->sortingOrder = L::SORT_WALL;
  auto* wall = o->AddComponent<Wall>();
  wall->targetImage = picture;
  wall->NormalSprite = Look{normal, Color::White()};
  wall->CollisionSprite = Look{lit, Color::White()};
  return wall;
}

// Stores the walls twice: as Wall components in the controller and as plain objects in the refs.
// It also makes the bottom line, which BuildBoard needs.
void BuildWalls(GameSceneRefs& r) {
  r.walls = GameObject::Create("Walls");
  r.wallController = r.walls->AddComponent<WallController>();
  Wall* top = BuildWall("Top", r.walls, L::WALL_TOP_POSITION, L::WALL_TOP_SIZE, art::WALL_TOP, art::WALL_TOP_LIT);
  Wall* left = BuildWall("Left", r.walls, L::WALL_LEFT_POSITION, L::WALL_SIDE_SIZE, art::WALL_SIDE, art::WALL_SIDE_LIT);
  Wall* right =
      BuildWall("Right", r.walls, L::WALL_RIGHT_POSITION, L::WALL_SIDE_SIZE, art::WALL_SIDE, art::WALL_SIDE_LIT);
  r.wallController->Top = top;
  r.wallController->Left = left;
  r.wallController->Right = right;
  r.wallTop = &top->gameObject();
  r.wallLeft = &left->gameObject();
  r.wallRight = &right->gameObject();

  r.bottomLine = At("WallBottom", L::BOTTOM_LINE_POSITION);
  r.bottomLine->SetTag(std::string(Tag::Wall_Bottom));
  r.bottomLine->SetLayer(Layer::Wall);
  r.bottomLine->AddComponent<engine::BoxCollider2D>()->SetSize(L::BOTTOM_LINE_SIZE);
  // The rigidbody makes the line report bricks and carriers that the board moves onto it.
  r.bottomLine->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  r.wallBottom = r.bottomLine->AddComponent<WallBottom>();

  r.warningAreaObject = At("WarningArea", L::WARNING_AREA_POSITION);
  r.warningAreaObject->SetLayer(Layer::WarningArea);
  auto* zone = r.warningAreaObject->AddComponent<engine::BoxCollider2D>();
  zone->SetSize(L::WARNING_AREA_SIZE);
  // As a trigger the zone reports bricks without blocking them. The kinematic body added next is
  // not moved by forces, so the zone stays where it is placed.
  zone->SetTrigger(true);
  r.warningAreaObject->AddComponent<engine::Rigidbody2D>()->SetKinematic(true);
  r.warningArea = r.warningAreaObject->AddComponent<WarningArea>();
}

// Reads r.bottomLine and r.mainCanvas, so it must run after BuildWalls and BuildCanvas; earlier,
// the controller would be given pointers that are not set yet.
void BuildBoard(GameSceneRefs& r) {
  r.board = GameObject::Create("BrickController");
  r.brickFactory = r.board->AddComponent<BrickFactory>();
  r.brickController = r.board->AddComponent<BrickController>();
  r.brickBoardAnchor = At("BrickBoardAnchor", L::BOARD_ANCHOR_POSITION, r.board);
  // Board and anchor start at the same point, but only the board is scaled. The anchor keeps the
  // starting place as a separate object when the board moves.
  r.brickBoard = At("BrickBoard", L::BOARD_ANCHOR_POSITION, r.board);
  r.brickBoard->transform().SetLocalScale({L::BOARD_SCALE, L::BOARD_SCALE, 1});
  BrickController& c = *r.brickController;
  c.BRICK_BASE_WIDTH = L::BRICK_BASE_WIDTH;
  c.BRICK_BASE_HEIGHT = L::BRICK_BASE_HEIGHT;
  c.BrickManager = r.brickFactory;
  c.BrickBoard = r.brickBoard;
  c.brickBoardAnchor = r.brickBoardAnchor;
  c.bottomCollider = r.bottomLine;
  c.canvas = r.mainCanvas;
  // The boss board's origin is the top left corner of the field: half the field's width left of
  // the middle, at the height of its top.
  auto* boss = At("BossBoard", {-L::FIELD_HALF_WIDTH, L::FIELD_TOP, 0});
  r.bossBoard = boss->AddComponent<BossBoard>();
  r.bossBoard->Board = boss;
}

void BuildLaunchAndTouch(GameSceneRefs& r) {
  r.characterFactoryObject = GameObject::Create("CharacterFactory");
  r.characterFactory = r.characterFactoryObject->AddComponent<CharacterFactory>();
  r.startPosition = At("StartPosition", L::START_POSITION);
  r.ballCheckPointTop = At("BallCheckPointTop", L::BALL_CHECK_POINT_TOP);
  r.ballCheckPointBottom = At("BallCheckPointBottom", L::BALL_CHECK_POINT_BOTTOM);

  r.touchArea = At("TouchArea", L::TOUCH_AREA_POSITION);
  r.touchArea->SetLayer(Layer::InputArea);
  r.touchAreaCollider = r.touchArea->AddComponent<engine::BoxCollider2D>();
  r.touchAreaCollider->SetSize(L::TOUCH_AREA_SIZE);
  r.touchAreaCollider->SetTrigger(true);

  // Frames the touch area with four thin triggers on a single object, so a press that leaves the
  // area on any side meets the same object.
  r.inputOutCheck = At("InputOutCheck", L::TOUCH_AREA_POSITION);
  r.inputOutCheck->SetLayer(Layer::InputArea);
  const float t = L::INPUT_OUT_CHECK_THICKNESS;
  const Vec2 half = L::TOUCH_AREA_SIZE * 0.5f;
  struct Strip {
    Vec2 offset, size;
  };
  // Each strip's centre lies half a thickness outside the edge. With a half height of 5 and t = 1,
  // the top strip is centred at 5.5 and spans 5 to 6. The top and bottom strips are 2 * t wider
  // than the area, which closes the corners; the side strips can then keep the area's own height.
  const Strip strips[] = {{{0, half.y + t * 0.5f}, {L::TOUCH_AREA_SIZE.x + 2 * t, t}},
                          {{0, -half.y - t * 0.5f}, {L::TOUCH_AREA_SIZE.x + 2 * t, t}},
                          {{-half.x - t * 0.5f, 0}, {t, L::TOUCH_AREA_SIZE.y}},
                          {{half.x + t * 0.5f, 0}, {t, L::TOUCH_AREA_SIZE.y}}};
  for (const Strip& s : strips) {
    auto* box = r.inputOutCheck->AddComponent<engine::BoxCollider2D>();
    box->SetSize(s.size);
    box->SetOffset(s.offset);
    box->SetTrigger(true);
  }
}

/// The faint field patterns behind the board: a world-space canvas over the touch area whose two pictures
/// cross-fade through the three patterns. They take no touches.
void BuildField() {
  auto* field = At("GameTouchArea", L::TOUCH_AREA_POSITION);
  auto* canvas = field->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = L::SORT_FIELD;
  // Scaling by the inverse lets the pictures be sized in art units. If 100 art units made one
  // world unit, a picture 700 wide would cover 7 world units.
  field->transform().SetLocalScale({1.0f / L::ART_UNITS_PER_WORLD, 1.0f / L::ART_UNITS_PER_WORLD, 1});
  engine::RectTransform::Of(*field).Place({0.5f, 0.5f}, {0, 0}, L::FIELD_PICTURE_SIZE);
  // Both pictures stretch over the whole field, so they overlap exactly while they cross-fade.
  auto picture = [&](const char* name) {
    auto* o = GameObject::Create(name, field);
    engine::RectTransform::Of(*o).Stretch();
    auto* p = o->AddComponent<engine::Picture>();
    p->raycastTarget = false;
    return p;
  };
  auto* slides = field->AddComponent<GameTouchArea>();
  slides->Image_Main = picture("Image_Main");
  slides->Image_Sub = picture("Image_Sub");
  slides->Sprite_Image.assign(std::begin(art::FIELD), std::end(art::FIELD));
  slides->ChangeTime = 6;
}

void BuildLaunchPad() {
  auto* pad = At("LaunchPad", {L::START_POSITION.x, L::BOTTOM_LINE_Y, 0});
  auto* picture = pad->AddComponent<engine::SpriteRenderer>(art::LAUNCH_PAD, L::LAUNCH_PAD_SIZE);
  // One step below the balls, so a ball resting on the pad is drawn over it.
  picture->sortingOrder = L::SORT_BALL - 1;
  pad->AddComponent<LaunchPad>();
}

// Creates the effect objects up front and hands them to EffectController, so a change of look
// means switching objects on and off. In each normal and warning pair, the normal one starts
// active.
void BuildEffects(GameSceneRefs& r) {
  r.effects = GameObject::Create("EffectController");
  r.effectPools = GameObject::Create("EffectPools", r.effects);
  r.effectFactory = r.effects->AddComponent<EffectFactory>();
  r.effectFactory->poolHolder = r.effectPools;
  r.effectController = r.effects->AddComponent<EffectController>();
  EffectController& c = *r.effectController;
  c.Factory = r.effectFactory;
  // An orthographic size is half the visible height, hence the factor 2: a size of 5 shows 10
  // world units from top to bottom.
  const Vec2 screen{L::SCREEN_WORLD_WIDTH, 2 * L::CAMERA_ORTHOGRAPHIC_SIZE};
  c.BackgroundEffect =
      Sprite("BackgroundEffect", r.effects, {0, 0, 0}, art::PLAY_BACKGROUND, screen, L::SORT_BACKGROUND, true);
  // The three backgrounds share one place and one sorting order, so no more than one should be
  // active at a time. The band attached below is active itself, yet it stays hidden until this
  // parent is shown.
  c.BackgroundWarningEffect = Sprite("BackgroundWarningEffect", r.effects, {0, 0, 0}, art::PLAY_BACKGROUND_WARNING,
                                     screen, L::SORT_BACKGROUND, false);
  c.BackgroundBossEffect = Sprite("BackgroundBossEffect", r.effects, {0, 0, 0}, art::PLAY_BACKGROUND_BOSS, screen,
                                  L::SORT_BACKGROUND, false);
  // The striped band over the danger zone belongs to the warning look: it comes and goes with that background.
  Sprite("DangerZone", c.BackgroundWarningEffect, L::WARNING_AREA_POSITION, art::DANGER_ZONE, L::WARNING_AREA_SIZE,
         L::SORT_FLOOR_GLOW, true);
  const Vec3 line{0, L::BOTTOM_LINE_Y, 0};
  c.BottomWallEffect =
      Sprite("BottomWallEffect", r.effects, line, art::BOTTOM_LINE, L::BOTTOM_GLOW_SIZE, L::SORT_FLOOR_GLOW, true);
  c.BottomWallWaningEffect = Sprite("BottomWallWaningEffect", r.effects, line, art::BOTTOM_LINE_WARNING,
                                    L::BOTTOM_GLOW_SIZE, L::SORT_FLOOR_GLOW, false);
  c.GameOver = Sprite("GameOverEffect", r.effects, {0, 0, 0}, art::GAME_OVER_VEIL, screen, L::SORT_VEIL, false);

  // One reusable object for the line-clear flash: a sprite with a spark burst drawn one step above
  // it.
  c.BoxCol = At("BoxCol", {0, 0, 0}, r.effects);
  auto* flash = c.BoxCol->AddComponent<engine::SpriteRenderer>(art::LINE_CLEAR_BURST, L::LINE_CLEAR_BURST_SIZE);
  flash->sortingOrder = L::SORT_EFFECT;
  auto* burst = c.BoxCol->AddComponent<engine::ParticleBurst>(64);
  burst->settings.count = 40;
  burst->settings.direction = 90;
  burst->settings.spread = 180;
  burst->settings.speed = {1.0f, 4.0f};
  burst->settings.lifetime = {0.3f, 0.7f};
  burst->settings.startSize = {0.12f, 0.24f};
  burst->settings.endSizeFactor = 0.3f;
  burst->settings.startColor = Color::Hex(0xbff6ff);
  // The second argument is the alpha: sparks fade to fully transparent as they shrink to 0.3 of
  // their starting size.
  burst->settings.endColor = Color::Hex(0x5fd6f0, 0);
  burst->settings.sprite = art::PARTICLE_SPARK;
  // The burst plays whenever the object is enabled, so activating BoxCol is enough to start it. To
  // replay it, the object must be switched off first.
  burst->settings.playOnEnable = true;
  burst->sortingOrder = L::SORT_EFFECT + 1;
  c.BoxCol->SetActive(false);
}

// The order of the calls carries the dependencies: canvas and walls come before the board that
// uses them. The refs are gathered in a local and stored in one assignment, so nothing from an
// earlier build remains.
void BuildGameScene(engine::Scene& scene) {
  GameSceneState& state = State();
  GameSceneRefs r;
  r.scene = &scene;
  SetUpPhysics();
  BuildCamera(r);
  BuildCanvas(r);
  BuildWalls(r);
  BuildBoard(r);
  BuildLaunchAndTouch(r);
  BuildField();
  BuildLaunchPad();
  BuildEffects(r);
  state.refs = r;
  // Steps may add steps; run the list as it was when the build began.
  const auto steps = state.steps;
  // The steps receive the stored refs by reference, so what one step writes is visible to the next
  // and to CurrentGameSceneRefs. A step added during this loop first runs at the next build.
  for (const auto& step : steps) step(state.refs);
}

}  // namespace

// Call this before any AddGameSceneBuildStep, since steps added earlier are dropped.
void RegisterGameScene() {
  // Registering again starts the scene afresh: the steps are added by the registrations that follow, so
  // registering the play content twice must not build it twice.
  State().steps.clear();
  RegisterCharacterTemplates();
  RegisterBrickTemplates();
  RegisterEffectTemplates();
  engine::Engine::Get().scenes().Register(std::string(SceneIndex::GameScene), BuildGameScene);
}

// An empty function is ignored here, because calling one during the build would throw
// std::bad_function_call. Adding a step does not touch a scene that is already built.
void AddGameSceneBuildStep(std::function<void(GameSceneRefs&)> step) {
  if (step) State().steps.push_back(std::move(step));
}

// Looks the system up directly instead of through State(), so asking for the refs never creates
// it. The result refers to live storage, not a snapshot: it changes with a rebuild and is emptied
// when another scene loads, so check a pointer each time before using it.
const GameSceneRefs& CurrentGameSceneRefs() {
  static const GameSceneRefs none;
  auto* s = engine::Engine::Get().GetSystem<GameSceneState>();
  return s ? s->refs : none;
}

}  // namespace qb
