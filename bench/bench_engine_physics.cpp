// One fixed physics step (0.02 s) with N balls flying over a 7-column board of bricks in a closed arena,
// through our world and through a plain b2World with bullet balls that do not collide with each other.
// Both start from the same launch (bottom centre, random upward angles) and are warmed up first so that the balls
// are spread over the board when timing starts.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::Vec2;

constexpr float kLeft = -3.15f, kRight = 3.15f, kBottom = -4.5f, kTop = 5.0f;
constexpr float kWall = 0.2f;
constexpr float kBallRadius = 0.1f;
constexpr float kSpeed = 12.4f;
constexpr int kColumns = 7, kRows = 8;
constexpr float kCell = (kRight - kLeft) / kColumns;  // 0.9
constexpr float kBrick = kCell - 0.05f;               // small gaps between neighbours
constexpr int kWarmUpSteps = 250;

struct BoxPlace {
  Vec2 centre, size;
};

// Walls and a board with a fixed pattern of gaps, like a board a few turns into a run.
std::vector<BoxPlace> Scene() {
  std::vector<BoxPlace> boxes = {
      {{kLeft - kWall / 2, 0.25f}, {kWall, kTop - kBottom + 2 * kWall}},
      {{kRight + kWall / 2, 0.25f}, {kWall, kTop - kBottom + 2 * kWall}},
      {{0, kTop + kWall / 2}, {kRight - kLeft + 2 * kWall, kWall}},
      {{0, kBottom - kWall / 2}, {kRight - kLeft + 2 * kWall, kWall}},
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0, 1);
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      if (u(rng) < 0.3f) continue;
      boxes.push_back({{kLeft + kCell * (col + 0.5f), kTop - 0.6f - kCell * row}, {kBrick, kBrick}});
    }
  }
  return boxes;
}

std::vector<Vec2> Launches(int n) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> angle(-80.0f, 80.0f);
  std::vector<Vec2> v;
  for (int i = 0; i < n; ++i) v.push_back(Vec2{0, kSpeed}.Rotated(angle(rng)));
  return v;
}

const Vec2 kLaunchPoint{0.0f, kBottom + kBallRadius + 0.02f};

void BM_OurWorld(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::PhysicsWorld world;
  for (const BoxPlace& b : Scene()) {
    engine::ColliderDef d;
    d.shape = engine::ShapeDef::Box(b.size);
    d.pose.position = b.centre;
    world.CreateCollider(d);
  }
  for (const Vec2& v : Launches(n)) {
    engine::BodyDef bd;
    bd.position = kLaunchPoint;
    bd.velocity = v;
    bd.radius = kBallRadius;
    world.CreateBody(bd);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) world.Step();
  std::size_t events = 0;
  for (auto _ : state) {
    const auto& e = world.Step();
    events += e.size();
    benchmark::DoNotOptimize(e.data());
  }
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Box2DWorld(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  for (const BoxPlace& b : Scene()) {
    b2BodyDef bd;
    bd.position.Set(b.centre.x, b.centre.y);
    b2Body* body = world->CreateBody(&bd);
    b2PolygonShape shape;
    shape.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.0f;
    fd.filter.categoryBits = 0x0001;
    body->CreateFixture(&fd);
  }
  for (const Vec2& v : Launches(n)) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.bullet = true;
    bd.position.Set(kLaunchPoint.x, kLaunchPoint.y);
    bd.linearVelocity.Set(v.x, v.y);
    bd.fixedRotation = true;
    b2Body* body = world->CreateBody(&bd);
    b2CircleShape shape;
    shape.m_radius = kBallRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.0f;
    fd.restitution = 1.0f;
    fd.filter.categoryBits = 0x0002;
    fd.filter.maskBits = 0x0001;  // balls never touch balls
    body->CreateFixture(&fd);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) world->Step(0.02f, 8, 3);
  for (auto _ : state) {
    world->Step(0.02f, 8, 3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_OurWorld)->Arg(100)->Arg(400)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DWorld)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
