// World poses are cached per transform; these tests compare them after every kind of change with the
// pose composed from scratch, and check that the frame loops still call exactly the hooks a type has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

struct Composed {
  Vec3 position;
  float rotation;
  Vec3 scale;
  float magnitude;  // sum of the sizes met along the chain: float rounding grows with it
};

// The chain composed from the local values alone, the slow way.
Composed Compose(const GameObject& o) {
  const engine::Transform& t = o.transform();
  if (!o.parent()) {
    const Vec3 l = t.localPosition();
    return {l, t.localRotation(), t.localScale(), 1 + std::abs(l.x) + std::abs(l.y) + std::abs(l.z)};
  }
  const Composed p = Compose(*o.parent());
  const Vec3 l = t.localPosition();
  const Vec2 r = Vec2{l.x * p.scale.x, l.y * p.scale.y}.Rotated(p.rotation);
  const Vec3 ls = t.localScale();
  return {{p.position.x + r.x, p.position.y + r.y, p.position.z + l.z * p.scale.z},
          p.rotation + t.localRotation(),
          {p.scale.x * ls.x, p.scale.y * ls.y, p.scale.z * ls.z},
          p.magnitude + std::abs(r.x) + std::abs(r.y) + std::abs(l.z * p.scale.z) + std::abs(p.rotation)};
}

// Only float rounding may differ, and it grows with the sizes along the chain.
void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what, int step) {
  EXPECT_NEAR(a.x, b.x, tol) << what << " at step " << step;
  EXPECT_NEAR(a.y, b.y, tol) << what << " at step " << step;
  EXPECT_NEAR(a.z, b.z, tol) << what << " at step " << step;
}

class CachedPoseTest : public testing_support::EngineTest {};

TEST_F(CachedPoseTest, RandomEditsOfATreeAlwaysReadLikeAFreshComposition) {
  auto& rng = engine::Random();
  std::vector<GameObject*> nodes{GameObject::Create("root")};
  for (int i = 1; i < 24; ++i)
    nodes.push_back(GameObject::Create("n" + std::to_string(i), nodes[static_cast<std::size_t>(rng.Range(0, i))]));
  auto pick = [&] { return nodes[static_cast<std::size_t>(rng.Range(0, static_cast<int>(nodes.size())))]; };
  for (int step = 0; step < 3000; ++step) {
    GameObject* o = pick();
    engine::Transform& t = o->transform();
    switch (rng.Range(0, 7)) {
      case 0: t.SetLocalPosition({rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f), rng.Range(-1.0f, 1.0f)}); break;
      case 1: t.SetLocalRotation(rng.Range(-400.0f, 400.0f)); break;
      case 2: t.SetLocalScale({rng.Range(0.5f, 2.0f), rng.Range(0.5f, 2.0f), 1}); break;
      case 3: t.SetPosition({rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f), 0}); break;
      case 4: t.SetPositionXY({rng.Range(-3.0f, 3.0f), rng.Range(-3.0f, 3.0f)}); break;
      case 5: o->SetParent(pick(), rng.Range(0, 2) == 0); break;  // cycles are refused
      default: break;  // only read
    }
    // Read a few nodes, so that some caches are fresh and some stale when the next edit comes.
    for (int k = 0; k < 3; ++k) {
      GameObject* r = pick();
      const Composed want = Compose(*r);
      const float tol = 1e-5f * want.magnitude;
      ExpectNear(r->transform().position(), want.position, tol, "position", step);
      EXPECT_NEAR(r->transform().rotation(), want.rotation, tol) << "rotation at step " << step;
      ExpectNear(r->transform().lossyScale(), want.scale, tol, "scale", step);
    }
    if (HasFailure()) return;
  }
}

TEST_F(CachedPoseTest, AChangeCountTellsAWatcherThatSomethingAboveMoved) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c", b);
  (void)c->transform().position();
  ASSERT_TRUE(c->transform().isFresh());
  const auto seen = c->transform().changeCount();
  a->transform().SetLocalRotation(30);
  EXPECT_FALSE(c->transform().isFresh());
  (void)c->transform().position();
  EXPECT_NE(c->transform().changeCount(), seen);
  const auto again = c->transform().changeCount();
  (void)c->transform().position();
  EXPECT_EQ(c->transform().changeCount(), again);  // reading alone changes nothing
}

// --- frame hooks ------------------------------------------------------------------------------------------------

std::vector<std::string> g_frameHookOrder;

struct LateOnly : engine::Component {
  void LateUpdate() override { g_frameHookOrder.push_back("late"); }
};
struct UpdateOnly : engine::Component {
  void Update() override { g_frameHookOrder.push_back("update"); }
};
// Adds a component of another kind from inside a hook, and destroys one.
struct Spawner : engine::Component {
  GameObject* victim = nullptr;
  void Update() override {
    if (!done) {
      gameObject().AddComponent<UpdateOnly>();
      if (victim) GameObject::Destroy(victim);
      done = true;
    }
  }
  bool done = false;
};

TEST_F(CachedPoseTest, FrameLoopsCallTheHooksATypeHasAndOnlyThose) {
  g_frameHookOrder.clear();
  GameObject* o = GameObject::Create("o");
  o->AddComponent<LateOnly>();
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<UpdateOnly>();
  auto* s = o->AddComponent<Spawner>();
  s->victim = victim;
  Frames(1);
  // Frame 1: the victim's update ran before the spawner destroyed it (end of frame); the new component
  // starts next frame.
  EXPECT_EQ(g_frameHookOrder, (std::vector<std::string>{"update", "late"}));
  g_frameHookOrder.clear();
  Frames(2);
  EXPECT_EQ(g_frameHookOrder, (std::vector<std::string>{"update", "late", "update", "late"}));
  g_frameHookOrder.clear();
  o->SetActive(false);
  Frames(1);
  EXPECT_TRUE(g_frameHookOrder.empty());
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(g_frameHookOrder, (std::vector<std::string>{"update", "late"}));
}

}  // namespace
