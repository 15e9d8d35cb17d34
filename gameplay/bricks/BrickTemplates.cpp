/*
 * Builds the brick templates in code and registers one builder per type under the path
 * BrickFactory spawns from. A builder makes the root with collider, picture and colour variants,
 * then branches: hit-point bricks get a gauge and a number, ball bricks an anchor for the pick-up,
 * which on moving ones is also the sliding carrier. Child order matters, because BrickColor and
 * BrickGage look for the gauge in the first child.
 */
#include "gameplay/bricks/BrickTemplates.h"

#include <string>

#include "core/Constants.h"
#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/bricks/BrickBall.h"
#include "gameplay/bricks/BrickColor.h"
#include "gameplay/bricks/BrickFactory.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/floor/Art.h"
#include "gameplay/floor/BrickTypes.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/floor/WorldShapes.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// With the coloured-bricks item, ball bricks keep their glass frame, faintly tinted with the hue of the
// colour set drawn (the hit-point bricks take that set's own pictures).
constexpr unsigned kGlassTints[art::BRICK_COLOUR_SETS] = {0xffe4d0, 0xd0f6ff, 0xe4d8ff, 0xd6f7da, 0xffd8e8};

constexpr float kCarrierSize = 0.34f;  // world units: the carrier is scaled back to world size

GameObject* BuildBrick(BrickType type, GameObject* parent) {
  const int width = bricktype::Width(type);
  const Vec2 size = layout::BrickSize(width);
  // Three-wide bricks have their origin off centre; collider, picture and children are all moved
  // by the same shift to stay aligned.
  const float shift = width == 3 ? layout::BRICK3_PIVOT_SHIFT : 0.0f;

  auto* root = GameObject::Create(std::string(ToName(type)), parent);
  root->SetLayer(Layer::Brick);
  root->SetTag(std::string(Tag::Brick));
  auto* box = root->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset({shift, 0});
  auto* picture = root->AddComponent<engine::SpriteRenderer>("", size);
  // Moves the picture's centre to x = shift, like the collider: with a width of 200 and a shift of
  // 20 the pivot is 0.4, which puts the centre 0.1 × 200 = 20 to the right.
  picture->pivot = {0.5f - shift / size.x, 0.5f};
  picture->sortingOrder = layout::SORT_BRICK;

  auto* colours = root->AddComponent<BrickColor>();
  if (bricktype::IsHP(type)) {
    picture->SetSprite(art::BrickBody(width, 0));
    for (int i = 0; i < art::BRICK_COLOUR_SETS; ++i) {
      // Body and gauge looks are added in pairs, since BrickColor uses one index for both lists.
      colours->BrickSprite.push_back({art::BrickBody(width, i), Color::White()});
      colours->GageSprite.push_back({art::BrickGauge(width, i), Color::White()});
    }
    // The gauge is the brick's glossy face over the dark body, the same size; it empties from the right.
    auto* gageObject = GameObject::Create("Gage", root);
    // Placed at the brick's left edge with its pivot there too, so shrinking the width leaves that
    // edge fixed. Create it before the number, as it has to be the first child.
    gageObject->transform().SetLocalPosition({shift - size.x * 0.5f, 0, 0});
    auto* gage = gageObject->AddComponent<FilledSprite>(art::BrickGauge(width, 0), size);
    gage->pivot = {0, 0.5f};
    gage->sortingOrder = layout::SORT_BRICK_GAGE;
    auto* numberObject = GameObject::Create("Number", root);
    numberObject->transform().SetLocalPosition({shift, layout::BRICK_NUMBER_LIFT, 0});
    auto* number = numberObject->AddComponent<WorldText>();
    number->size = layout::BRICK_NUMBER_SIZE;
    number->outlineColor = Color::Hex(0x0b1021, 0.9f);
    number->outlineWidth = 0.07f;
    // Leaves the margin free on both sides of the number.
    number->maxWidth = size.x - 2 * layout::BRICK_NUMBER_MARGIN;
    number->sortingOrder = layout::SORT_BRICK_GAGE;
    auto* brick = root->AddComponent<BrickGage>();
    brick->gageImage = gage;
    brick->hpText = number;
    brick->BrickType = type;
    return root;
  }

  const std::string body = bricktype::IsStillBall(type) ? art::BallBrick(width) : art::BallMoveBrick(width);
  picture->SetSprite(body);
  // GageSprite stays empty here, so a colour variant does not repaint the carrier, which is the
  // first child of a moving brick.
  for (unsigned tint : kGlassTints) colours->BrickSprite.push_back({body, Color::Hex(tint)});

  auto* anchor = GameObject::Create("Ball", root);
  // Cancels the board's scale, so the pick-up and the carrier's box and picture are measured in
  // world units.
  anchor->transform().SetLocalScale({1.0f / layout::BOARD_SCALE, 1.0f / layout::BOARD_SCALE, 1});
  if (bricktype::IsStillBall(type)) {
    anchor->transform().SetLocalPosition({shift, 0, 0});
    auto* brick = root->AddComponent<BrickBall>();
    brick->Ball = anchor;
    brick->BrickType = type;
    return root;
  }

  // Half the length of the sweep, measured from the brick's centre: a width of 200 gives 66, so
  // the carrier runs from shift − 66 to shift + 66.
  const float travel = size.x * 0.5f - 34.0f;
  // BrickBallMove::Awake takes this x as the start of the sweep, and EndPos below mirrors it.
  anchor->transform().SetLocalPosition({shift - travel, 0, 0});
  anchor->SetLayer(Layer::Defalut);
  auto* carrierBox = anchor->AddComponent<engine::BoxCollider2D>();
  carrierBox->SetSize({kCarrierSize, kCarrierSize});
  // As a trigger, the carrier reports touches through OnTriggerEnter2D.
  carrierBox->SetTrigger(true);
  auto* carrierPicture = anchor->AddComponent<engine::SpriteRenderer>(
      art::BALL_CARRIER, Vec2{layout::CARRIER_PICTURE_SIZE, layout::CARRIER_PICTURE_SIZE});
  carrierPicture->sortingOrder = layout::SORT_BRICK_GAGE;
  auto* brick = root->AddComponent<BrickBallMove>();
  brick->Ball = anchor;
  // The root's picture, which is hidden when the body is knocked away while the carrier's own
  // stays.
  brick->bodyImage = picture;
  brick->BrickType = type;
  brick->EndPos = shift + travel;
  // Time for one pass, longer for wider bricks: 1.6 s at width 2.
  brick->Duration = 0.8f * static_cast<float>(width);
  anchor->AddComponent<BrickBallMoveCollison>()->brick = brick;
  return root;
}

}  // namespace

void RegisterBrickTemplates() {
  auto& prefabs = engine::Engine::Get().prefabs();
  for (int t = 1; t <= 9; ++t) {
    const auto type = static_cast<BrickType>(t);
    const std::string path = BrickFactory::TemplatePath(type);
    // Paths already registered are kept, so calling this again changes nothing.
    if (prefabs.Has(path)) continue;
    // The type is captured by value because the builder runs after this loop iteration is over.
    prefabs.Register(path, [type](GameObject* parent) { return BuildBrick(type, parent); });
  }
}

}  // namespace qb
