#pragma once
// JSON helpers over nlohmann-json for the save files and shipped tables.
//
// - ParseJson / ParseOrderedJson never throw: bad text gives nullopt and a message.
// - JsonToText never throws: invalid UTF-8 inside strings is written as U+FFFD.
// - OrderedJson keeps members in the order they were added (files written member by member in
//   declaration order); Json sorts them by name.
// - ENGINE_JSON_ENUM(Type, {{Type::A, "A"}, ...}) maps an enumeration to its member names: values are
//   written as names (a value without a name as its number) and read from a name or a number. An unknown
//   name, a number without a member, or another JSON type throws nlohmann's type_error (302), like any
//   other failed conversion; JsonTryGet and JsonReadMember turn that into a return value. Use the macro
//   at namespace scope, in the enumeration's namespace.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);
/// The same for a text that must hold one JSON object (a record file): anything else gives nullopt and
/// "not JSON: <reason>" or "not a JSON object" in `error`.
std::optional<Json> ParseJsonObject(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJsonObject(std::string_view text, std::string* error = nullptr);

/// Compact text with indent < 0, else pretty-printed with that many spaces.
std::string JsonToText(const Json& value, int indent = -1);
std::string JsonToText(const OrderedJson& value, int indent = -1);

/// The double nearest to the shortest decimal that reads back as `value`; stored in a JSON number it is
/// written like "0.1" rather than "0.10000000149011612", and reading it back as float gives `value`.
double JsonFloat(float value);

/// `value` converted to T, or nullopt (and the reason in `error`) if it does not convert.
template <typename T, typename BasicJsonType>
std::optional<T> JsonTryGet(const BasicJsonType& value, std::string* error = nullptr) {
  try {
    return value.template get<T>();
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

/// Reads member `name` of an object into `out`. A missing member (or a non-object) leaves `out` as it was
/// and returns false; a member that does not convert does the same and sets `error`.
template <typename T, typename BasicJsonType>
bool JsonReadMember(const BasicJsonType& object, std::string_view name, T& out, std::string* error = nullptr) {
  if (!object.is_object()) return false;
  const auto it = object.find(name);
  if (it == object.end()) return false;
  auto value = JsonTryGet<T>(*it, error);
  if (!value) return false;
  out = std::move(*value);
  return true;
}

namespace detail {

template <typename E>
struct JsonEnumTable {
  const std::pair<E, const char*>* entries;
  std::size_t count;
  const char* typeName;

  const char* NameOf(E e) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (entries[i].first == e) return entries[i].second;
    }
    return nullptr;
  }
};

template <typename BasicJsonType, typename E>
void EnumToJson(BasicJsonType& j, E e, const JsonEnumTable<E>& table) {
  if (const char* name = table.NameOf(e)) {
    j = name;
  } else {
    j = static_cast<std::underlying_type_t<E>>(e);
  }
}

template <typename E, typename BasicJsonType>
E EnumFromJson(const BasicJsonType& j, const JsonEnumTable<E>& table) {
  using U = std::underlying_type_t<E>;
  if (j.is_string()) {
    const auto& name = j.template get_ref<const typename BasicJsonType::string_t&>();
    for (std::size_t i = 0; i < table.count; ++i) {
      if (name == table.entries[i].second) return table.entries[i].first;
    }
    throw BasicJsonType::type_error::create(302, std::string("unknown ") + table.typeName + " name '" + name + "'",
                                            &j);
  }
  if (j.is_number_integer()) {
    // Compare as 64-bit numbers so a huge value cannot wrap onto a member.
    const bool huge = j.is_number_unsigned() && j.template get<std::uint64_t>() > INT64_MAX;
    const auto raw = huge ? std::int64_t{0} : j.template get<std::int64_t>();
    for (std::size_t i = 0; i < table.count && !huge; ++i) {
      if (static_cast<std::int64_t>(static_cast<U>(table.entries[i].first)) == raw) return table.entries[i].first;
    }
    throw BasicJsonType::type_error::create(302, std::string("no ") + table.typeName + " member has the number " +
                                                     j.dump(), &j);
  }
  throw BasicJsonType::type_error::create(302, std::string(table.typeName) + " must be a name or a number, not " +
                                                   j.type_name(), &j);
}

}  // namespace detail

/// The member name of an enumeration value declared with ENGINE_JSON_ENUM, or nullptr if it has none.
template <typename E>
const char* JsonEnumName(E e) {
  return engineJsonEnumTable(e).NameOf(e);
}

/// The value whose member name is `name` (exact spelling), or nullopt.
template <typename E>
std::optional<E> JsonEnumFromName(std::string_view name) {
  const auto& table = engineJsonEnumTable(E{});
  for (std::size_t i = 0; i < table.count; ++i) {
    if (name == table.entries[i].second) return table.entries[i].first;
  }
  return std::nullopt;
}

}  // namespace engine

#define ENGINE_JSON_ENUM(ENUM_TYPE, ...)                                                                    \
  inline const ::engine::detail::JsonEnumTable<ENUM_TYPE>& engineJsonEnumTable(ENUM_TYPE) {                \
    static const std::pair<ENUM_TYPE, const char*> entries[] = __VA_ARGS__;                                 \
    static const ::engine::detail::JsonEnumTable<ENUM_TYPE> table{entries, std::size(entries), #ENUM_TYPE}; \
    return table;                                                                                           \
  }                                                                                                         \
  template <typename BasicJsonType,                                                                         \
            ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
  void to_json(BasicJsonType& j, const ENUM_TYPE& e) {                                                      \
    ::engine::detail::EnumToJson(j, e, engineJsonEnumTable(e));                                             \
  }                                                                                                         \
  template <typename BasicJsonType,                                                                         \
            ::nlohmann::detail::enable_if_t<::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0> \
  void from_json(const BasicJsonType& j, ENUM_TYPE& e) {                                                    \
    e = ::engine::detail::EnumFromJson<ENUM_TYPE>(j, engineJsonEnumTable(ENUM_TYPE{}));                     \
  }
