#pragma once
// Base32 in Crockford's alphabet "0123456789ABCDEFGHJKMNPQRSTVWXYZ" (no I, L, O or U, so no letter
// can be read as another or as a digit), most significant bit first, without padding. Made for codes
// a person types: decoding ignores case.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Upper-case characters, ceil(8 * bytes / 5) of them; the unused low bits of the last one are zero.
std::string Base32Encode(std::string_view bytes);

/// Strict decoding of what Base32Encode produces (either case): any other character (separators and
/// whitespace too), a length no byte count encodes to, or unused bits that are not zero is refused.
std::optional<std::string> Base32Decode(std::string_view text);

}  // namespace engine
