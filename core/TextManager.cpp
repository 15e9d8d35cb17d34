/*
 * Loads a JSON table of texts for a country code and answers lookups from it, with a second table
 * filling in for empty entries. Init() picks the language once, trying the override, the stored
 * setting, the device and then the default, and afterwards loads the second table. Switch()
 * carries out each language change and replaces the current table only after a new one has parsed,
 * so a failed change keeps the old texts.
 */
#include "core/TextManager.h"

#include <cctype>
#include <memory>

#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {

std::unique_ptr<TextManager>& TextSlot() {
  static std::unique_ptr<TextManager> instance;
  return instance;
}

// The tables write line breaks as backslash-n. After turning those into real line breaks, line breaks
// (and other control characters) inside strings are escaped again so a strict JSON reader takes them.
std::string PrepareTableText(std::string_view raw) {
  std::string replaced;
  replaced.reserve(raw.size());
  // This pass ignores quotes, so afterwards a line break inside a string and one between rows look
  // alike; the next pass tells them apart.
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      replaced += '\n';
      ++i;
    } else {
      replaced += raw[i];
    }
  }
  std::string out;
  out.reserve(replaced.size() + 16);
  bool inString = false, escaped = false;
  // Tracks whether the current character is inside a string. For "a\nb" the first pass leaves a
  // real line break between a and b, and this one writes the two-character escape again. A break
  // outside a string is copied as it is, since JSON accepts it as white space.
  for (char c : replaced) {
    if (inString) {
      if (escaped) {
        // The character after a backslash is copied without being looked at, so an escaped quote
        // does not end the string.
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      } else if (c == '\n') {
        out += "\\n";
        // Skips the copy at the end of the loop, which would put the raw character after its
        // escape.
        continue;
      } else if (c == '\r') {
        out += "\\r";
        continue;
      } else if (c == '\t') {
        out += "\\t";
        continue;
      }
    } else if (c == '"') {
      inString = true;
    }
    out += c;
  }
  return out;
}

bool IsCountryCode(std::string_view code) {
  if (code.size() != 3) return false;
  // The cast keeps bytes above 127 from reaching isalpha as negative values, which is undefined
  // behaviour.
  for (char c : code)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

TextManager& TextManager::Instance() {
  auto& slot = TextSlot();
  if (!slot) slot.reset(new TextManager());
  return *slot;
}

void TextManager::ResetForTests() { TextSlot().reset(new TextManager()); }

std::optional<TextManager::Table> TextManager::ParseTable(std::string_view text, std::string* error) {
  std::string why;
  auto json = engine::ParseJson(PrepareTableText(text), &why);
  if (!json) {
    if (error) *error = why;
    return std::nullopt;
  }
  if (!json->is_object()) {
    if (error) *error = "the table is not a JSON object";
    return std::nullopt;
  }
  Table table;
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it->is_string())
      table[it.key()] = it->get<std::string>();
    else
      table[it.key()] = std::nullopt;  // present but not a text: reads as the fallback's
  }
  return table;
}

std::optional<TextManager::Table> TextManager::LoadTable(std::string_view country) {
  const std::string resource = std::string(TablePrefix) + std::string(country);
  auto text = engine::Resources::ReadText(resource);
  if (!text) return std::nullopt;
  std::string why;
  auto table = ParseTable(*text, &why);
  if (!table) engine::log::Error("TextManager: text table {} is damaged and was not used: {}", resource, why);
  return table;
}

bool TextManager::Switch(std::string_view language, bool remember) {
  std::string code(language);
  auto table = LoadTable(code);
  if (!table) {
    engine::log::Info("TextManager: no text table for '{}', trying {}", code, FallbackContryCode);
    // The code changes together with the table, so the language that is remembered is the one
    // really loaded, not the one asked for.
    code = std::string(FallbackContryCode);
    table = LoadTable(code);
  }
  if (!table) {
    engine::log::Error("TextManager: no text table for '{}' nor {}; texts stay as they were", language,
                       FallbackContryCode);
    return false;
  }
  _textDic = std::move(*table);
  _hasTable = true;
  _currentContryCode = code;
  if (remember) engine::Settings().SetString(SAVE_NAME, code);
  return true;
}

void TextManager::Init() {
  if (_initialised) return;
  _initialised = true;

  std::string code(DefaultContryCode);
  const std::string stored = engine::Settings().GetString(SAVE_NAME, "");
  if (!stored.empty()) {
    code = stored;
  } else if (auto device = engine::SystemCountryCode3()) {
    code = *device;
  }
  // An override is applied without being remembered, so the player's stored language is still
  // there for a run without one.
  if (!_override.empty())
    Switch(_override, false);
  else
    ChangeLanguage(code);

  if (auto fallback = LoadTable(DefaultContryCode))
    _defaultTextDic = std::move(*fallback);
  else
    engine::log::Error("TextManager: the Korean fallback table {}{} is missing", TablePrefix, DefaultContryCode);
}

void TextManager::ChangeLanguage(std::string_view language) { Switch(language, true); }

bool TextManager::SetLanguageOverride(std::string_view code, std::string* error) {
  if (!IsCountryCode(code)) {
    if (error) *error = "--lang needs a three-letter country code such as KOR or USA, not '" + std::string(code) + "'";
    return false;
  }
  const std::string upper = Upper(code);
  if (!engine::Resources::Exists(std::string(TablePrefix) + upper)) {
    if (error) *error = "there is no text table for '" + upper + "'";
    return false;
  }
  _override = upper;
  // Before Init() the override is only kept, and Init() applies it; afterwards the switch has to
  // happen here.
  if (_initialised) Switch(_override, false);
  return true;
}

std::string TextManager::TextOr(std::string_view key, std::string_view fallback) const {
  std::string text;
  // TryGetText() also returns true for a known key whose text is empty in both tables, so the text
  // is tested too.
  if (TryGetText(key, text) && !text.empty()) return text;
  return std::string(fallback);
}

bool TextManager::TryGetText(std::string_view key, std::string& text) const {
  text.clear();
  if (!_hasTable) return false;
  auto it = _textDic.find(std::string(key));
  // A key missing from the current table fails here without a look at the second one, which helps
  // only where the key exists but its entry is empty or not a string.
  if (it == _textDic.end()) return false;
  if (it->second && !it->second->empty()) {
    text = *it->second;
    return true;
  }
  auto fallback = _defaultTextDic.find(std::string(key));
  if (fallback != _defaultTextDic.end() && fallback->second) text = *fallback->second;
  return true;
}

std::string TextManager::GetText(Text textID) const {
  std::string text;
  // The result can be ignored because TryGetText() clears the text first, so a failed lookup gives
  // an empty string.
  TryGetText(ToName(textID), text);
  return text;
}

}  // namespace qb
