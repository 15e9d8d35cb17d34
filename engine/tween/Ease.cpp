/*
 * Maps linear progress to eased progress and converts curve names to and from their enum values.
 * Ease settles both ends and NaN first, so the formulas in its switch only see t strictly between
 * 0 and 1. The two bounce curves share one helper, and both name lookups search one table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Four parabolas, each shifted to its own lowest point, that meet at height 1. At t = 1/2.75 the
// first gives 1, and the second gives 0.25 + 0.75 = 1 as well.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Both lookups depend on this table: a new curve needs an entry and a larger array size, or
// EaseName reports it as "Linear".
constexpr std::array<std::pair<EaseType, std::string_view>, 11> kNames{{
    {EaseType::Linear, "Linear"},
    {EaseType::InQuad, "InQuad"},
    {EaseType::OutQuad, "OutQuad"},
    {EaseType::InOutQuad, "InOutQuad"},
    {EaseType::InCubic, "InCubic"},
    {EaseType::OutCubic, "OutCubic"},
    {EaseType::InOutCubic, "InOutCubic"},
    {EaseType::InBack, "InBack"},
    {EaseType::OutBack, "OutBack"},
    {EaseType::InBounce, "InBounce"},
    {EaseType::OutBounce, "OutBounce"},
}};

}  // namespace

float Ease(EaseType type, float t) {
  // Pinned ends: the last frame of a tween must land exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  constexpr float s = kBackOvershoot;
  switch (type) {
    case EaseType::Linear:
      return t;
    case EaseType::InQuad:
      return t * t;
    case EaseType::OutQuad:
      return t * (2.0f - t);
    case EaseType::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case EaseType::InCubic:
      return t * t * t;
    case EaseType::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case EaseType::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case EaseType::InBack:
      // Negative while t < s / (s + 1), about 0.63; at t = 0.5 it is about -0.088.
      return t * t * ((s + 1.0f) * t - s);
    case EaseType::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case EaseType::InBounce:
      // OutBounce played backwards and upside down, so the small bounces come first.
      return 1.0f - OutBounce(1.0f - t);
    case EaseType::OutBounce:
      return OutBounce(t);
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

std::optional<EaseType> EaseFromName(std::string_view name) {
  for (const auto& [type, n] : kNames)
    if (n == name) return type;
  return std::nullopt;
}

std::string_view EaseName(EaseType type) {
  for (const auto& [t, n] : kNames)
    if (t == type) return n;
  return "Linear";
}

}  // namespace engine
