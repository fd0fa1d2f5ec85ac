#pragma once
// Small wrappers over OpenSSL's EVP interface for the stand-ins: random bytes, SHA-256, hex and
// base64url texts, PBKDF2 and HMAC-SHA512, RSA signatures (RS256) over PEM keys. No cipher, hash
// or curve arithmetic of our own. Failures raise PlatformError. Stateless; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Crypto {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::size_t count);
Bytes Sha256(std::string_view data);
std::string Hex(const Bytes& bytes);
std::string Base64Url(std::string_view data);
// Decodes base64url without padding; raises PlatformError for other characters and for a length
// that no bytes encode to (one more than a multiple of four).
std::string FromBase64Url(std::string_view text);
Bytes Pbkdf2Sha512(std::string_view password, std::string_view salt, int iterations, std::size_t length);
Bytes Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, std::size_t length);
Bytes HmacSha512(const Bytes& key, const Bytes& data);
// RS256 over `data` with a PKCS#8 PEM private key; raises PlatformError for a bad key.
std::string SignRs256(std::string_view privateKeyPem, std::string_view data);
// Whether `signature` is a valid RS256 signature of `data` under a PEM public key.
bool VerifyRs256(std::string_view publicKeyPem, std::string_view data, std::string_view signature);
// Compares in time independent of where the texts differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

} // namespace platform::Crypto
