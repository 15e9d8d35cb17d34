#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTest.h"
#include "core/TimeManager.h"
#include "core/TweenComponents.h"
#include "engine/ui/Picture.h"
#include "engine/ui/SpriteRenderer.h"

using qb::TweenBase;

namespace {

class TweenComponents : public core_test::CoreTest {
 protected:
  /// An object built the way templates are: configured before its Awake runs.
  template <class T, class Configure>
  T* Make(engine::Vec3 at, Configure configure) {
    engine::Engine::ConstructionScope scope;
    auto* go = engine::GameObject::Create("Animated");
    go->transform().SetLocalPosition(at);
    auto* t = go->AddComponent<T>();
    configure(*t);
    return t;
  }
  float X(const engine::Component* c) { return c->gameObject().transform().localPosition().x; }
};

TEST_F(TweenComponents, YoyoMoveGoesThereAndBackUntilDeactivatedThenRestsAtItsStart) {
  auto* move = Make<qb::TweenMove>({10, 5, 0}, [](qb::TweenMove& m) {
    m.To = {110, 5, 0};
    m.Duration = 1;
    m.Loop = TweenBase::TweenLoop::Yoyo;
  });
  Frame();  // starts one frame after becoming active
  float high = -1e9f, low = 1e9f;
  for (int i = 0; i < 250; ++i) {  // five seconds: there and back more than twice
    Frame();
    high = std::max(high, X(move));
    if (i > 60) low = std::min(low, X(move));
  }
  EXPECT_NEAR(high, 110, 0.5);
  EXPECT_NEAR(low, 10, 0.5);
  EXPECT_TRUE(move->IsPlaying());

  move->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(X(move), 10);
  EXPECT_FALSE(move->IsPlaying());

  // Once stopped, becoming active again does not start it ...
  move->gameObject().SetActive(true);
  Frames(20);
  EXPECT_FLOAT_EQ(X(move), 10);
  // ... only Restart does.
  move->Restart();
  Frames(10);
  EXPECT_GT(X(move), 12);
}

TEST_F(TweenComponents, OnePassRunsOnGameTimeAndStopsAtTheTarget) {
  auto* move = Make<qb::TweenMoveDistance>({0, 0, 0}, [](qb::TweenMoveDistance& m) {
    m.distanceX = 30;
    m.distanceY = -60;
    m.Duration = 0.5f;
    m.Local = false;
  });
  Frames(5);
  qb::TimeManager::Instance().Pause();  // a paused game freezes it
  const engine::Vec3 frozen = move->transform().position();
  Frames(30);
  EXPECT_EQ(move->transform().position(), frozen);
  qb::TimeManager::Instance().Resume();
  Frames(40);
  EXPECT_NEAR(move->transform().position().x, 30, 1e-4);
  EXPECT_NEAR(move->transform().position().y, -60, 1e-4);
  EXPECT_FALSE(move->IsPlaying());
}

TEST_F(TweenComponents, RotateKeepsTurnsBeyondOneRevolutionAndRestartLoops) {
  auto* rotate = Make<qb::TweenRotate>({0, 0, 0}, [](qb::TweenRotate& r) {
    r.To = {0, 0, 720};
    r.Duration = 1;
    r.Loop = TweenBase::TweenLoop::Restart;
  });
  Frames(26);  // half a pass, linear
  EXPECT_NEAR(rotate->transform().localRotation(), 360, 30);
  float highest = 0;
  for (int i = 0; i < 100; ++i) {
    Frame();
    highest = std::max(highest, rotate->transform().localRotation());
  }
  EXPECT_NEAR(highest, 720, 20);
  EXPECT_LT(rotate->transform().localRotation(), highest);  // it went round again from the start
  rotate->StopTween();
  EXPECT_FLOAT_EQ(rotate->transform().localRotation(), 0);
}

TEST_F(TweenComponents, FadeWaitsItsDelayAndUsesTheDefaultEasing) {
  auto* fade = Make<qb::TweenFade>({0, 0, 0}, [](qb::TweenFade& f) {
    f.gameObject().AddComponent<engine::SpriteRenderer>();
    f.EndValue = 0;
    f.Duration = 1;
    f.Delay = 0.5f;
  });
  auto* sprite = fade->gameObject().GetComponent<engine::SpriteRenderer>();
  Frames(20);  // within the delay
  EXPECT_FLOAT_EQ(sprite->alpha(), 1);
  Frames(35);  // a little past half-way through the fade
  EXPECT_LT(sprite->alpha(), 0.3f) << "the default easing (OutQuad) is well ahead of linear here";
  EXPECT_GT(sprite->alpha(), 0.1f);
  Frames(30);
  EXPECT_FLOAT_EQ(sprite->alpha(), 0);
  fade->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(sprite->alpha(), 1);

  // A UI picture fades the same way; an object with neither is left alone.
  auto* ui = Make<qb::TweenFade>({0, 0, 0}, [](qb::TweenFade& f) {
    f.gameObject().AddComponent<engine::Picture>()->SetAlpha(0.2f);
    f.EndValue = 1;
    f.Duration = 0.2f;
  });
  auto* bare = Make<qb::TweenFade>({0, 0, 0}, [](qb::TweenFade& f) { f.Duration = 0.2f; });
  Frames(20);
  EXPECT_FLOAT_EQ(ui->gameObject().GetComponent<engine::Picture>()->alpha(), 1);
  EXPECT_FALSE(bare->IsPlaying());
}

}  // namespace
