#pragma once
// Small helpers shared by the physics world's source files. Not part of the engine's interface.
#include <box2d/b2_collision.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/math/Vec.h"

namespace engine::phys::detail {

// The tree keeps the collider's slot index in its user data: a stable id, never a pointer.
inline void* ProxyData(std::uint32_t index) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(index)); }
inline std::uint32_t ProxyIndex(void* data) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data));
}

// Room left around a body's reachable area when collecting candidates, so a small push-out needs no new query.
constexpr double kGatherMargin = 0.02;
// Overlaps shallower than this are rounding, not something a moved collider did.
constexpr double kPenetrationTolerance = 1e-6;
constexpr int kPushOutPasses = 4;

template <class F>
struct TreeQuery {
  F f;
  bool QueryCallback(int32 proxyId) { return f(proxyId); }
};
template <class F>
TreeQuery<F> MakeQuery(F f) {
  return TreeQuery<F>{std::move(f)};
}

inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline b2AABB Box(double cx, double cy, double reach) {
  b2AABB a;
  a.lowerBound = {static_cast<float>(cx - reach), static_cast<float>(cy - reach)};
  a.upperBound = {static_cast<float>(cx + reach), static_cast<float>(cy + reach)};
  return a;
}

inline bool Overlaps(const b2AABB& a, const b2AABB& b) { return b2TestOverlap(a, b); }

inline Vec2 V(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }
inline Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine::phys::detail
