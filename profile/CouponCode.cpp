/*
 * Turns a grant, a last day and a serial number into a signed code, and such a code back into a
 * coupon. Issuing runs through Payload, SignedMessage, the Ed25519 signature and FormatCode; Check
 * goes the other way, through DecodeText, the signature and ReadPayload, and then consults the
 * catalogues and the date. Both directions share the limits in GrantCountFits and the day
 * numbering from FirstDay, so changing either affects writing and reading alike. Used codes are
 * not recorded here; the caller gets an id for that.
 */
#include "profile/CouponCode.h"

#include <fmt/format.h>
#include <quellbrand/BuildConfig.h>

#include <cstdlib>

#include "engine/io/Base32.h"
#include "engine/io/Crypto.h"
#include "engine/io/Signature.h"
#include "profile/Catalogues.h"

namespace qb::coupon {

namespace {

// The day number fills two payload bytes, so 65535 is the largest that fits.
constexpr int kMaxCouponDay = 0xFFFF;

// Drops the time of day before counting, so any hour of 2020-01-02 is day 1. A date before
// FirstDay or beyond the two-byte range gives nullopt.
std::optional<int> CouponDayNumber(engine::DateTime day) {
  const std::int64_t days = engine::DateTime::SecondsBetween(FirstDay(), day.Date()) / 86400;
  if (days < 0 || days > kMaxCouponDay) return std::nullopt;
  return static_cast<int>(days);
}

// Applied when a payload is written and again when one is read. The limits also keep the id within
// one byte and the count within two, so Payload can store them without losing bits.
bool GrantCountFits(const Grant& g) {
  switch (g.kind) {
    case GrantKind::Diamonds:
      return g.id == 0 && g.count >= 1 && g.count <= MAX_DIAMONDS;
    case GrantKind::Item:
      return g.id >= 1 && g.id <= 255 && g.count >= 1 && g.count <= MAX_ITEMS;
    case GrantKind::Ball:
      return g.id >= 1 && g.id <= 255 && g.count == 1;
  }
  // Reached only by a kind outside the enum, for example one made by a cast.
  return false;
}

// Callers must name T, since it appears only in the return type. Both pointers are optional.
template <class T>
std::optional<T> RefuseCode(Problem* problem, std::string* why, Problem p, std::string reason) {
  if (problem) *problem = p;
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

// A code stores only its distance from this date, so moving it would shift the last day of codes
// already issued.
engine::DateTime FirstDay() { return *engine::DateTime::FromFields(2020, 1, 1); }
engine::DateTime LastNamedDay() { return FirstDay().AddDays(kMaxCouponDay); }

std::optional<std::string> Payload(const Coupon& c) {
  const auto day = CouponDayNumber(c.lastDay);
  // A serial above 24 bits would lose its top bits below and become the same coupon as a smaller
  // serial.
  if (!day || !GrantCountFits(c.grant) || c.serial > MAX_SERIAL) return std::nullopt;
  std::string p(PAYLOAD_BYTES, '\0');
  // Version 1 and kind 2 (item) give 1 << 4 | 2 = 0x12.
  p[0] = static_cast<char>(FORMAT_VERSION << 4 | static_cast<int>(c.grant.kind));
  p[1] = static_cast<char>(c.grant.id);
  // High byte first: a count of 999 is 0x03E7 and is written as 03 E7.
  p[2] = static_cast<char>(c.grant.count >> 8);
  p[3] = static_cast<char>(c.grant.count & 0xFF);
  p[4] = static_cast<char>(*day >> 8);
  p[5] = static_cast<char>(*day & 0xFF);
  p[6] = static_cast<char>(c.serial >> 16 & 0xFF);
  p[7] = static_cast<char>(c.serial >> 8 & 0xFF);
  p[8] = static_cast<char>(c.serial & 0xFF);
  return p;
}

// Signing and checking must both build the message here; any change to the prefix makes existing
// signatures fail.
std::string SignedMessage(std::string_view payload) {
  std::string m(SIGNING_CONTEXT);
  m.append(payload);
  return m;
}

std::string FormatCode(std::string_view payload, std::string_view signature) {
  std::string bytes(payload);
  bytes.append(signature);
  const std::string plain = engine::Base32Encode(bytes);
  std::string out;
  // 73 bytes are 584 bits, which takes 117 characters of 5 bits, or 13 full groups of 9.
  for (std::size_t i = 0; i < plain.size(); i += GROUP_CHARS) {
    if (i) out += '-';
    out += plain.substr(i, GROUP_CHARS);
  }
  return out;
}

std::optional<std::string> Issue(const Coupon& coupon, std::string_view privateKey) {
  const auto payload = Payload(coupon);
  if (!payload) return std::nullopt;
  const auto signature = engine::crypto::SignEd25519(privateKey, SignedMessage(*payload));
  if (!signature) return std::nullopt;
  return FormatCode(*payload, *signature);
}

std::string_view ProblemName(Problem problem) {
  switch (problem) {
    case Problem::None:
      return "none";
    case Problem::Malformed:
      return "malformed";
    case Problem::Forged:
      return "forged";
    case Problem::UnknownGrant:
      return "unknown grant";
    case Problem::Expired:
      return "expired";
  }
  return "?";
}

std::optional<std::string> DecodeText(std::string_view text) {
  // Tested before the loop, so an overlong text is refused without being copied.
  if (text.size() > MAX_TEXT_CHARS) return std::nullopt;
  std::string plain;
  plain.reserve(CODE_CHARS);
  for (char c : text) {
    // Separators are skipped wherever they stand, so the grouping itself carries no meaning.
    if (c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    plain += c;
  }
  if (plain.size() != CODE_CHARS) return std::nullopt;
  auto bytes = engine::Base32Decode(plain);
  if (!bytes || bytes->size() != CODE_BYTES) return std::nullopt;
  return bytes;
}

std::optional<Coupon> ReadPayload(std::string_view p, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<Coupon> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (p.size() != PAYLOAD_BYTES) return fail("the payload is not 9 bytes");
  // Plain char may be signed; without the unsigned step a byte such as 0xE7 would become -25 and
  // spoil the shifts below.
  const auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(p[i])); };
  if (byte(0) >> 4 != FORMAT_VERSION) return fail(fmt::format("format version {} is not known", byte(0) >> 4));
  const int kind = byte(0) & 0x0F;
  // Checked before the cast, so the coupon only ever holds a named GrantKind.
  if (kind < 1 || kind > 3) return fail(fmt::format("grant kind {} is not known", kind));
  Coupon c;
  c.grant.kind = static_cast<GrantKind>(kind);
  c.grant.id = byte(1);
  c.grant.count = byte(2) << 8 | byte(3);
  // Needs no range check: two bytes cannot exceed 65535, the day LastNamedDay stands for.
  c.lastDay = FirstDay().AddDays(byte(4) << 8 | byte(5));
  c.serial = static_cast<std::uint32_t>(byte(6) << 16 | byte(7) << 8 | byte(8));
  if (!GrantCountFits(c.grant))
    return fail(fmt::format("grant kind {} with id {} and count {} is out of range", kind, c.grant.id, c.grant.count));
  return c;
}

bool GrantIsKnown(const Grant& g) {
  switch (g.kind) {
    case GrantKind::Diamonds:
      return true;
    case GrantKind::Item: {
      // Diamonds have their own grant kind, so the item form of them is refused even if the
      // catalogue has a row.
      const auto id = static_cast<ItemID>(g.id);
      return id != ItemID::Diamond && ItemDataManager::Instance().GetData(id) != nullptr;
    }
    case GrantKind::Ball:
      return CharacterDataManager::Instance().GetData(static_cast<CharacterID>(g.id)) != nullptr;
  }
  return false;
}

// The order decides which problem is reported: the payload is read only after its signature
// matches, so UnknownGrant and Expired are given only for signed codes.
std::optional<Checked> Check(std::string_view text, std::string_view publicKey, engine::DateTime today,
                             Problem* problem, std::string* why) {
  if (problem) *problem = Problem::None;
  const auto bytes = DecodeText(text);
  if (!bytes)
    return RefuseCode<Checked>(problem, why, Problem::Malformed,
                               fmt::format("not a code of {} characters of the code alphabet", CODE_CHARS));
  // Both views point into `bytes`, which must stay alive and unchanged while they are used.
  // DecodeText has fixed the length at 73, so the split is 9 and 64.
  const std::string_view payload = std::string_view(*bytes).substr(0, PAYLOAD_BYTES);
  const std::string_view signature = std::string_view(*bytes).substr(PAYLOAD_BYTES);
  if (!engine::crypto::VerifyEd25519(publicKey, SignedMessage(payload), signature))
    return RefuseCode<Checked>(problem, why, Problem::Forged, "the signature does not match");
  std::string reason;
  auto coupon = ReadPayload(payload, &reason);
  if (!coupon) return RefuseCode<Checked>(problem, why, Problem::UnknownGrant, reason);
  if (!GrantIsKnown(coupon->grant))
    return RefuseCode<Checked>(problem, why, Problem::UnknownGrant,
                               fmt::format("the catalogue has no {} {}",
                                           coupon->grant.kind == GrantKind::Ball ? "ball" : "item", coupon->grant.id));
  // Compares whole dates, so the last day itself still counts: a coupon ending 2020-01-02 passes
  // at 23:59 that day and is refused on 2020-01-03.
  if (today.Date() > coupon->lastDay)
    return RefuseCode<Checked>(problem, why, Problem::Expired,
                               fmt::format("its last day was {}", coupon->lastDay.ToText().substr(0, 10)));
  return Checked{*coupon, engine::crypto::ToHex(payload)};
}

std::string PublicKey() {
  std::string hex = QUELLBRAND_COUPON_PUBLIC_KEY;
#if QUELLBRAND_COUPON_KEY_FROM_ENV
  if (const char* env = std::getenv("QUELLBRAND_COUPON_PUBLIC_KEY")) {
    const std::string_view v(env);
    // A value of another length or with non-hex characters is ignored and the build's key stays.
    if (v.size() == 64 && engine::crypto::FromHex(v)) hex = v;
  }
#endif
  return engine::crypto::FromHex(hex).value_or(std::string());
}

}  // namespace qb::coupon
