/*
 * Turns one placement of a boss layout into a scene object under the board node. BuildBossPiece
 * picks a builder by kind. The builder sets up collider, tag, layer and pictures, and
 * BuildBossPiece then attaches a BossPiece that keeps the home position and animation data.
 * OffsetAt and AngleAt work out the pose from the clock value and that data alone, so nothing
 * accumulates between calls and the same clock gives the same pose.
 */
#include "gameplay/board/BossPieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Constants.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/balls/CharacterItem.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/floor/WorldShapes.h"

namespace qb {

namespace {

using bosslayout::Kind;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The gap the endless bricks leave between neighbours, in world units.
constexpr float kBossPieceGap = layout::BRICK_GAP * layout::BOARD_SCALE;

// One gap comes off each dimension as a whole, so a piece two slots wide measures two slot widths
// less a single gap. The lower limit keeps a tiny scale from giving the collider and sprite a zero
// or negative size.
Vec2 BossPieceSize(const bosslayout::Placement& p) {
  const bosslayout::Size base = bosslayout::BaseSize(p.kind);
  return {std::max(base.w * p.sx * layout::SLOT_WIDTH_WORLD - kBossPieceGap, kBossPieceGap),
          std::max(base.h * p.sy * layout::ROW_HEIGHT_WORLD - kBossPieceGap, kBossPieceGap)};
}

// Hit-point number and strength of the boss brick sit on a bar along its bottom, under the face.
constexpr float kBossBarHeight = 0.3f;
constexpr float kBossBarInset = 0.12f;

GameObject* BuildBossBrick(const bosslayout::Placement& p, const std::string& face, GameObject* board) {
  const Vec2 size = BossPieceSize(p);
  const bool boss = p.kind == Kind::Boss;
  auto* root = GameObject::Create(boss ? "BossBrick" : "BossGauge" + std::to_string(p.index), board);
  root->SetLayer(Layer::Brick);
  root->SetTag(std::string(Tag::Brick));
  root->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  auto* body = root->AddComponent<engine::SpriteRenderer>(boss ? face : std::string(art::BOSS_GAUGE_BODY), size);
  body->sortingOrder = layout::SORT_BRICK;
  // The gauge: over the whole face of a gauge brick, a bar under the boss's face.
  const float barHeight = std::min(kBossBarHeight, size.y * 0.3f);
  // The bar is 0.3 high until the brick is under 1 unit tall, then 30 percent of its height: 0.24
  // for a height of 0.8.
  const Vec2 gageSize = boss ? Vec2{size.x * 0.8f, barHeight} : size;
  // For a boss 2 units tall this gives -1 + 0.12 + 0.15 = -0.73, so the bar's lower edge lies 0.12
  // above the brick's.
  const float gageY = boss ? -size.y * 0.5f + kBossBarInset + barHeight * 0.5f : 0.0f;
  auto* gageObject = GameObject::Create("Gage", root);
  // The pivot set below is the middle of the left edge, so the node moves half a width left to
  // keep the gauge centred on the brick.
  gageObject->transform().SetLocalPosition({-gageSize.x * 0.5f, gageY, 0});
  auto* gage = gageObject->AddComponent<FilledSprite>(boss ? art::BOSS_HP_FILL : art::BOSS_GAUGE_FILL, gageSize);
  gage->pivot = {0, 0.5f};
  gage->sortingOrder = layout::SORT_BRICK_GAGE;
  if (boss) {
    auto* back = GameObject::Create("GageBack", root);
    back->transform().SetLocalPosition({0, gageY, 0});
    back->AddComponent<engine::SpriteRenderer>(art::BOSS_HP_BACK, gageSize + Vec2{0.04f, 0.04f})->sortingOrder =
        layout::SORT_BRICK;
  }
  auto* numberObject = GameObject::Create("Number", root);
  numberObject->transform().SetLocalPosition({0, boss ? gageY : layout::BRICK_NUMBER_LIFT * layout::BOARD_SCALE, 0});
  auto* number = numberObject->AddComponent<WorldText>();
  number->size = boss ? barHeight * 1.15f : std::min(layout::BRICK_NUMBER_SIZE * layout::BOARD_SCALE, size.y * 0.6f);
  number->outlineColor = engine::Color::Hex(0x0b1021, 0.9f);
  number->outlineWidth = 0.07f;
  // Leaves a margin on both sides, but a narrow brick still gives the number half its width.
  number->maxWidth = std::max(size.x - 2 * layout::BRICK_NUMBER_MARGIN * layout::BOARD_SCALE, size.x * 0.5f);
  number->sortingOrder = layout::SORT_BRICK_GAGE;
  auto* brick = root->AddComponent<BrickBossGage>();
  brick->gageImage = gage;
  brick->hpText = number;
  brick->BrickType = BrickType::Brick01G;
  brick->Number = p.index;
  // Set last, once the gauge and the number are wired to the brick.
  brick->SetHP(static_cast<float>(p.hitPoints));
  return root;
}

GameObject* BuildBossObstacle(const bosslayout::Placement& p, bool animated, GameObject* board) {
  const Vec2 size = BossPieceSize(p);
  const bool pillar = p.kind == Kind::Pillar;
  auto* root = GameObject::Create((pillar ? "Pillar" : "Block") + std::to_string(p.index), board);
  root->SetLayer(Layer::Brick);
  root->SetTag(std::string(animated ? Tag::Obstacle_Move : Tag::Obstacle));
  if (pillar) {
    // A pillar is round, so only its width counts; the vertical scale has no effect on it.
    root->AddComponent<engine::CircleCollider2D>()->SetRadius(size.x * 0.5f);
    root->AddComponent<engine::SpriteRenderer>(animated ? art::BOSS_PILLAR_MOVE : art::BOSS_PILLAR,
                                               Vec2{size.x, size.x})
        ->sortingOrder = layout::SORT_BRICK;
  } else {
    root->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    root->AddComponent<engine::SpriteRenderer>(animated ? art::BOSS_BLOCK_MOVE : art::BOSS_BLOCK, size)->sortingOrder =
        layout::SORT_BRICK;
  }
  return root;
}

GameObject* BuildBossPickup(const bosslayout::Placement& p, int plusBalls, GameObject* board) {
  const Vec2 size = BossPieceSize(p);
  auto* root = GameObject::Create("BossBall" + std::to_string(p.index), board);
  // A trigger: player balls pass through it and strike it, the bottom line catches it when it falls.
  root->SetLayer(Layer::Defalut);
  root->SetTag(std::string(Tag::Ball_Item));
  auto* circle = root->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(size.x * 0.5f);
  circle->SetTrigger(true);
  auto* look = GameObject::Create("Look0", root);
  look->AddComponent<engine::SpriteRenderer>(art::BOSS_PICKUP, Vec2{size.x, size.x})->sortingOrder = layout::SORT_BALL;
  auto* item = root->AddComponent<CharacterBossItem>();
  item->Number = p.index;
  // A negative grant counts as zero.
  item->SetBallCount(std::max(plusBalls, 0));
  return root;
}

}  // namespace

// Moves at constant speed along the whole path, so longer legs take longer. With corners (0,0),
// (2,0), (0,0) and a duration of 4, clock 7 wraps to 3, which is 3 units along; the first leg uses
// up 2, and half of the second gives (1,0).
Vec2 BossPiece::OffsetAt(double clock) const {
  if (Path.size() < 2 || MoveDuration <= 0) return {};
  double total = 0;
  for (std::size_t i = 1; i < Path.size(); ++i) total += (Path[i] - Path[i - 1]).Length();
  if (total <= 0) return {};
  double along = std::fmod(clock, static_cast<double>(MoveDuration)) / MoveDuration * total;
  for (std::size_t i = 1; i < Path.size(); ++i) {
    const Vec2 a = Path[i - 1], b = Path[i];
    const double leg = (b - a).Length();
    // The last leg takes whatever is left, since rounding in the subtractions can leave slightly
    // more than its length; the cap at 1 then holds the piece at the final corner. A leg without
    // length yields its start instead of dividing by zero.
    if (along <= leg || i + 1 == Path.size()) {
      const float f = leg > 0 ? static_cast<float>(std::min(along / leg, 1.0)) : 0.0f;
      return a + (b - a) * f;
    }
    along -= leg;
  }
  return {};
}

float BossPiece::AngleAt(double clock) const {
  if (RotateDuration == 0) return 0;
  // Whole turns are dropped while still in double, so a long-running clock costs no precision in
  // the float angle. A duration of -8 at clock 10 gives 1.25 turns, then 0.25, then -90 degrees.
  const double turns = std::fmod(clock / std::abs(static_cast<double>(RotateDuration)), 1.0);
  return static_cast<float>(turns * 360.0) * (RotateDuration > 0 ? 1.0f : -1.0f);
}

// Layout rows count downwards while world y points up, hence the minus sign.
Vec3 BossLocalPosition(Vec2 p) { return {p.x * layout::SLOT_WIDTH_WORLD, -p.y * layout::ROW_HEIGHT_WORLD, 0}; }

GameObject* BuildBossPiece(const bosslayout::Placement& p, int plusBalls, GameObject* board,
                           const std::string& bossFace) {
  // Needed before building, because an obstacle's tag and picture depend on it.
  const bool animated = p.move || p.rotate;
  GameObject* object = nullptr;
  switch (p.kind) {
    case Kind::Boss:
    case Kind::Gauge:
      object = BuildBossBrick(p, bossFace.empty() ? std::string(art::BOSS_FRAME) : bossFace, board);
      break;
    case Kind::Block:
    case Kind::Pillar:
      object = BuildBossObstacle(p, animated, board);
      break;
    case Kind::Ball:
      object = BuildBossPickup(p, plusBalls, board);
      break;
  }
  auto* piece = object->AddComponent<BossPiece>();
  piece->Index = p.index;
  piece->Kind = p.kind;
  piece->Home = {p.x, p.y};
  if (p.move) {
    piece->Path.push_back({0, 0});
    // Value is a flat list of x, y pairs, and an unpaired last number is ignored. The values 2, 0,
    // 2, 1 give (0,0), (2,0), (2,1), (0,0), so the duration includes the way back home.
    for (std::size_t i = 0; i + 1 < p.move->Value.size(); i += 2)
      piece->Path.push_back({p.move->Value[i], p.move->Value[i + 1]});
    piece->Path.push_back({0, 0});
    piece->MoveDuration = p.move->Duration;
  }
  if (p.rotate) piece->RotateDuration = p.rotate->Duration;
  object->transform().SetLocalPosition(BossLocalPosition(piece->Home));
  return object;
}

}  // namespace qb
