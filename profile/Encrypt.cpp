/*
 * Wraps AES-256-CBC in Base64 so encrypted text can be stored as text, and undoes the two steps in
 * reverse order; a step that fails ends the call with nullopt.
 */
#include "profile/Encrypt.h"

#include <quellbrand/BuildSecrets.h>

#include "engine/io/Base64.h"
#include "engine/io/Crypto.h"
#include "engine/io/Utf.h"

namespace qb {
namespace {

const std::string kZeroIv(engine::crypto::kAesBlockSize, '\0');

}  // namespace

std::optional<std::string> Encrypt::AESEncrypt256(std::string_view Input, std::string_view key) {
  auto cipher = engine::crypto::Aes256CbcEncrypt(Input, key, kZeroIv);
  if (!cipher) return std::nullopt;
  return engine::Base64Encode(*cipher);
}

std::optional<std::string> Encrypt::AESDecrypt256(std::string_view Input, std::string_view key, std::string* error) {
  const auto cipher = engine::Base64Decode(Input);
  if (!cipher) {
    if (error) *error = "not Base64 text";
    return std::nullopt;
  }
  auto plain = engine::crypto::Aes256CbcDecrypt(*cipher, key, kZeroIv, error);
  if (!plain) return std::nullopt;
  // The converted text is thrown away; only its success matters. This catches a wrong key whose
  // result happens to end in valid padding.
  if (!engine::Utf8ToUtf16Le(*plain)) {
    if (error) *error = "decrypted bytes are not UTF-8 text";
    return std::nullopt;
  }
  return plain;
}

std::string_view ProfileStorageKey() { return QUELLBRAND_STORAGE_KEY; }

}  // namespace qb
