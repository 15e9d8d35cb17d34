#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "engine/time/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TrailRenderer.h"
#include "engine/ui/WorldMotion.h"

using namespace engine;
using ui_test::DrawCall;

namespace {

// Camera at the origin with half-height 8: 120 pixels per world unit, world (0,0) at screen (540,960); a
// jump beyond 2 world units in one frame is a teleport.
class WorldMotionDraw : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetOrthographicSize(8);
  }
  static SpriteRenderer* Sprite(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform().SetPosition({at.x, at.y, 0});
    return go->AddComponent<SpriteRenderer>("Textures/Balls/Ball", Vec2{0.5f, 0.5f});
  }
  /// One frame as the window runs it: the poses recorded, then `change` inside the frame.
  void Frame(const std::function<void()>& change = {}) {
    WorldMotion::Capture();
    if (change) change();
    Idle();
  }
  /// Where each sprite is drawn at `alpha`, in world units (centre of its rectangle).
  std::vector<Vec2> DrawnAt(float alpha) {
    Time::SetRenderAlpha(alpha);
    scene.RenderFrame(renderer);
    std::vector<Vec2> out;
    for (const DrawCall& d : renderer.Of(DrawCall::Image))
      out.push_back({(d.rect.x + d.rect.w * 0.5f - 540) / 120, (960 - d.rect.y - d.rect.h * 0.5f) / 120});
    return out;
  }
  SceneRenderer scene;
};

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST_F(WorldMotionDraw, BetweenTwoFramesAnItemIsDrawnThatFarAlongItsWay) {
  auto* ball = Sprite("Ball", {0, 0});
  auto* row = GameObject::Create("Row");
  auto* brick = Sprite("Brick", {1, 1}, row);
  Idle();
  Frame([&] {
    ball->transform().SetPosition({1, -1, 0});
    row->transform().SetPosition({0, -1.5f, 0});  // a sliding board row carries its bricks
    ball->transform().SetRotation(10);
    brick->transform().SetRotation(0);
  });
  struct Case {
    float alpha;
    Vec2 ball, brick;
  };
  for (const Case& c : {Case{0, {0, 0}, {1, 1}}, Case{0.25f, {0.25f, -0.25f}, {1, 0.625f}},
                        Case{0.5f, {0.5f, -0.5f}, {1, 0.25f}}, Case{1, {1, -1}, {1, -0.5f}}}) {
    SCOPED_TRACE(c.alpha);
    const auto at = DrawnAt(c.alpha);
    ASSERT_EQ(at.size(), 2u);
    ExpectNear(at[0], c.ball);
    ExpectNear(at[1], c.brick);
  }
  // A turn from 350 to 10 degrees goes the short way, through 0.
  ball->transform().SetRotation(350);
  Frame([&] { ball->transform().SetRotation(10); });
  DrawnAt(0.5f);
  EXPECT_NEAR(renderer.Of(DrawCall::Image)[0].style.rotation, 0, 1e-4f);
}

