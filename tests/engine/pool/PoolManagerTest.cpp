/*
 * Tests the reuse of game objects through pools keyed by prefab path. Two registered builders and
 * a counting component record how often copies are built, woken, enabled and disabled, which tells
 * a reused copy from a new one. Spawning takes a waiting copy or builds one, and despawning
 * switches it off and parks it under the pool's holder. Further tests cover delayed despawns,
 * destroyed objects, scene changes and misuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/pool/PoolManager.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// `built` goes up in the prefab builder, the rest in the `Lifecycle` callbacks. Both prefabs share
// these totals.
struct Counts {
  int built = 0, awake = 0, enabled = 0, disabled = 0;
};
Counts g_counts;

// Counts its callbacks and notes where the object stood when it was last enabled, which shows
// whether the pool placed it before switching it on.
class Lifecycle : public Component {
 public:
  void Awake() override { ++g_counts.awake; }
  void OnEnable() override {
    ++g_counts.enabled;
    enabledAt = transform().position();
  }
  void OnDisable() override { ++g_counts.disabled; }
  Vec3 enabledAt;
};

constexpr const char* kBall = "Prefabs/Test/Ball";
constexpr const char* kSpark = "Prefabs/Test/Spark";

class Pooling : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counters are global and would otherwise carry over from the previous test.
    g_counts = {};
    for (const char* path : {kBall, kSpark})
      eng().prefabs().Register(path, [](GameObject* parent) {
        ++g_counts.built;
        auto* o = GameObject::Create("Ball", parent);
        o->AddComponent<Lifecycle>();
        // The child lets a test check that activation reaches below the root.
        GameObject::Create("Look", o);
        return o;
      });
  }
};

TEST_F(Pooling, DespawnedCopyIsReusedAndEnabledAgain) {
  auto* parent = GameObject::Create("Board");
  GameObject* a = Pools().Spawn(kBall, parent, Vec3{3, 4, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->GetComponent<Lifecycle>()->enabledAt, (Vec3{3, 4, 0}));  // placed before OnEnable
  EXPECT_TRUE(Pools().IsSpawned(a));
  EXPECT_EQ(Pools().TemplatePathOf(a), kBall);

  Pools().Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  // A waiting copy leaves its former parent for the holder, so it does not depend on the life of
  // that parent.
  EXPECT_EQ(a->parent(), Pools().Holder(kBall));
  EXPECT_EQ(g_counts.disabled, 1);
  EXPECT_FALSE(Pools().IsSpawned(a));
  EXPECT_TRUE(Pools().IsPooled(a));
  EXPECT_EQ(Pools().CountSpawned(kBall), 0);
  EXPECT_EQ(Pools().CountDespawned(kBall), 1);

  GameObject* again = Pools().Spawn(kBall, nullptr, Vec3{-1, 2, 0});
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeInHierarchy());
  // Without a parent, the spawned copy stays under the holder.
  EXPECT_EQ(again->parent(), Pools().Holder(kBall));
  EXPECT_EQ(again->GetComponent<Lifecycle>()->enabledAt, (Vec3{-1, 2, 0}));
  // The second spawn builds nothing and does not repeat `Awake`; only `OnEnable` runs again.
  EXPECT_EQ(g_counts.built, 1);
  EXPECT_EQ(g_counts.awake, 1);
  EXPECT_EQ(g_counts.enabled, 2);
}

// Waiting copies are taken last in, first out: `c` went back after `a`, so it comes first. With
// `b` still in use the pool is then empty, and `d` has to be built as the fourth copy.
TEST_F(Pooling, MostRecentlyDespawnedComesBackFirst) {
  GameObject* a = Pools().Spawn(kBall);
  GameObject* b = Pools().Spawn(kBall);
  GameObject* c = Pools().Spawn(kBall);
  Pools().Despawn(a);
  Pools().Despawn(c);
  EXPECT_EQ(Pools().Spawn(kBall), c);
  EXPECT_EQ(Pools().Spawn(kBall), a);
  GameObject* d = Pools().Spawn(kBall);
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
  EXPECT_EQ(g_counts.built, 4);
}

TEST_F(Pooling, PreloadFillsUpToACountAndCopiesSleepUntilSpawned) {
  // The argument is the total wanted and the result is the number newly built. Asking for 2 when 3
  // exist builds none.
  EXPECT_EQ(Pools().Preload(kBall, 3), 3);
  EXPECT_EQ(Pools().Preload(kBall, 2), 0);  // already holds enough
  EXPECT_EQ(Pools().CountDespawned(kBall), 3);
  EXPECT_EQ(g_counts.built, 3);
  // Preloaded copies are built inactive, so neither `Awake` nor `OnEnable` runs before their first
  // spawn.
  EXPECT_EQ(g_counts.awake, 0);
  EXPECT_EQ(g_counts.enabled, 0);

  GameObject* a = Pools().Spawn(kBall);
  EXPECT_EQ(g_counts.built, 3);
  EXPECT_EQ(g_counts.awake, 1);
  EXPECT_EQ(g_counts.enabled, 1);
  EXPECT_TRUE(a->FindChild("Look")->activeInHierarchy());
  EXPECT_EQ(Pools().CountTotal(kBall), 3);
  // One copy is in use and two are waiting, so a single new one reaches the total of 4.
  EXPECT_EQ(Pools().Preload(kBall, 4), 1);  // spawned copies count too
}

TEST_F(Pooling, DelayedDespawnWaitsOnItsClockAndIsCancelledByAnEarlierOne) {
  GameObject* a = Pools().Spawn(kBall);
  GameObject* b = Pools().Spawn(kBall);
  Pools().Despawn(a, 0.1f);
  Pools().Despawn(b, 0.1f, /*unscaled=*/true);
  // With time stopped, the scaled delay of `a` stands still while the unscaled delay of `b` runs
  // out.
  Time::SetTimeScale(0);
  Frames(20);
  EXPECT_TRUE(Pools().IsSpawned(a));
  EXPECT_FALSE(Pools().IsSpawned(b));
  Time::SetTimeScale(1);
  // Three frames are still short of 0.1 seconds and six reach it. The frames spent at time scale 0
  // must not have counted.
  Frames(3);
  EXPECT_TRUE(Pools().IsSpawned(a));
  Frames(3);
  EXPECT_FALSE(Pools().IsSpawned(a));
  EXPECT_FALSE(a->activeSelf());

  // Despawned at once and spawned again: the old delayed despawn must not catch the new life.
  GameObject* c = Pools().Spawn(kBall);
  Pools().Despawn(c, 0.1f);
  Pools().Despawn(c);
  EXPECT_FALSE(Pools().IsDespawnPending(c));
  EXPECT_EQ(Pools().Spawn(kBall), c);
  // Long enough for the cancelled 0.1 second delay to have fired if it were still attached to the
  // object.
  Frames(10);
  EXPECT_TRUE(Pools().IsSpawned(c));
}

