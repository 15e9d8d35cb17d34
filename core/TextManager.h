#pragma once
// Localised texts. The current table is "Datas/Text_" + country code (a JSON object of key -> text, in
// which every backslash-n stands for a line break); the Korean table "Datas/Text_KOR" is the fallback
// for keys whose current text is empty. The country code is the player's choice (settings key
// "curcontry") or, on the first start, the device's locale (three-letter ISO code; "KOR" when it cannot
// be read). A country without a table falls back to "USA".
//
// Damaged tables are logged and treated as missing; nothing else ever fails. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/TextID.h"

namespace qb {

class TextManager {
 public:
  using Text = TextID;

  static constexpr std::string_view SAVE_NAME = "curcontry";
  static constexpr std::string_view DefaultContryCode = "KOR";
  static constexpr std::string_view FallbackContryCode = "USA";
  static constexpr std::string_view TablePrefix = "Datas/Text_";

  static TextManager& Instance();
  /// A fresh manager: no tables, not initialised, no override (tests).
  static void ResetForTests();

  /// Once per process: picks the country (override, stored choice, device) and loads its table and the
  /// Korean fallback. Later calls do nothing.
  void Init();
  const std::string& CurrentContryCode() const { return _currentContryCode; }
  /// Loads that country's table (or USA's when it has none), remembers the choice under "curcontry".
  void ChangeLanguage(std::string_view language);

  /// See the rules in the .cpp: false without a table or for a key it lacks; an empty text falls back
  /// to the Korean table.
  bool TryGetText(std::string_view key, std::string& text) const;
  /// TryGetText with the id's member name; the empty text when not found.
  std::string GetText(Text textID) const;
  /// The current language's text for `key`, or `fallback` when there is none (screens built in code
  /// carry their own words until a table has the key).
  std::string TextOr(std::string_view key, std::string_view fallback = {}) const;

  /// The `--lang` switch: this run uses that country's table without remembering it as the player's
  /// choice. Three letters (any case); false, with the reason in `error`, for a malformed code or one
  /// without a table. Applies at once when Init has already run.
  bool SetLanguageOverride(std::string_view code, std::string* error = nullptr);

  /// Parses a table's text; nullopt (reason in `error`) when it is not a JSON object.
  using Table = std::unordered_map<std::string, std::optional<std::string>>;
  static std::optional<Table> ParseTable(std::string_view text, std::string* error = nullptr);
  /// The table of a country as shipped, or nullopt when missing or damaged (logged).
  static std::optional<Table> LoadTable(std::string_view country);

  /// A `--lang` override is in force (this run's language is not the stored choice).
  bool HasLanguageOverride() const { return !_override.empty(); }
  bool HasTable() const { return _hasTable; }
  bool IsInitialised() const { return _initialised; }

 private:
  TextManager() = default;
  /// Makes the country's table current; false when neither it nor USA's can be loaded.
  bool Switch(std::string_view language, bool remember);

  Table _textDic;
  Table _defaultTextDic;
  bool _hasTable = false;
  std::string _currentContryCode{DefaultContryCode};
  bool _initialised = false;
  std::string _override;
};

}  // namespace qb
