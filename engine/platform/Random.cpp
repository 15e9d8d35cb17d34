#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Rng::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& word : s_) word = SplitMix64(x);
}

std::uint64_t Rng::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint64_t Rng::Below(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Values below `threshold` would make the low residues more likely; draw again (rare).
  const std::uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const std::uint64_t r = NextU64();
    if (r >= threshold) return r % bound;
  }
}

int Rng::Range(int min, int maxExclusive) {
  // Differences are taken in 64 bits: INT_MIN..INT_MAX spans 2^32 - 1 values.
  if (min < maxExclusive) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
  }
  if (min > maxExclusive) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - maxExclusive);
    return static_cast<int>(min - static_cast<std::int64_t>(Below(span)));
  }
  return min;
}

float Rng::Value() { return detail::UnitFloatFromBits(NextU64()); }

float Rng::Range(float min, float maxInclusive) {
  const float t = Value();
  const float v = min + (maxInclusive - min) * t;
  // Rounding in the line above may step a hair outside the bounds.
  const float lo = std::min(min, maxInclusive), hi = std::max(min, maxInclusive);
  return v < lo ? lo : (v > hi ? hi : v);
}

Rng& Random() {
  static Rng rng;
  return rng;
}

namespace detail {
float UnitFloatFromBits(std::uint64_t bits) {
  constexpr float kSteps = 16777215.0f;  // 2^24 - 1, exact in a float
  return static_cast<float>(bits >> 40) / kSteps;
}
}  // namespace detail

}  // namespace engine
