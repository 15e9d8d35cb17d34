// Coupon codes as a player types them, and the coupon file as the game loads it at start. The first byte
// picks which. A text that reads as a code has one canonical form and a payload that writes back to the
// same bytes; a genuine code for what it reads always checks. A coupon file is taken in or kept aside,
// and the book then still redeems a code exactly once.
#include <string>

#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Signature.h"
#include "engine/platform/DateTime.h"
#include "profile/CouponBook.h"
#include "profile/CouponCode.h"
#include "profile/Encrypt.h"

namespace {
engine::crypto::Ed25519KeyPair g_key;
const engine::DateTime kToday = *engine::DateTime::FromFields(2026, 12, 25);
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  g_key = *engine::crypto::GenerateEd25519();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto body = fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    if (const auto bytes = qb::coupon::DecodeText(body)) {
      const std::string payload = bytes->substr(0, qb::coupon::PAYLOAD_BYTES);
      const std::string signature = bytes->substr(qb::coupon::PAYLOAD_BYTES);
      fuzz::Check(qb::coupon::DecodeText(qb::coupon::FormatCode(payload, signature)) == bytes,
                  "a code does not read back after writing");
      if (const auto coupon = qb::coupon::ReadPayload(payload)) {
        fuzz::Check(qb::coupon::Payload(*coupon) == payload, "a payload does not write back to its bytes");
        const auto code = qb::coupon::Issue(*coupon, g_key.privateKey);
        fuzz::Check(code.has_value(), "a payload that reads cannot be signed");
        qb::coupon::Problem problem;
        const bool ok = qb::coupon::Check(*code, g_key.publicKey, kToday, &problem).has_value();
        fuzz::Check(ok || problem == qb::coupon::Problem::Expired || problem == qb::coupon::Problem::UnknownGrant,
                    "a genuine code was refused as malformed or forged");
      }
    }
    (void)qb::coupon::Check(body, g_key.publicKey, kToday);
    return 0;
  }
  fuzz::ClearDataDir();
  const auto cipher = qb::Encrypt::AESEncrypt256(body, qb::ProfileStorageKey());
  fuzz::Check(cipher.has_value(), "the storage key does not encrypt");
  const auto file = fuzz::DataDir() / qb::CouponBook::FILE_NAME;
  fuzz::Check(engine::Files::WriteAtomic(file, *cipher), "the fuzz input could not be written");
  auto& book = qb::CouponBook::Instance();
  fuzz::Check(!book.HasPending(), "a pending grant was left after the start");
  const std::size_t used = book.UsedCount();
  const auto code = qb::coupon::Issue({{qb::coupon::GrantKind::Diamonds, 0, 5}, kToday, 4242}, g_key.privateKey);
  const auto first = book.Redeem(*code, kToday, g_key.publicKey);
  fuzz::Check(first.outcome != qb::CouponBook::Outcome::Refused, "a genuine code was refused");
  fuzz::Check(book.Redeem(*code, kToday, g_key.publicKey).outcome == qb::CouponBook::Outcome::AlreadyUsed,
              "a code was redeemed twice");
  qb::CouponBook::ResetForTests();
  fuzz::Check(qb::CouponBook::Instance().UsedCount() == used + (first.outcome == qb::CouponBook::Outcome::Granted),
              "the used codes did not read back");
  return 0;
}
