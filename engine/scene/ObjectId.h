#pragma once
#include <cstdint>
#include <functional>

namespace engine {

/// Stable handle of a game object: slot index plus a generation counter, so a handle kept after the
/// object was destroyed resolves to nothing instead of dangling. 0 is never a valid id.
struct ObjectId {
  std::uint64_t value = 0;
  constexpr bool valid() const { return value != 0; }
  constexpr std::uint32_t index() const { return static_cast<std::uint32_t>(value & 0xffffffffu); }
  constexpr std::uint32_t generation() const { return static_cast<std::uint32_t>(value >> 32); }
  static constexpr ObjectId Make(std::uint32_t index, std::uint32_t generation) {
    return ObjectId{(static_cast<std::uint64_t>(generation) << 32) | index};
  }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(const engine::ObjectId& id) const noexcept { return std::hash<std::uint64_t>{}(id.value); }
};
