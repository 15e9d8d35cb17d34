/*
 * Turns a POSIX locale name into a lower-case language and an upper-case country, and picks the
 * environment variable that supplies the name. SystemLanguage and SystemCountryCode3 both go
 * through SystemLocale, which hands the deciding value to ParseLocaleName. Nothing is cached, so a
 * call sees the environment as it is then.
 */
#include "engine/platform/Locale.h"

#include <cstdlib>

namespace engine {
namespace {

bool AllLetters(std::string_view s) {
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

std::string Cased(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::optional<LocaleName> ParseLocaleName(std::string_view name) {
  // Cutting at '@' and then at '.' takes off both suffixes: "ko_KR.UTF-8@x" becomes "ko_KR.UTF-8",
  // then "ko_KR".
  name = name.substr(0, name.find('@'));
  name = name.substr(0, name.find('.'));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  const auto sep = name.find_first_of("_-");
  const std::string_view lang = name.substr(0, sep);
  const std::string_view country = sep == std::string_view::npos ? std::string_view{} : name.substr(sep + 1);
  if (lang.size() < 2 || lang.size() > 3 || !AllLetters(lang)) return std::nullopt;
  LocaleName out{Cased(lang, false), {}};
  // Regions other than a two-letter country (e.g. "es_419") carry no country for us.
  if (country.size() == 2 && AllLetters(country)) out.country = Cased(country, true);
  return out;
}

std::optional<LocaleName> SystemLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // A variable that is set ends the search even if it does not parse: LC_ALL=C with LANG=ko_KR
    // gives nullopt, not "ko".
    if (value != nullptr && *value != '\0') return ParseLocaleName(value);
  }
  return std::nullopt;
}

std::string SystemLanguage() {
  auto locale = SystemLocale();
  return locale ? locale->language : std::string();
}

std::optional<std::string> SystemCountryCode3() {
  auto locale = SystemLocale();
  if (!locale || locale->country.empty()) return std::nullopt;
  return CountryCodeAlpha3(locale->country);
}

}  // namespace engine
