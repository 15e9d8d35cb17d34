#pragma once
// Ed25519 signatures (RFC 8032) on OpenSSL 3. Keys are raw bytes: a public key is 32 bytes, a private
// key the 32-byte seed; a signature is 64 bytes. Byte strings travel in std::string. Nothing here logs
// keys or messages.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

inline constexpr std::size_t kEd25519PublicKeySize = 32;
inline constexpr std::size_t kEd25519PrivateKeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;

/// True only when `signature` is a valid signature of `message` under `publicKey`; any key or signature
/// of the wrong size, or a key that is not a curve point, is simply not valid.
bool VerifyEd25519(std::string_view publicKey, std::string_view message, std::string_view signature);

/// The signature of `message` under the private key (the seed); nullopt for a key of the wrong size.
std::optional<std::string> SignEd25519(std::string_view privateKey, std::string_view message);

struct Ed25519KeyPair {
  std::string privateKey, publicKey;
};
/// A fresh key pair from the system's random source; nullopt if it cannot be made.
std::optional<Ed25519KeyPair> GenerateEd25519();
/// The public key of a private key (the seed); nullopt for a key of the wrong size.
std::optional<std::string> Ed25519PublicKeyOf(std::string_view privateKey);

}  // namespace engine::crypto