TEST_F(WorldMotionDraw, WhatAppearedJumpedOrChangedParentIsDrawnWhereItIs) {
  auto* holder = GameObject::Create("Holder");
  holder->transform().SetPosition({1, 0, 0});
  struct Case {
    const char* what;
    std::function<SpriteRenderer*()> make;         // before the frame
    std::function<void(SpriteRenderer*&)> change;  // inside it
  };
  const Case cases[] = {
      {"teleported",
       [] {
         return Sprite("Ball", {0, 0});
       },
       [](SpriteRenderer*& s) {
         s->transform().SetPosition({0, 5, 0});
       }},
      {"new", [] { return nullptr; },
       [](SpriteRenderer*& s) {
         s = Sprite("Ball", {1, 1});
       }},
      {"switched on",
       [] {
         auto* s = Sprite("Ball", {0, 0});
         s->gameObject().SetActive(false);
         return s;
       },
       [](SpriteRenderer*& s) {
         s->transform().SetPosition({1, 1, 0});
         s->gameObject().SetActive(true);
       }},
      {"re-parented",
       [] {
         return Sprite("Ball", {0, 0});
       },
       [&](SpriteRenderer*& s) { s->gameObject().SetParent(holder, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* s = c.make();
    Idle();
    Frame([&] { c.change(s); });
    const Vec2 now = s->transform().position().xy();
    const auto at = DrawnAt(0.5f);
    ASSERT_EQ(at.size(), 1u);
    ExpectNear(at[0], now);
    GameObject::Destroy(&s->gameObject());
    Idle();
  }
  // Frames that ran without a record in between (a volley finished at once) leave nothing to draw from.
  auto* s = Sprite("Ball", {0, 0});
  WorldMotion::Capture();
  s->transform().SetPosition({0.5f, 0, 0});
  Idle(2);
  ExpectNear(DrawnAt(0.5f).at(0), {0.5f, 0});
}

TEST_F(WorldMotionDraw, WhatStandsStillOrIsDrawnAtAlphaOneIsDrawnExactlyAsItIs) {
  auto* ball = Sprite("Ball", {0, 0});
  auto* trail = ball->gameObject().AddComponent<TrailRenderer>();
  trail->time = 1;
  auto* wall = Sprite("Wall", {-3, 2});
  for (int i = 1; i <= 4; ++i) {
    ball->transform().SetPosition({0.3f * static_cast<float>(i), 0.1f * static_cast<float>(i), 0});
    Idle();
  }
  // Each draw must match, value for value, the same scene drawn by a renderer that never saw a record.
  const auto expectAsItIs = [&](float alpha) {
    SCOPED_TRACE(alpha);
    Time::SetRenderAlpha(alpha);
    scene.RenderFrame(renderer);
    const std::vector<DrawCall> drawn = renderer.calls;
    Time::SetRenderAlpha(1);
    SceneRenderer fresh;
    fresh.RenderFrame(renderer);
    ASSERT_EQ(drawn.size(), renderer.calls.size());
    ASSERT_GT(drawn.size(), 2u);  // the ball, its trail, the wall
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].rect, renderer.calls[i].rect);
      EXPECT_EQ(drawn[i].points, renderer.calls[i].points);
      EXPECT_EQ(drawn[i].color, renderer.calls[i].color);
      EXPECT_EQ(drawn[i].style.rotation, renderer.calls[i].style.rotation);
    }
  };
  Frame();  // recorded, nothing moves
  expectAsItIs(0.5f);
  expectAsItIs(0);
  Frame([&] {
    ball->transform().SetPosition({1.5f, 0.5f, 0});
    wall->transform().SetRotation(30);
  });
  expectAsItIs(1);
}

TEST_F(WorldMotionDraw, ATrailEndsAtTheBallAsDrawn) {
  auto* ball = Sprite("Ball", {0, 0});
  auto* trail = ball->gameObject().AddComponent<TrailRenderer>();
  trail->time = 1;
  for (int i = 1; i <= 3; ++i) {
    ball->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
    Idle();
  }
  Frame([&] { ball->transform().SetPosition({2, 0, 0}); });
  ASSERT_EQ(trail->GetPosition(trail->positionCount() - 1), Vec2(2, 0));  // the newest point: the ball now
  const Vec2 head = DrawnAt(0.5f).at(0);
  ExpectNear(head, {1.75f, 0});
  const auto quads = renderer.Of(DrawCall::Quad);
  ASSERT_FALSE(quads.empty());
  // The newest piece starts at the drawn ball; nothing reaches ahead of it to where the ball is now.
  const Vec2 start = (quads.front().points[0] + quads.front().points[3]) * 0.5f;
  EXPECT_NEAR(start.x, 540 + 1.75f * 120, 1e-3f);
  for (const DrawCall& q : quads)
    for (const Vec2 p : q.points) EXPECT_LE(p.x, 540 + 1.75f * 120 + 1e-3f);
}

}  // namespace