TEST_F(Pooling, CountsPerPoolAndOverall) {
  Pools().Spawn(kBall);
  GameObject* b2 = Pools().Spawn(kBall);
  Pools().Spawn(kSpark);
  Pools().Despawn(b2);
  EXPECT_EQ(Pools().CountSpawned(kBall), 1);
  EXPECT_EQ(Pools().CountDespawned(kBall), 1);
  EXPECT_EQ(Pools().CountSpawned(kSpark), 1);
  // Without a path the count covers all pools, here one ball and one spark.
  EXPECT_EQ(Pools().CountSpawned(), 2);
  EXPECT_EQ(Pools().CountSpawned("Prefabs/Nothing"), 0);
  Pools().DespawnAll(kBall);
  EXPECT_EQ(Pools().CountSpawned(), 1);
  Pools().DespawnAll();
  EXPECT_EQ(Pools().CountSpawned(), 0);
  // Despawning keeps the copies: two balls and one spark are all waiting.
  EXPECT_EQ(Pools().CountDespawned(kBall) + Pools().CountDespawned(kSpark), 3);
}

TEST_F(Pooling, DestroyedCopiesLeaveTheBooks) {
  GameObject* a = Pools().Spawn(kBall);
  GameObject* b = Pools().Spawn(kBall);
  // The id is taken beforehand because the pointer must not be used after the object is destroyed.
  const ObjectId aId = a->id();
  Pools().Despawn(b, 0.5f);
  GameObject::Destroy(a);
  GameObject::Destroy(b);
  EXPECT_EQ(Engine::Get().Resolve(aId), nullptr);
  EXPECT_EQ(Pools().CountSpawned(kBall), 0);

  GameObject* c = Pools().Spawn(kBall);
  Pools().Despawn(c);
  // The pool must forget this copy too, or the next spawn would hand out a destroyed object.
  GameObject::Destroy(c);  // destroyed while waiting in the pool
  EXPECT_EQ(Pools().CountDespawned(kBall), 0);
  GameObject* d = Pools().Spawn(kBall);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->activeSelf());
  // `a`, `b`, `c` and `d` were each built anew, as a destroyed copy cannot be reused.
  EXPECT_EQ(g_counts.built, 4);
  Frames(40);  // b's delayed despawn has nothing left to do
  EXPECT_EQ(Pools().CountSpawned(kBall), 1);
}

