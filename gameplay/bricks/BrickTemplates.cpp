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
#include "gameplay/bricks/BrickTypes.h"
#include "gameplay/scene/GameLayout.h"
#include "gameplay/scene/WorldShapes.h"

namespace qb {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr unsigned kHpColour = 0x3a86ff;
constexpr unsigned kBallColour = 0x2a9d8f;
constexpr unsigned kMovingColour = 0x8338ec;
constexpr unsigned kGageColour = 0xffbe0b;
// The five colour variants of the special item "Brick" (picture, gauge).
constexpr unsigned kVariants[5] = {0xef476f, 0xf78c6b, 0x06d6a0, 0x118ab2, 0x9b5de5};
constexpr unsigned kVariantGages[5] = {0xffd6e0, 0xffe5d9, 0xd8f3dc, 0xcaf0f8, 0xe0c3fc};

constexpr float kGageHeight = 10.0f;
constexpr float kGagePad = 10.0f;
constexpr float kCarrierSize = 0.34f;  // world units: the carrier is scaled back to world size

GameObject* BuildBrick(BrickType type, GameObject* parent) {
  const int width = bricktype::Width(type);
  const Vec2 size = layout::BrickSize(width);
  const float shift = width == 3 ? layout::BRICK3_PIVOT_SHIFT : 0.0f;

  auto* root = GameObject::Create(std::string(ToName(type)), parent);
  root->SetLayer(Layer::Brick);
  root->SetTag(std::string(Tag::Brick));
  auto* box = root->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset({shift, 0});
  auto* picture = root->AddComponent<engine::SpriteRenderer>("", size);
  picture->pivot = {0.5f - shift / size.x, 0.5f};
  picture->sortingOrder = layout::SORT_BRICK;

  auto* colours = root->AddComponent<BrickColor>();
  for (int i = 0; i < 5; ++i) {
    colours->BrickSprite.push_back({"", Color::Hex(kVariants[i])});
    if (bricktype::IsHP(type)) colours->GageSprite.push_back({"", Color::Hex(kVariantGages[i])});
  }

  if (bricktype::IsHP(type)) {
    picture->color = Color::Hex(kHpColour);
    auto* gageObject = GameObject::Create("Gage", root);
    gageObject->transform().SetLocalPosition(
        {shift - size.x * 0.5f + kGagePad, -size.y * 0.5f + kGagePad + kGageHeight * 0.5f, 0});
    auto* gage = gageObject->AddComponent<engine::SpriteRenderer>("", Vec2{size.x - 2 * kGagePad, kGageHeight});
    gage->pivot = {0, 0.5f};
    gage->color = Color::Hex(kGageColour);
    gage->sortingOrder = layout::SORT_BRICK_GAGE;
    auto* numberObject = GameObject::Create("Number", root);
    numberObject->transform().SetLocalPosition({shift, 6, 0});
    auto* number = numberObject->AddComponent<WorldText>();
    number->size = 54;
    number->sortingOrder = layout::SORT_BRICK_GAGE;
    auto* brick = root->AddComponent<BrickGage>();
    brick->gageImage = gage;
    brick->hpText = number;
    brick->BrickType = type;
    return root;
  }

  auto* anchor = GameObject::Create("Ball", root);
  anchor->transform().SetLocalScale({1.0f / layout::BOARD_SCALE, 1.0f / layout::BOARD_SCALE, 1});
  if (bricktype::IsStillBall(type)) {
    picture->color = Color::Hex(kBallColour);
    anchor->transform().SetLocalPosition({shift, 0, 0});
    auto* brick = root->AddComponent<BrickBall>();
    brick->Ball = anchor;
    brick->BrickType = type;
    return root;
  }

  picture->color = Color::Hex(kMovingColour);
  const float travel = size.x * 0.5f - 34.0f;
  anchor->transform().SetLocalPosition({shift - travel, 0, 0});
  anchor->SetLayer(Layer::Defalut);
  auto* carrierBox = anchor->AddComponent<engine::BoxCollider2D>();
  carrierBox->SetSize({kCarrierSize, kCarrierSize});
  carrierBox->SetTrigger(true);
  auto* carrierPicture = anchor->AddComponent<engine::SpriteRenderer>("", Vec2{kCarrierSize, kCarrierSize});
  carrierPicture->color = Color::Hex(0xffffff, 0.35f);
  carrierPicture->sortingOrder = layout::SORT_BRICK_GAGE;
  auto* brick = root->AddComponent<BrickBallMove>();
  brick->Ball = anchor;
  brick->bodyImage = picture;
  brick->BrickType = type;
  brick->EndPos = shift + travel;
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
    if (prefabs.Has(path)) continue;
    prefabs.Register(path, [type](GameObject* parent) { return BuildBrick(type, parent); });
  }
}

}  // namespace qb
