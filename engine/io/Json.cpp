/*
 * Turns text into JSON values and back through nlohmann-json, with parse errors coming out as
 * nullopt and a message instead of an exception. The public parse functions are thin
 * instantiations of two templates, one per JSON flavour, and the object variant runs the plain
 * parse first and then checks the type of the root.
 */
#include "engine/io/Json.h"

#include <charconv>

namespace engine {
namespace {

template <typename J>
std::optional<J> Parse(std::string_view text, std::string* error) {
  // Json and OrderedJson throw the same nlohmann exception types, so this one handler serves both
  // instantiations.
  try {
    return J::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

template <typename J>
std::optional<J> ParseObject(std::string_view text, std::string* error) {
  std::string parseError;
  auto root = Parse<J>(text, &parseError);
  if (!root) {
    if (error) *error = "not JSON: " + parseError;
    return std::nullopt;
  }
  if (!root->is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  return root;
}

}  // namespace

std::optional<Json> ParseJsonObject(std::string_view text, std::string* error) {
  return ParseObject<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJsonObject(std::string_view text, std::string* error) {
  return ParseObject<OrderedJson>(text, error);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) { return Parse<Json>(text, error); }

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
  return Parse<OrderedJson>(text, error);
}

std::string JsonToText(const Json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonToText(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double JsonFloat(float value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double out = value;
  // The digits are read as a double, not as a float: 0.1f is written "0.1" and becomes the double
  // 0.1.
  if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, out);
  return out;
}

}  // namespace engine
