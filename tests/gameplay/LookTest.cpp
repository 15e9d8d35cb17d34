// The play scene's look: every picture its objects and templates name is a shipped one, each brick kind
// wears its own art with a legible number, and the numbers and gauges read on an offscreen frame at the
// window's default size. QB_LOOK_SHOTS=<folder> also writes the frames as PNG files there, for a look by eye.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PlayTestSupport.h"
#include "core/HighContrast.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "gameplay/balls/CharacterFactory.h"
#include "gameplay/board/BrickController.h"
#include "gameplay/bricks/BrickBall.h"
#include "gameplay/bricks/BrickColor.h"
#include "gameplay/bricks/BrickFactory.h"
#include "gameplay/bricks/BrickGage.h"
#include "gameplay/bricks/BrickShades.h"
#include "gameplay/effects/EffectFactory.h"
#include "gameplay/effects/PlayEffects.h"
#include "gameplay/floor/BrickTypes.h"
#include "gameplay/floor/GameLayout.h"
#include "gameplay/floor/WorldShapes.h"
#include "gameplay/input/GameTouchArea.h"
#include "gameplay/scene/GameScene.h"
#include "gameplay/walls/Wall.h"

namespace {

using namespace playtest;
using engine::GameObject;
using qb::BrickType;
namespace L = qb::layout;

std::string PathOf(const GameObject& o) {
  std::string p = o.name();
  for (const GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

bool Shipped(const std::string& resource) {
  const std::filesystem::path base = engine::Resources::Root() / resource;
  return std::filesystem::exists(base.string() + ".svg") || std::filesystem::exists(base.string() + ".png");
}

class LookTest : public PlaySceneTest {
 protected:
  /// A picture named somewhere: who names it, and the path.
  struct Use {
    std::string where, path;
  };

  /// Every picture path named by the live objects (active or not): renderers, lines, particles, UI
  /// pictures and the look lists the components switch between.
  static std::vector<Use> PicturesInUse() {
    std::vector<Use> out;
    auto add = [&](const engine::Component& c, const std::string& path) {
      out.push_back({PathOf(c.gameObject()), path});
    };
    for (auto* r : GameObject::FindObjectsOfType<engine::SpriteRenderer>(true)) add(*r, r->sprite());
    for (auto* r : GameObject::FindObjectsOfType<engine::LineRenderer>(true)) add(*r, r->texture());
    for (auto* r : GameObject::FindObjectsOfType<engine::ParticleBurst>(true)) add(*r, r->settings.sprite);
    for (auto* p : GameObject::FindObjectsOfType<engine::Picture>(true))
      if (!p->sprite().empty()) add(*p, p->sprite());
    for (auto* w : GameObject::FindObjectsOfType<qb::Wall>(true))
      for (const auto& look : {w->NormalSprite, w->CollisionSprite}) add(*w, look ? look->sprite : "");
    for (auto* c : GameObject::FindObjectsOfType<qb::BrickColor>(true)) {
      for (const auto& look : c->BrickSprite) add(*c, look.sprite);
      for (const auto& look : c->GageSprite) add(*c, look.sprite);
    }
    for (auto* f : GameObject::FindObjectsOfType<qb::BrickCollisionEffect>(true))
      for (const auto& look : f->SpriteList) add(*f, look.sprite);
    for (auto* p : GameObject::FindObjectsOfType<qb::PlusImage>(true))
      for (const auto& look : p->PlusImages) add(*p, look.sprite);
    for (auto* a : GameObject::FindObjectsOfType<qb::GameTouchArea>(true))
      for (const auto& sprite : a->Sprite_Image) add(*a, sprite);
    return out;
  }

  /// One copy of every ball, brick and effect template, under a holder object.
  void InstantiateEveryTemplate() {
    auto& prefabs = eng().prefabs();
    auto* holder = GameObject::Create("Templates");
    for (int k = 1; k <= 14; ++k)
      prefabs.Instantiate(qb::CharacterFactory::TemplatePath(static_cast<qb::CharacterID>(k)), holder);
    for (int t = 1; t <= 9; ++t) prefabs.Instantiate(qb::BrickFactory::TemplatePath(static_cast<BrickType>(t)), holder);
    for (int e = 0; e < qb::EffectFactory::EFFECT_COUNT; ++e)
      prefabs.Instantiate(qb::EffectFactory::TemplatePath(static_cast<qb::EffectFactory::Effect>(e)), holder);
  }

  /// Renders the frame at the window's default size (half the logical screen).
  engine::PixelImage Render(const char* name) {
    if (!renderer) {
      engine::RendererOptions o;
      o.dataRoot = engine::Resources::Root();
      renderer = engine::SdlRenderer::CreateOffscreen(o, kW, kH);
    }
    engine::SceneRenderer s;
    s.RenderFrame(*renderer);
    if (const char* dir = std::getenv("QB_LOOK_SHOTS")) {
      std::filesystem::create_directories(dir);
      renderer->SaveScreenshotPNG((std::filesystem::path(dir) / (std::string(name) + ".png")).string());
    }
    return renderer->ReadPixels();
  }
  /// The frame's pixel under a world point.
  static engine::Rgba8 PixelAt(const engine::PixelImage& image, engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return image.At(static_cast<int>(s.x) / 2, static_cast<int>(L::SCREEN_HEIGHT_PX - s.y) / 2);
  }
  static int Luma(engine::Rgba8 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

  /// A hit-point brick with `hp` points at a slot of the top row, dressed in colour set `set`.
  qb::BrickGage* HpBrick(int slot, int set, float hp) {
    auto* o = eng().prefabs().Instantiate(qb::BrickFactory::TemplatePath(BrickType::Brick01G));
    o->SetParent(qb::CurrentGameSceneRefs().brickBoard, false);
    o->transform().SetLocalPosition({L::BRICK_BASE_WIDTH * static_cast<float>(slot), -L::BRICK_BASE_HEIGHT * 4, 0});
    auto* colours = o->GetComponent<qb::BrickColor>();
    qb::ApplyLook(*o->GetComponent<engine::SpriteRenderer>(), colours->BrickSprite.at(static_cast<std::size_t>(set)));
    qb::ApplyLook(*o->children().front()->GetComponent<engine::SpriteRenderer>(),
                  colours->GageSprite.at(static_cast<std::size_t>(set)));
    auto* brick = o->GetComponent<qb::BrickGage>();
    brick->SetHP(hp, hp);
    return brick;
  }

  static constexpr int kW = 540, kH = 960;
  decltype(engine::SdlRenderer::CreateOffscreen(engine::RendererOptions{}, 1, 1)) renderer;
};

TEST_F(LookTest, EveryPictureOfTheSceneAndItsTemplatesIsAShippedOneAndNoSpriteIsAPlainBox) {
  auto& user = qb::UserManager::Instance();
  for (auto id : {qb::ItemID::ItemA, qb::ItemID::ItemB, qb::ItemID::ItemC, qb::ItemID::ItemD})
    user.AddItem(id, 2, false);
  StartRun(qb::ModeType::Item, qb::CharacterID::Character_001, 3);
  InstantiateEveryTemplate();
  const std::vector<Use> uses = PicturesInUse();
  std::set<std::string> seen;
  for (const Use& u : uses) {
    // World sprites, lines and particles all carry art now; only UI pictures may still be plain colour.
    EXPECT_FALSE(u.path.empty()) << u.where << " draws a plain box";
    if (u.path.empty()) continue;
    EXPECT_EQ(u.path.rfind("Textures/", 0), 0u) << u.where << ": " << u.path;
    EXPECT_TRUE(Shipped(u.path)) << u.where << ": " << u.path << " is not under data/";
    seen.insert(u.path);
  }
  // The play art the scene is meant to wear, each somewhere.
  const char* expected[] = {"Textures/Backgrounds/Play",
                            "Textures/Backgrounds/Play_Warning",
                            "Textures/Backgrounds/Play_Boss",
                            "Textures/Backgrounds/GameOver",
                            "Textures/Play/Field_0",
                            "Textures/Play/Field_2",
                            "Textures/Play/Wall_Side",
                            "Textures/Play/Wall_Side_Lit",
                            "Textures/Play/Wall_Top",
                            "Textures/Play/Wall_Top_Lit",
                            "Textures/Play/BottomLine",
                            "Textures/Play/BottomLine_Warning",
                            "Textures/Play/DangerZone",
                            "Textures/Play/LaunchPad",
                            "Textures/Play/AimLine",
                            "Textures/Play/AimLine_Guide",
                            "Textures/Play/ItemB_Bar",
                            "Textures/Play/ItemC_Sweeper",
                            "Textures/Play/ItemD_Needle",
                            "Textures/Play/ItemSlot",
                            "Textures/Play/ItemSlot_Cool",
                            "Textures/Play/ItemSlot_Lock",
                            "Textures/Play/ItemSlot_NextTurn",
                            "Textures/Icons/Icon_Item_001",
                            "Textures/Effects/HitFlash_0",
                            "Textures/Effects/HitFlash_9",
                            "Textures/Effects/PlusBall_05",
                            "Textures/Effects/PlusBall_99",
                            "Textures/Effects/LineClearBurst",
                            "Textures/Effects/Particle_Star",
                            "Textures/Effects/Particle_Shard",
                            "Textures/Effects/Particle_Spark",
                            "Textures/Hints/Start",
                            "Textures/Hints/Finger",
                            "Textures/Hints/TouchBar",
                            "Textures/Hints/TouchMark",
                            "Textures/Hints/Pulse",
                            "Textures/Bricks/BallCarrier",
                            "Textures/Balls/Character_001",
                            "Textures/Balls/Character_010"};
  for (const char* path : expected) EXPECT_TRUE(seen.count(path)) << path << " is used nowhere";
}

TEST_F(LookTest, EachBrickKindWearsItsOwnArtAndHitPointBricksANumberThatReads) {
  struct Case {
    BrickType type;
    const char* body;     // template look (colour set 0)
    const char* gauge;    // first child's picture of a hit-point brick
    const char* carrier;  // carrier ring of a moving ball brick
  };
  const Case cases[] = {
      {BrickType::Brick01G, "Textures/Bricks/Brick01_0", "Textures/Bricks/Gauge01_0", nullptr},
      {BrickType::Brick02G, "Textures/Bricks/Brick02_0", "Textures/Bricks/Gauge02_0", nullptr},
      {BrickType::Brick03G, "Textures/Bricks/Brick03_0", "Textures/Bricks/Gauge03_0", nullptr},
      {BrickType::Brick01B, "Textures/Bricks/BallBrick01", nullptr, nullptr},
      {BrickType::Brick02B, "Textures/Bricks/BallBrick02", nullptr, nullptr},
      {BrickType::Brick03B, "Textures/Bricks/BallBrick03", nullptr, nullptr},
      {BrickType::Brick01BM, "Textures/Bricks/BallMoveBrick01", nullptr, "Textures/Bricks/BallCarrier"},
      {BrickType::Brick02BM, "Textures/Bricks/BallMoveBrick02", nullptr, "Textures/Bricks/BallCarrier"},
      {BrickType::Brick03BM, "Textures/Bricks/BallMoveBrick03", nullptr, "Textures/Bricks/BallCarrier"},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(qb::ToName(c.type));
    GameObject* o = eng().prefabs().Instantiate(qb::BrickFactory::TemplatePath(c.type));
    ASSERT_NE(o, nullptr);
    auto* body = o->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(body->sprite(), c.body);
    // The picture is the collider: art and solid shape have one size.
    EXPECT_EQ(body->size, L::BrickSize(qb::bricktype::Width(c.type)));
    auto* colours = o->GetComponent<qb::BrickColor>();
    ASSERT_EQ(colours->BrickSprite.size(), 5u);
    if (c.gauge) {
      auto* gauge = dynamic_cast<qb::FilledSprite*>(o->children().front()->GetComponent<engine::SpriteRenderer>());
      ASSERT_NE(gauge, nullptr);
      EXPECT_EQ(gauge->sprite(), c.gauge);
      EXPECT_EQ(gauge->size, body->size);
      // Five colour sets, each a body with its own gauge face.
      ASSERT_EQ(colours->GageSprite.size(), 5u);
      std::set<std::string> bodies, faces;
      for (std::size_t i = 0; i < 5; ++i) {
        bodies.insert(colours->BrickSprite[i].sprite);
        faces.insert(colours->GageSprite[i].sprite);
      }
      EXPECT_EQ(bodies.size(), 5u);
      EXPECT_EQ(faces.size(), 5u);
      auto* brick = o->GetComponent<qb::BrickGage>();
      ASSERT_NE(brick->hpText, nullptr);
      EXPECT_EQ(brick->hpText->color, engine::Color::White());
      EXPECT_GT(brick->hpText->outlineColor.a, 0.5f);
      EXPECT_LT(Luma({static_cast<std::uint8_t>(brick->hpText->outlineColor.r * 255),
                      static_cast<std::uint8_t>(brick->hpText->outlineColor.g * 255),
                      static_cast<std::uint8_t>(brick->hpText->outlineColor.b * 255), 255}),
                40);
      EXPECT_GT(brick->hpText->sortingOrder, body->sortingOrder);
    } else {
      EXPECT_TRUE(colours->GageSprite.empty());
      auto* anchor = o->GetComponent<qb::BrickBall>()->Ball;
      ASSERT_NE(anchor, nullptr);
      auto* ring = anchor->GetComponent<engine::SpriteRenderer>();
      if (c.carrier) {
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->sprite(), c.carrier);
      } else {
        EXPECT_EQ(ring, nullptr);  // a still ball brick's ring is part of its body
      }
    }
    GameObject::Destroy(o);
  }
}

TEST_F(LookTest, BallsWearTheirCataloguePicturesAtTheSizeOfTheirCollider) {
  StartRun();
  for (int k = 1; k <= 10; ++k) {
    const auto id = static_cast<qb::CharacterID>(k);
    SCOPED_TRACE(qb::ToName(id));
    GameObject* o = eng().prefabs().Instantiate(qb::CharacterFactory::TemplatePath(id));
    ASSERT_EQ(o->children().size(), 1u);
    auto* look = o->children().front()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->sprite(), "Textures/Balls/" + std::string(qb::ToName(id)));
    // The art's disc (60 of its 64 units) is the collider's circle.
    EXPECT_NEAR(look->size.x * 60.0f / 64.0f, 2 * L::BALL_RADIUS, 1e-5f);
    GameObject::Destroy(o);
  }
}

TEST_F(LookTest, BricksWallsBallsAndTheBottomGlowAreDrawnWhereTheyAre) {
  StartRun(qb::ModeType::Normal, qb::CharacterID::Character_004);
  auto* brick = HpBrick(2, 0, 3);
  Frames(1);
  const auto image = Render("drawn_where_they_are");
  auto describe = [](engine::Rgba8 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
  };
  const engine::Vec3 at = brick->transform().position();
  // The brick's face (set 0 is orange) and the dark gap beside it.
  const engine::Rgba8 face = PixelAt(image, {at.x + 0.3f, at.y - 0.2f, 0});
  EXPECT_TRUE(Luma(face) > 90 && face.r > face.g + 40 && face.g > face.b) << describe(face);
  const engine::Rgba8 gap = PixelAt(image, {at.x + 0.45f, at.y - 0.2f, 0});
  EXPECT_LT(Luma(gap), 50) << describe(gap);
  // The left wall's glowing tube (a blue-white core), and the cyan bottom line.
  const engine::Rgba8 wall = PixelAt(image, {-L::FIELD_HALF_WIDTH - 0.15f, 0, 0});
  EXPECT_TRUE(Luma(wall) > 120 && wall.b > wall.r + 20) << describe(wall);
  const engine::Rgba8 line = PixelAt(image, {1.5f, L::BOTTOM_LINE_Y, 0});
  EXPECT_TRUE(Luma(line) > 150 && line.b > line.r) << describe(line);
  // The resting ball wears its own picture (Character_004, a violet gem).
  const engine::Vec3 ball = pc()->launchPoint();
  const engine::Rgba8 gem = PixelAt(image, ball);
  EXPECT_TRUE(gem.r > gem.g + 40 && gem.b > gem.g + 40) << describe(gem);
}

TEST_F(LookTest, NumbersReadOnEveryColourSetAndTheGaugeEmptiesFromTheRight) {
  StartRun();
  std::vector<qb::BrickGage*> bricks;
  for (int set = 0; set < 5; ++set) bricks.push_back(HpBrick(set + 1, set, 88));
  Frames(1);
  const auto image = Render("numbers");
  for (int set = 0; set < 5; ++set) {
    SCOPED_TRACE(set);
    // Around the number: white glyph cores and their dark outline, on whatever face colour.
    const engine::Vec3 at = bricks[static_cast<std::size_t>(set)]->hpText->transform().position();
    int white = 0, dark = 0, lit = 0;
    for (float dx = -0.25f; dx <= 0.25f; dx += 0.01f)
      for (float dy = -0.18f; dy <= 0.18f; dy += 0.01f) {
        const engine::Rgba8 p = PixelAt(image, {at.x + dx, at.y + dy, 0});
        white += p.r > 225 && p.g > 225 && p.b > 225 ? 1 : 0;
        dark += Luma(p) < 60 ? 1 : 0;
        lit += Luma(p) > 90 ? 1 : 0;
      }
    EXPECT_GT(white, 60);
    EXPECT_GT(dark, 60);
    EXPECT_GT(lit, white + 100);  // the glossy face around them
  }
  // A brick at half strength shows its face on the left half only, the dark socket on the right.
  qb::BrickGage* half = bricks[0];
  const engine::Vec3 c = half->transform().position();
  const float quarter = L::BrickSize(1).x * L::BOARD_SCALE * 0.25f;
  const auto full = Render("gauge_full");
  const int rightBefore = Luma(PixelAt(full, {c.x + quarter, c.y - 0.2f, 0}));
  half->UpdateHP(44);
  Frames(1);
  const auto drained = Render("gauge_half");
  EXPECT_NEAR(half->GageFill(), 0.5f, 1e-6f);
  EXPECT_GT(Luma(PixelAt(drained, {c.x - quarter, c.y - 0.2f, 0})), 90);
  EXPECT_LT(Luma(PixelAt(drained, {c.x + quarter, c.y - 0.2f, 0})), 60);
  EXPECT_GT(rightBefore, 90);
}

TEST_F(LookTest, ANarrowedGaugePictureIsCutNotSqueezed) {
  StartRun();
  // A badge whose ring sits at 23% of its width: cut to half, the ring stays where it was.
  const engine::Vec2 size{4.0f, 2.4f};
  auto* o = GameObject::Create("Probe");
  o->transform().SetPosition({-2.0f, 0, 0});
  auto* picture = o->AddComponent<qb::FilledSprite>("Textures/Effects/PlusBall_05", size);
  picture->pivot = {0, 0.5f};
  picture->sortingOrder = 100;
  const engine::Vec3 ring{-2.0f + 0.23f * size.x, 0.02f * size.y, 0};
  picture->size.x = size.x * 0.5f;
  Frames(1);
  const auto cut = Render("gauge_cut");
  EXPECT_GT(Luma(PixelAt(cut, ring)), 200);                           // the ring's white hub, in place
  EXPECT_LT(Luma(PixelAt(cut, {-2.0f + 0.75f * size.x, 0, 0})), 60);  // nothing right of the cut
  picture->size.x = size.x;
  Frames(1);
  EXPECT_GT(Luma(PixelAt(Render("gauge_whole"), ring)), 200);
}

/// Switches the high-contrast look for one test and back off after it.
struct HighContrastOn {
  HighContrastOn() { qb::HighContrast::Set(true); }
  ~HighContrastOn() { qb::HighContrast::Set(false); }
};

bool Near(engine::Rgba8 p, unsigned hex) {
  const int r = static_cast<int>((hex >> 16) & 0xff), g = static_cast<int>((hex >> 8) & 0xff),
            b = static_cast<int>(hex & 0xff);
  return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

TEST_F(LookTest, HighContrastShadesBricksByStrengthWithThickOutlinesAndTheNormalLookReturnsWhenOff) {
  const auto shapeOf = [](qb::BrickGage& b) {
    return std::tuple(b.gameObject().GetComponent<engine::SpriteRenderer>()->sprite(), b.gageImage->sprite(),
                      b.hpText->color, b.hpText->outlineWidth, b.hpText->outlineColor);
  };
  StartRun();
  qb::BrickGage* normal = HpBrick(1, 0, 88);
  const auto normalLook = shapeOf(*normal);
  normal->SetLadderTop(100);  // the board shares its top; the normal look ignores it
  EXPECT_EQ(shapeOf(*normal), normalLook);
  EXPECT_EQ(normal->ShadeStep(), -1);
  {
    HighContrastOn on;
    // The run's first row: every hit-point brick at the newest row's strength, the lightest step.
    const auto* board = engine::GameObject::FindObjectOfType<qb::BrickController>();
    ASSERT_NE(board, nullptr);
    int shaded = 0;
    for (const auto& row : board->Bricks())
      for (qb::BrickBase* b : row)
        if (auto* g = dynamic_cast<qb::BrickGage*>(b)) {
          g->SetHP(g->CurrentHP());  // as a new row's brick is given its points
          EXPECT_EQ(g->ShadeStep(), 4);
          ++shaded;
        }
    EXPECT_GT(shaded, 0);

    qb::BrickGage* brick = HpBrick(2, 0, 88);
    brick->SetLadderTop(100);
    EXPECT_EQ(brick->ShadeStep(), 4);
    EXPECT_FLOAT_EQ(brick->hpText->outlineWidth, qb::shades::kNumberOutline);
    brick->UpdateHP(30);  // a hit: weaker, darker, and half of it emptied
    EXPECT_EQ(brick->ShadeStep(), 1);
    Frames(1);
    const auto image = Render("contrast");
    const engine::Vec3 c = brick->transform().position();
    const float part = L::BrickSize(1).x * L::BOARD_SCALE * 0.4f;
    EXPECT_TRUE(Near(PixelAt(image, {c.x - part, c.y - 0.2f, 0}), qb::shades::kLadder[1]));
    EXPECT_TRUE(Near(PixelAt(image, {c.x + part, c.y - 0.2f, 0}), qb::shades::kSocket));
    // Black digits in a thick white outline: far more white around the number than the normal look's
    // white digits in their hairline.
    const auto whiteAround = [&](const engine::PixelImage& frame, const qb::BrickGage& b) {
      const engine::Vec3 at = b.hpText->transform().position();
      int white = 0;
      for (float dx = -0.25f; dx <= 0.25f; dx += 0.01f)
        for (float dy = -0.18f; dy <= 0.18f; dy += 0.01f) {
          const engine::Rgba8 p = PixelAt(frame, {at.x + dx, at.y + dy, 0});
          white += p.r > 225 && p.g > 225 && p.b > 225 ? 1 : 0;
        }
      return white;
    };
    qb::BrickGage* teal = HpBrick(3, 0, 30);
    teal->SetLadderTop(100);
    ASSERT_EQ(teal->ShadeStep(), 1);
    EXPECT_EQ(teal->hpText->color, engine::Color::Hex(qb::shades::kNumber));
    const int thick = whiteAround(Render("contrast_outline"), *teal);
    qb::HighContrast::Set(false);
    teal->gameObject().GetComponent<qb::BrickColor>()->OnEnable();  // as the pool dresses it again
    teal->SetLadderTop(100);
    EXPECT_EQ(shapeOf(*teal), normalLook);
    EXPECT_GT(thick, whiteAround(Render("normal_outline"), *teal) * 3 / 2);
  }
  EXPECT_EQ(engine::Label::MinimumFontSize(), 0);
}

}  // namespace
