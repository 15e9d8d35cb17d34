/*
 * Wraps OpenSSL's EVP calls for Ed25519 so that callers deal only in raw byte strings. Key bytes
 * that come in are size-checked, turned into an EVP_PKEY and then used for a one-shot sign or
 * verify, or to read back the public half. OpenSSL objects sit in unique_ptrs, so the early
 * returns free them too. No state is kept between calls.
 */
#include "engine/io/Signature.h"

#include <openssl/evp.h>

#include <memory>

namespace engine::crypto {
namespace {

struct PkeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
struct SigMdDeleter {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using SigMdCtx = std::unique_ptr<EVP_MD_CTX, SigMdDeleter>;

const unsigned char* SigBytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Shared by signing and public key derivation. The size is checked first, so a wrong length and a
// refusal by OpenSSL both reach the caller as a null pointer.
PkeyPtr Ed25519Private(std::string_view seed) {
  if (seed.size() != kEd25519PrivateKeySize) return nullptr;
  return PkeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, SigBytes(seed), seed.size()));
}

std::optional<std::string> Ed25519RawPublic(EVP_PKEY* key) {
  std::string out(kEd25519PublicKeySize, '\0');
  // In and out: OpenSSL reads it as the buffer's capacity and writes back the length used, which
  // is then compared with the expected 32.
  std::size_t size = out.size();
  if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(out.data()), &size) != 1 ||
      size != kEd25519PublicKeySize)
    return std::nullopt;
  return out;
}

}  // namespace

bool VerifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature) {
  if (publicKey.size() != kEd25519PublicKeySize || signature.size() != kEd25519SignatureSize) return false;
  PkeyPtr key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, SigBytes(publicKey), publicKey.size()));
  if (!key) return false;
  SigMdCtx ctx(EVP_MD_CTX_new());
  // The digest argument must stay null, because Ed25519 does its own hashing and OpenSSL rejects a
  // separately named digest.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Compared with 1 rather than tested for non-zero: a mismatch gives 0, but other errors may give
  // a negative value, which would convert to true.
  return EVP_DigestVerify(ctx.get(), SigBytes(signature), signature.size(), SigBytes(message), message.size()) == 1;
}

std::optional<std::string> SignEd25519(std::string_view privateKey, std::string_view message) {
  PkeyPtr key = Ed25519Private(privateKey);
  if (!key) return std::nullopt;
  SigMdCtx ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
  std::string out(kEd25519SignatureSize, '\0');
  std::size_t size = out.size();
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, SigBytes(message), message.size()) !=
          1 ||
      size != kEd25519SignatureSize)
    return std::nullopt;
  return out;
}

std::optional<Ed25519KeyPair> GenerateEd25519() {
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                  &EVP_PKEY_CTX_free);
  EVP_PKEY* raw = nullptr;
  // The order matters: the context is tested before it is used, and init must precede keygen. On
  // success raw holds a new key that this function owns, so the next step wraps it at once.
  if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1) return std::nullopt;
  PkeyPtr key(raw);
  Ed25519KeyPair pair;
  pair.privateKey.assign(kEd25519PrivateKeySize, '\0');
  std::size_t size = pair.privateKey.size();
  if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(pair.privateKey.data()), &size) != 1 ||
      size != kEd25519PrivateKeySize)
    return std::nullopt;
  auto pub = Ed25519RawPublic(key.get());
  if (!pub) return std::nullopt;
  pair.publicKey = std::move(*pub);
  return pair;
}

std::optional<std::string> Ed25519PublicKeyOf(std::string_view privateKey) {
  PkeyPtr key = Ed25519Private(privateKey);
  if (!key) return std::nullopt;
  return Ed25519RawPublic(key.get());
}

}  // namespace engine::crypto
