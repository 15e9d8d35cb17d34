#pragma once
// The plain text of the "saveFish" record (before encryption). For each of the six kind lists, kind 0
// first: the record count in decimal; if above 0, "&" then per record FishId "&" FishLv "&" LastTime "&";
// then "^". An empty collection is "0^0^0^0^0^0^".
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fishport/FishData.h"

namespace qb::fishsave {

inline constexpr int kKindLists = 6;
using Lists = std::array<std::vector<FishRecord>, kKindLists>;

/// Dragons have no level cap; this one is far beyond any collection and keeps level arithmetic safe.
inline constexpr int kHighestDragonLevel = 1'000'000;
/// The longest stored (encrypted) text a collection can reach; a longer one is not decrypted.
inline constexpr std::size_t kMaxStoredTextBytes = 8 * 1024 * 1024;

std::string Write(const Lists& lists);

/// The records of a text written by Write; kinds after the last group get empty lists. nullopt (with the
/// reason in `error`) for anything else: a missing final "^", more than six groups, a count that does not
/// match the pieces after it, a number or deadline that does not read back, a look or level its kind does
/// not have, or records in the sixth list. New records are alive (DeleteCheck false) and have no scene
/// object.
std::optional<Lists> Read(std::string_view text, std::string* error = nullptr);

}  // namespace qb::fishsave
