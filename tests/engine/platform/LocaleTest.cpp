/*
 * Checks how the user's language and country are derived from the POSIX locale variables. One name
 * is split into language and region, the two-letter region is turned into a three-letter code, and
 * the last test runs the whole path from the environment.
 */
#include "engine/platform/Locale.h"

#include "../io/TestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

TEST(Locale, ParsesPosixNames) {
  // Case is normalised, and the encoding and modifier are dropped. A region that is not made of
  // letters, as in `es_419`, is left empty while the language is kept. `C` and `POSIX` name no
  // language and give nothing.
  const std::pair<const char*, std::optional<LocaleName>> cases[] = {
      {"ko_KR.UTF-8", LocaleName{"ko", "KR"}},
      {"en_US", LocaleName{"en", "US"}},
      {"fr_FR.ISO-8859-1@euro", LocaleName{"fr", "FR"}},
      {"de", LocaleName{"de", ""}},
      {"EN-gb", LocaleName{"en", "GB"}},
      {"es_419.UTF-8", LocaleName{"es", ""}},
      {"ast_ES", LocaleName{"ast", "ES"}},
      {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"k", std::nullopt},
      {"1234", std::nullopt},
      {"_KR", std::nullopt},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ParseLocaleName(name), expected) << name;
}

TEST(Locale, CountryCodesToThreeLetters) {
  // Lower case is accepted, but a code that is unknown or not two letters long gives nothing.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"KR", "KOR"}, {"US", "USA"}, {"fr", "FRA"}, {"JP", "JPN"}, {"GB", "GBR"}, {"AD", "AND"}, {"ZW", "ZWE"},
      {"XX", std::nullopt}, {"KOR", std::nullopt}, {"", std::nullopt}, {"K", std::nullopt},
  };
  for (const auto& [code, expected] : cases) EXPECT_EQ(CountryCodeAlpha3(code), expected) << code;
}

TEST(Locale, EnvironmentPrecedence) {
  struct Case {
    std::optional<std::string> all, messages, lang;
    const char* language;
    std::optional<std::string> country;
  };
  // `LC_ALL` wins over `LC_MESSAGES`, which wins over `LANG`. An empty variable counts as unset,
  // as the third case shows.
  const Case cases[] = {
      {"ko_KR.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "ko", "KOR"},
      {std::nullopt, "en_US.UTF-8", "fr_FR.UTF-8", "en", "USA"},
      {"", "", "fr_FR.UTF-8", "fr", "FRA"},
      {std::nullopt, std::nullopt, "C.UTF-8", "", std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, "", std::nullopt},
      {std::nullopt, std::nullopt, "de", "de", std::nullopt},
  };
  for (const auto& c : cases) {
    // All three are set up in every round, so the machine's own locale cannot affect the result.
    ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(SystemLanguage(), c.language);
    EXPECT_EQ(SystemCountryCode3(), c.country);
  }
}

}  // namespace
}  // namespace engine
