#pragma once
// What the credits window lists: the game, the libraries it is built on and the fonts it draws with,
// each with its licence and its holders.
#include <string_view>
#include <vector>

namespace qb {

struct CreditEntry {
  std::string_view name;     // "SDL2"
  std::string_view role;     // text key of what it does for the game
  std::string_view roleEn;   // the same in English, when the table lacks the key
  std::string_view licence;  // "zlib License"
  std::string_view holders;  // "© Sam Lantinga"
};

struct CreditSection {
  std::string_view titleKey;
  std::string_view titleEn;
  std::vector<CreditEntry> entries;
};

const std::vector<CreditSection>& Credits();

}  // namespace qb
