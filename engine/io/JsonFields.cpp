/*
 * Prepares floats for JSON and checks bracket depth in raw text ahead of parsing.
 */
#include "engine/io/JsonFields.h"

#include "engine/io/Json.h"

namespace engine::json {

double FloatValue(float value) {
  if (!std::isfinite(value)) return 0.0;
  return JsonFloat(value);
}

bool NestingAtMost(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so in "a\"[" the inner quote does not end the
      // string and the bracket is not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace engine::json
