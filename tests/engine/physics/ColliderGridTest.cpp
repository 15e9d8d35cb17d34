// The solver's neighbour grid answers exactly what a brute-force scan answers, however the colliders spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PhysicsTestUtil.h"
#include "engine/physics/ColliderGrid.h"

namespace engine {
namespace {

b2AABB Box(float x0, float y0, float x1, float y1) {
  b2AABB b;
  b.lowerBound = {x0, y0};
  b.upperBound = {x1, y1};
  return b;
}

TEST(ColliderGrid, MatchesBruteForceOnSmallAndWideWorlds) {
  std::mt19937 rng(5);
  // A game-sized board, one with a collider parked far away (coarse cells), and a long thin one.
  for (const float spread : {8.0f, 2000.0f}) {
    std::uniform_real_distribution<float> pos(-spread / 2, spread / 2), size(0.01f, 3.0f), layer(0, 4);
    std::vector<std::pair<b2AABB, int>> boxes;
    phys::ColliderGrid grid;
    grid.Begin();
    for (std::uint32_t i = 0; i < 300; ++i) {
      const float x = pos(rng), y = pos(rng) * 0.2f;
      const b2AABB b = i == 0 ? Box(-spread, -1, spread, 1) : Box(x, y, x + size(rng), y + size(rng));
      const int l = static_cast<int>(layer(rng));
      boxes.emplace_back(b, l);
      grid.Add(i * 2, b, l);  // slots need not be dense
    }
    grid.Finish();
    EXPECT_LE(grid.CellCount(), 65u * 65u);
    std::vector<std::uint32_t> got;
    for (int q = 0; q < 500; ++q) {
      const float x = pos(rng) * 1.2f, y = pos(rng) * 0.3f, s = size(rng);
      const b2AABB query = Box(x, y, x + s, y + s);
      const std::uint32_t mask = q % 3 == 0 ? 0b0101u : kAllLayers;
      got.clear();
      grid.Query(query, mask, got);
      std::vector<std::uint32_t> want;
      for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (((mask >> boxes[i].second) & 1u) && b2TestOverlap(boxes[i].first, query)) want.push_back(i * 2);
      }
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, want) << "spread " << spread << " query " << q;
    }
  }
}

TEST(ColliderGrid, FarAwayColliderDoesNotUpsetTheBoard) {
  // An item bar parked a long way below the board coarsens the grid; balls still bounce exactly.
  PhysicsWorld w;
  physics_test::MakeArena(w, -3, -4, 3, 4);
  w.CreateCollider(physics_test::BoxAt({0, -5000}, {7, 0.3f}));
  const BodyHandle ball = w.CreateBody(physics_test::Ball({0, 0}, Vec2{0, 12.4f}.Rotated(30)));
  for (int i = 0; i < 500; ++i) {
    w.Step();
    const Vec2 p = w.GetBodyPosition(ball);
    ASSERT_TRUE(p.x > -3 && p.x < 3 && p.y > -4 && p.y < 4) << "step " << i;
  }
}

}  // namespace
}  // namespace engine
