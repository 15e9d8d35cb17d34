#pragma once
// JSON for the shared enumerations: written as member names, read from names or numbers. A value that is
// neither throws nlohmann::json::type_error/out_of_range, which the loaders catch as a damaged file.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "core/GameTypes.h"
#include "engine/io/JsonFields.h"

namespace qb {

template <class E>
void EnumToJson(nlohmann::json& j, E e) {
  auto name = ToName(e);
  if (name.empty())
    j = static_cast<int>(e);
  else
    j = std::string(name);
}

template <class E>
void EnumFromJson(const nlohmann::json& j, E& e) {
  if (j.is_string()) {
    if (auto v = FromName<E>(j.get_ref<const std::string&>())) {
      e = *v;
      return;
    }
    throw nlohmann::json::out_of_range::create(401, "unknown member name '" + j.get<std::string>() + "'", &j);
  }
  if (j.is_number_integer()) {
    if (auto v = FromNumber<E>(j.get<long long>())) {
      e = *v;
      return;
    }
    throw nlohmann::json::out_of_range::create(401, "enumeration value out of range", &j);
  }
  throw nlohmann::json::type_error::create(302, "enumeration must be a name or a number", &j);
}

#define QB_ENUM_JSON(E)                                                \
  inline void to_json(nlohmann::json& j, E e) { EnumToJson(j, e); }    \
  inline void from_json(const nlohmann::json& j, E& e) { EnumFromJson(j, e); }
QB_ENUM_JSON(ModeType)
QB_ENUM_JSON(CharacterID)
QB_ENUM_JSON(BrickType)
QB_ENUM_JSON(ItemID)
QB_ENUM_JSON(SpecialItemID)
QB_ENUM_JSON(MoneyType)
#undef QB_ENUM_JSON

}  // namespace qb

// The strict field readers (engine/io/JsonFields.h) and, for the shared enumerations, readers by member
// name or number and writers by member name.
namespace qb::json {

using namespace ::engine::json;

/// An enumeration value from its member name or its number.
template <class E, class J>
std::optional<E> ReadEnum(const J& j) {
  if (j.is_string()) return FromName<E>(j.template get_ref<const std::string&>());
  if (const auto n = ReadInt64(j)) return FromNumber<E>(*n);
  return std::nullopt;
}

template <class E>
std::string EnumText(E e) {
  const auto name = ToName(e);
  return name.empty() ? std::to_string(static_cast<int>(e)) : std::string(name);
}

/// JSON value of an enumeration: its member name, or its number when it has none.
template <class J, class E>
J EnumValue(E e) {
  const auto name = ToName(e);
  if (name.empty()) return J(static_cast<int>(e));
  return J(std::string(name));
}

}  // namespace qb::json
