#pragma once
// The user's language and country, read from the POSIX locale environment (LC_ALL, then LC_MESSAGES,
// then LANG; the first one that is set and not empty decides). "C", "POSIX" and unreadable names mean
// "unknown", and callers fall back to their own default.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocaleName {
  std::string language;  // ISO 639 code in lower case, e.g. "ko"
  std::string country;   // ISO 3166-1 alpha-2 in upper case, e.g. "KR"; empty if the name has none
  bool operator==(const LocaleName&) const = default;
};

/// Parses "ll[_CC][.codeset][@modifier]" (also "ll-CC"). nullopt for "C", "POSIX", "" and malformed names.
std::optional<LocaleName> ParseLocaleName(std::string_view name);

/// The locale of the environment, or nullopt when it is unknown.
std::optional<LocaleName> SystemLocale();

/// The system language as a lower-case ISO 639 code ("ko", "en"), or "" when unknown.
std::string SystemLanguage();

/// The system country as an ISO 3166-1 alpha-3 code ("KOR", "USA", "FRA"), or nullopt when unknown.
std::optional<std::string> SystemCountryCode3();

/// "KR" -> "KOR" (case-insensitive); nullopt for codes that are not assigned.
std::optional<std::string> CountryCodeAlpha3(std::string_view alpha2);

}  // namespace engine