TEST_F(Pooling, ScenePoolsDieWithTheirScenePersistentOnesStay) {
  eng().scenes().Register("One", [](Scene&) {});
  eng().scenes().Register("Two", [](Scene&) {});
  eng().scenes().LoadScene("One");
  PoolOptions keep;
  keep.persistent = true;
  // The pool is created before its first spawn so that it has the persistent option from the
  // start. The ball pool gets the defaults and belongs to the scene.
  Pools().CreatePool(kSpark, keep);
  GameObject* ball = Pools().Spawn(kBall);
  GameObject* spark = Pools().Spawn(kSpark);
  // This second spark stays in use, so the scene change is tested with one copy out and one
  // waiting.
  Pools().Spawn(kSpark);
  Pools().Despawn(spark);
  const ObjectId ballId = ball->id();
  eng().scenes().LoadScene("Two");

  EXPECT_EQ(Engine::Get().Resolve(ballId), nullptr);
  EXPECT_EQ(Pools().CountTotal(kBall), 0);
  EXPECT_EQ(Pools().Holder(kBall), nullptr);
  EXPECT_EQ(Pools().CountSpawned(kSpark), 1);
  EXPECT_EQ(Pools().CountDespawned(kSpark), 1);
  // The same object comes back, so the waiting copy survived the load and was not rebuilt.
  EXPECT_EQ(Pools().Spawn(kSpark), spark);

  GameObject* fresh = Pools().Spawn(kBall);  // a new holder in the new scene
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Pools().Holder(kBall)->scene(), eng().scenes().activeScene());
}

TEST_F(Pooling, ForeignObjectsAndUnknownTemplatesAreRefusedWithAMessage) {
  LogCapture log(Logging::Level::warn);
  auto* loose = GameObject::Create("Loose");
  // An object that came from no pool is left alone by both the immediate and the delayed call: it
  // stays active and alive.
  Pools().Despawn(loose);
  Pools().Despawn(loose, 0.2f);
  EXPECT_TRUE(loose->activeSelf());
  EXPECT_EQ(Engine::Get().Resolve(loose->id()), loose);
  EXPECT_TRUE(log.Contains("no pool handed out"));

  GameObject* a = Pools().Spawn(kBall);
  Pools().Despawn(a);
  Pools().Despawn(a);  // twice
  // A second entry for the same copy would let two later spawns return one object.
  EXPECT_EQ(Pools().CountDespawned(kBall), 1);
  EXPECT_TRUE(log.Contains("already back in its pool"));

  EXPECT_EQ(Pools().Spawn("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/Missing"));
}

}  // namespace
