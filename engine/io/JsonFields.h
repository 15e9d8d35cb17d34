#pragma once
// Strict readers for the members of our saved and shipped JSON records. Each returns nullopt when the
// value has the wrong type or does not fit the target type, so a damaged file is reported instead of
// being read as garbage (nlohmann's own get<int>() truncates 7.5 and overflows on 1e300).
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

template <class J>
std::optional<std::int64_t> ReadInt64(const J& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (j.is_number_integer()) return j.template get<std::int64_t>();
  if (j.is_number_float()) {
    // Other writers may spell whole numbers as 3.0; anything else is not an integer.
    const double d = j.template get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    if (d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

template <class J>
std::optional<int> ReadInt(const J& j) {
  const auto v = ReadInt64(j);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

template <class J>
std::optional<float> ReadFloat(const J& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.template get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  // The shortest text of the largest float reads back as a double slightly above it; anything that
  // still rounds to a finite float counts (the limit is the midpoint between FLT_MAX and 2^128).
  constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
  constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
  if (std::fabs(d) >= kRoundsToInfinity) return std::nullopt;
  if (std::fabs(d) > kMax) return static_cast<float>(d > 0 ? kMax : -kMax);
  return static_cast<float>(d);
}

template <class J>
std::optional<bool> ReadBool(const J& j) {
  if (!j.is_boolean()) return std::nullopt;
  return j.template get<bool>();
}

template <class J>
std::optional<std::string> ReadString(const J& j) {
  if (!j.is_string()) return std::nullopt;
  return j.template get<std::string>();
}

/// Reads a whole array with `element`; nullopt if it is not an array or any element fails.
template <class T, class J, class F>
std::optional<std::vector<T>> ReadArray(const J& j, F element) {
  if (!j.is_array()) return std::nullopt;
  std::vector<T> out;
  out.reserve(j.size());
  for (const auto& e : j) {
    auto v = element(e);
    if (!v) return std::nullopt;
    out.push_back(std::move(*v));
  }
  return out;
}

/// A float as a JSON number that reads back to exactly the same float (shortest decimal form).
/// Non-finite values have no JSON spelling; they are written as 0.
double FloatValue(float value);

/// False when brackets in `text` (outside strings) nest deeper than `maxDepth`. A cheap look before
/// parsing: the parser spends memory on every open bracket, so a file of nothing but "[" is refused
/// without building it.
bool NestingAtMost(std::string_view text, int maxDepth);

}  // namespace engine::json
