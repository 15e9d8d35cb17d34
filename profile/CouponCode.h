#pragma once
// Coupon codes: a grant (diamonds, a play item, a ball) and the last day it may be redeemed, signed
// with Ed25519 by whoever issues codes; the game holds only the public key and checks codes offline.
//
// A code is 73 bytes written in Base32 (Crockford's alphabet, 117 characters, shown in 13 groups of 9
// joined by '-'). The bytes are a 9-byte payload and the 64-byte signature of
// SIGNING_CONTEXT + payload. Payload, big-endian:
//   byte 0     format version (high 4 bits, 1) and grant kind (low 4 bits: 1 diamonds, 2 item, 3 ball)
//   byte 1     the item's ItemID or the ball's CharacterID; 0 for diamonds
//   bytes 2-3  count: diamonds 1..MAX_DIAMONDS, items 1..MAX_ITEMS, a ball exactly 1
//   bytes 4-5  last day of use, in days after 2020-01-01 (local calendar)
//   bytes 6-8  serial number, so one grant can be issued many times
// Reading a code ignores case, '-' and whitespace; everything else about it is strict. A code's identity
// (what "already used" remembers) is its payload: the same grant and serial is one coupon however it
// was written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace qb::coupon {

enum class GrantKind : std::uint8_t { Diamonds = 1, Item = 2, Ball = 3 };

struct Grant {
  GrantKind kind = GrantKind::Diamonds;
  int id = 0;  // ItemID or CharacterID number; 0 for diamonds
  int count = 0;
  bool operator==(const Grant&) const = default;
};

struct Coupon {
  Grant grant;
  engine::DateTime lastDay;  // midnight of the last day it may be redeemed
  std::uint32_t serial = 0;  // 24 bits
};

inline constexpr int FORMAT_VERSION = 1;
inline constexpr std::size_t PAYLOAD_BYTES = 9;
inline constexpr std::size_t CODE_BYTES = PAYLOAD_BYTES + 64;
inline constexpr std::size_t CODE_CHARS = 117;
inline constexpr std::size_t GROUP_CHARS = 9;
/// Longest text worth decoding: a code with a separator between every two characters, and some slack.
inline constexpr std::size_t MAX_TEXT_CHARS = 400;
inline constexpr int MAX_DIAMONDS = 9999;
inline constexpr int MAX_ITEMS = 999;
inline constexpr std::uint32_t MAX_SERIAL = 0xFFFFFF;
inline constexpr std::string_view SIGNING_CONTEXT = "Quellbrand coupon v1\n";

/// The first day a code can name (day 0) and the last (day 65535).
engine::DateTime FirstDay();
engine::DateTime LastNamedDay();

/// The payload bytes; nullopt when the coupon cannot be written (count, id, serial or day out of range).
std::optional<std::string> Payload(const Coupon& coupon);
/// What the signature covers.
std::string SignedMessage(std::string_view payload);
/// The code text: Base32 of payload + signature in groups.
std::string FormatCode(std::string_view payload, std::string_view signature);
/// A signed code (tests and issuing); nullopt when the coupon cannot be written or the key is not 32 bytes.
std::optional<std::string> Issue(const Coupon& coupon, std::string_view privateKey);

enum class Problem { None, Malformed, Forged, UnknownGrant, Expired };
/// A word for the log.
std::string_view ProblemName(Problem problem);

struct Checked {
  Coupon coupon;
  std::string id;  // the payload in hexadecimal
};

/// The payload and signature bytes of a typed code, or nullopt when it is not a code at all.
std::optional<std::string> DecodeText(std::string_view text);
/// The payload's fields; nullopt (and why) for an unknown version, kind or a count or id out of range.
/// Does not look at the catalogues.
std::optional<Coupon> ReadPayload(std::string_view payload, std::string* why = nullptr);
/// Whether the grant names something the catalogues have (an item a player can hold, a ball with a row).
bool GrantIsKnown(const Grant& grant);

/// The whole check short of "used before": decodes strictly, verifies the signature with `publicKey`,
/// reads the payload, looks the grant up in the catalogues and compares the last day with `today`'s date.
/// On a problem gives nullopt, sets `problem` and says why in `why`.
std::optional<Checked> Check(std::string_view text, std::string_view publicKey, engine::DateTime today,
                             Problem* problem = nullptr, std::string* why = nullptr);

/// The public key coupons are checked against: the build's key, or in a build made with
/// QUELLBRAND_COUPON_KEY_FROM_ENV the environment's QUELLBRAND_COUPON_PUBLIC_KEY when it holds 64 hex digits.
std::string PublicKey();

}  // namespace qb::coupon
