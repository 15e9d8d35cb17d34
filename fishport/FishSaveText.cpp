/*
 * Converts the kind lists to '^' and '&' separated text and back. Write emits whatever the lists
 * hold, while Read splits into groups and pieces and checks each record before adding it. Read
 * gives up at the first mismatch, so a caller gets the whole collection or nothing. Records put
 * into the lists must therefore keep to kKindRanges, or the saved text will be refused as a whole.
 */
#include "fishport/FishSaveText.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>

namespace qb::fishsave {
namespace {

// Keeps empty pieces and returns at least one, so pieces[0] exists even for empty text: "0^0^"
// gives "0", "0" and "". The pieces are views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// Plain decimal as written: optional '-', digits only, no spaces or '+'.
std::optional<int> ParseInt(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" is refused by the end check; a
  // number too big for int is refused through `ec`.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Looks and levels a real collection holds, by kind (small, medium, large fish, little dragon, dragon).
struct KindRange {
  int lastLook;
  int lowestLevel;
  int highestLevel;
};
constexpr KindRange kKindRanges[kKindLists - 1] = {
    {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {4, 5, 14}, {4, 5, kHighestDragonLevel}};

}  // namespace

std::string Write(const Lists& lists) {
  std::string out;
  for (const auto& list : lists) {
    out += std::to_string(list.size());
    if (!list.empty()) {
      out += '&';
      for (const auto& r : list) {
        out += std::to_string(r->FishId);
        out += '&';
        out += std::to_string(r->FishLv);
        out += '&';
        out += r->LastTime.ToText();
        // The last record gets its '&' too, which is why Read expects an empty final piece.
        out += '&';
      }
    }
    out += '^';
  }
  return out;
}

std::optional<Lists> Read(std::string_view text, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<Lists> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Catches a text cut off inside a group, and guarantees that the pop_back below removes an empty
  // piece.
  if (text.empty() || text.back() != '^') return fail("the text does not end with '^'");
  auto groups = Split(text, '^');
  groups.pop_back();  // the empty piece after the final '^'
  if (groups.size() > static_cast<std::size_t>(kKindLists))
    return fail(fmt::format("{} kind groups, at most {} exist", groups.size(), kKindLists));

  Lists lists;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const auto pieces = Split(groups[k], '&');
    const auto count = ParseInt(pieces[0]);
    if (!count || *count < 0) return fail(fmt::format("kind {}: the count is not a number", k));
    const std::size_t n = static_cast<std::size_t>(*count);
    // The count, three pieces per record and the empty one after the last '&': two records make 3
    // * 2 + 2 = 8. The match must be proven before the reserve and the indexing below, which rely
    // on n.
    const std::size_t expected = n == 0 ? 1 : 3 * n + 2;
    if (pieces.size() != expected || (n > 0 && !pieces.back().empty()))
      return fail(fmt::format("kind {}: {} records announced, the pieces do not match", k, n));
    auto& list = lists[k];
    list.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto id = ParseInt(pieces[1 + 3 * i]);
      const auto level = ParseInt(pieces[2 + 3 * i]);
      const auto deadline = engine::DateTime::FromText(pieces[3 + 3 * i]);
      if (!id || !level) return fail(fmt::format("kind {} record {}: look or level is not a number", k, i));
      if (!deadline) return fail(fmt::format("kind {} record {}: the deadline does not read back", k, i));
      // Has to precede the table lookup, since kKindRanges has no row for the sixth kind. An empty
      // sixth group never gets here.
      if (k >= std::size(kKindRanges)) return fail(fmt::format("kind {} holds records; it stays empty", k));
      const KindRange& range = kKindRanges[k];
      if (*id < 0 || *id > range.lastLook || *level < range.lowestLevel || *level > range.highestLevel)
        return fail(fmt::format("kind {} record {}: look {} level {} do not exist", k, i, *id, *level));
      auto r = std::make_shared<FishData>();
      r->FishId = *id;
      r->FishLv = *level;
      r->LastTime = *deadline;
      list.push_back(std::move(r));
    }
  }
  return lists;
}

}  // namespace qb::fishsave
