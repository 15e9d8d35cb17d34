/*
 * Encrypts, decrypts and hashes through OpenSSL's EVP interface and converts bytes to and from
 * hexadecimal. Both cipher directions go through Run, which checks the sizes before it touches
 * OpenSSL, then keeps to the order of init, update and final. A cipher failure ends in nullopt
 * with a short reason, and no partial output reaches the caller.
 */
#include "engine/io/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace engine::crypto {
namespace {

struct CtxDeleter {
  // Lets each early return in Run free the context.
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::optional<std::string> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

std::optional<std::string> Run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv,
                               std::string* error) {
  if (key.size() != kAesKeySize) return Fail(error, "the key must be 32 bytes");
  if (iv.size() != kAesBlockSize) return Fail(error, "the IV must be 16 bytes");
  // Only decryption needs whole blocks; encryption pads its input, even an empty one, to a full
  // block.
  if (!encrypt && (in.empty() || in.size() % kAesBlockSize != 0)) {
    return Fail(error, "the cipher text is not a whole number of 16-byte blocks");
  }
  // EVP_CipherUpdate takes its length as an int; the margin of two blocks keeps the padded length
  // within int as well.
  if (in.size() > static_cast<std::size_t>(INT32_MAX) - 2 * kAesBlockSize) return Fail(error, "input too large");
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Fail(error, "out of memory");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1) {
    return Fail(error, "cipher setup failed");
  }
  // One spare block covers the padding: 16 bytes of plain text become 32 of cipher text.
  std::string out(in.size() + kAesBlockSize, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0, last = 0;
  if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(in), static_cast<int>(in.size())) != 1) {
    return Fail(error, "cipher failed");
  }
  // When decrypting, the last block is held back until this call, which checks and removes its
  // padding.
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
    return Fail(error, encrypt ? "cipher failed" : "bad padding (wrong key or damaged data)");
  }
  // Cuts the spare room: 20 plain bytes give 16 from the update and 16 from the final call, so 32
  // of 36 stay.
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                            std::string* error) {
  return Run(true, plain, key, iv, error);
}

std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                                            std::string* error) {
  return Run(false, cipher, key, iv, error);
}

std::array<std::uint8_t, 20> Sha1(std::string_view bytes) {
  std::array<std::uint8_t, 20> digest{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha1(), nullptr);
  return digest;
}

std::string ToHex(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // Both digits fit in 4 bits: "4a" gives 4 << 4 | 10 = 74.
    out += static_cast<char>(hi << 4 | lo);
  }
  return out;
}

}  // namespace engine::crypto
