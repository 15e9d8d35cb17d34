#pragma once
// One cloud slot's content: a payload text and the playing time carried with it. Written as
//   "GDv1" ":" payload ":" total playing time in milliseconds
// The payload must not contain ":". The number is written in the shortest form that reads back exactly,
// with a "." for the decimal point whatever the machine's locale, and read the same way.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"

namespace qb {

class GameData {
 public:
  using Milliseconds = std::chrono::duration<double, std::milli>;
  static constexpr std::string_view HEADER = "GDv1";
  /// Payload of the record a slot text that cannot be read gives.
  static constexpr std::string_view kUnreadPayload = "initializing from string";

  /// A new record: no playing time yet, loaded now, state "Initialized, modified".
  explicit GameData(std::string initialData);

  const std::string& Data() const { return data; }
  /// Replaces the payload and appends ", modified" to the state.
  void SetData(std::string value);
  const std::string& State() const { return state; }
  void SetState(std::string value) { state = std::move(value); }

  /// (now - loadedTime) + playingTime.
  Milliseconds TotalPlayingTime() const;

  std::string ToString() const;
  /// A record from slot text. A text without the header, without the three pieces, or with a number that
  /// cannot be read gives the record with payload kUnreadPayload (logged) and Parsed() false.
  static GameData FromString(std::string_view text);
  std::vector<std::uint8_t> ToBytes() const;
  /// UTF-8 bytes of slot text; bytes that are not UTF-8 are refused like a text without the header.
  static GameData FromBytes(std::span<const std::uint8_t> bytes);

  /// False for the record a refused slot text gave.
  bool Parsed() const { return _parsed; }
  /// Whether the text can be stored as a payload (no ":").
  static bool IsStorablePayload(std::string_view payload);

  Milliseconds playingTime{0};
  engine::DateTime loadedTime;

 private:
  std::string data;
  std::string state;
  bool _parsed = true;
};

}  // namespace qb
