#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", '=' padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);

/// Strict decoding: the text must be exactly what Base64Encode produces for some bytes. Rejected:
/// characters outside the alphabet (whitespace and line breaks too), a length that is not a multiple
/// of 4, '=' anywhere but at the end or more than two of them, and padding whose unused bits are not
/// zero. The empty text decodes to no bytes.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
