#pragma once
// Conversions between UTF-8 text and UTF-16 little-endian bytes (no byte-order mark), for formats that
// encrypt or hash text in UTF-16. Both are strict: invalid input gives nullopt, never replacement marks.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// nullopt for malformed UTF-8 (bad sequences, overlong forms, surrogates, values above U+10FFFF).
std::optional<std::string> Utf8ToUtf16Le(std::string_view utf8);

/// nullopt for an odd byte count or unpaired surrogates.
std::optional<std::string> Utf16LeToUtf8(std::string_view utf16le);

}  // namespace engine
