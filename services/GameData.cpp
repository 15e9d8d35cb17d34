/*
 * Converts a payload and its playing time to one colon-separated text and back. Writing adds the
 * time since loadedTime to playingTime; reading puts the written total into playingTime and
 * restarts loadedTime, so the total goes on growing over repeated cycles. Bytes are checked for
 * UTF-8 and then take the same way as text. Content that cannot be read gives a record marked as
 * not parsed, not an exception.
 */
#include "services/GameData.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/io/Utf.h"
#include "engine/platform/Logging.h"

namespace qb {

namespace {

// Empty pieces are kept, and even an empty text gives one piece, so FromString may look at
// pieces[0] unchecked. "GDv1:abc:1500" gives "GDv1", "abc" and "1500". The pieces point into the
// text and must not outlive it.
std::vector<std::string_view> SplitAtColons(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    if (colon == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
}

bool ReadMilliseconds(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  const auto [end, ec] = std::from_chars(first, last, out);
  // The whole piece must be a number: "15x" stops before last and is refused. from_chars also
  // accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && end == last && std::isfinite(out);
}

GameData Refused(std::string_view text) {
  // A slot can hold anything; a few hundred characters say enough.
  constexpr std::size_t kShown = 200;
  engine::log::Warn("Failed to parse game data from: {}{}", text.substr(0, kShown), text.size() > kShown ? "..." : "");
  GameData fresh{std::string(GameData::kUnreadPayload)};
  return fresh;
}

}  // namespace

GameData::GameData(std::string initialData) : loadedTime(engine::DateTime::Now()), state("Initialized") {
  SetData(std::move(initialData));
}

void GameData::SetData(std::string value) {
  data = std::move(value);
  state += ", modified";
}

GameData::Milliseconds GameData::TotalPlayingTime() const {
  const auto seconds = engine::DateTime::SecondsBetween(loadedTime, engine::DateTime::Now());
  // Loaded 90 seconds ago with 1500 ms carried over: 90 * 1000 + 1500 = 91500 ms.
  return Milliseconds(static_cast<double>(seconds) * 1000.0) + playingTime;
}

std::string GameData::ToString() const { return fmt::format("{}:{}:{}", HEADER, data, TotalPlayingTime().count()); }

GameData GameData::FromString(std::string_view text) {
  const auto pieces = SplitAtColons(text);
  if (!pieces[0].starts_with(HEADER) || pieces.size() < 3) {
    GameData fresh = Refused(text);
    fresh._parsed = false;
    return fresh;
  }
  double ms = 0;
  if (!ReadMilliseconds(pieces[2], ms)) {
    GameData fresh = Refused(text);
    fresh._parsed = false;
    return fresh;
  }
  GameData record{std::string(kUnreadPayload)};
  record.data = std::string(pieces[1]);
  // A negative time counts as 0; the payload is still used.
  record.playingTime = Milliseconds(ms > 0 ? ms : 0.0);
  record.loadedTime = engine::DateTime::Now();
  record.state = "Loaded successfully";
  return record;
}

std::vector<std::uint8_t> GameData::ToBytes() const {
  const std::string text = ToString();
  return {text.begin(), text.end()};
}

GameData GameData::FromBytes(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Only the success of the conversion matters here; the UTF-16 result is dropped.
  if (!engine::Utf8ToUtf16Le(text)) {
    engine::log::Warn("Failed to parse game data: the slot's content is not UTF-8 text ({} bytes)", bytes.size());
    GameData fresh{std::string(kUnreadPayload)};
    fresh._parsed = false;
    return fresh;
  }
  return FromString(text);
}

// A colon would shift the pieces: payload "a:7" written with 500 ms is "GDv1:a:7:500" and would
// read back as "a" with 7 ms.
bool GameData::IsStorablePayload(std::string_view payload) { return payload.find(':') == std::string_view::npos; }

}  // namespace qb
