#pragma once
// The cryptographic primitives of the backend protocol, on OpenSSL: Base64 (standard and URL
// forms), HMAC-SHA-256, SHA-256, AES-CBC with PKCS#7 padding, strong random bytes and a
// constant-time comparison. Stateless; safe from any thread. Every failure raises CryptoError;
// no key or input is quoted in its message.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace net::Crypto {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: only the standard alphabet with correct "=" padding; CryptoError otherwise.
std::string Base64Decode(std::string_view text);
// URL alphabet without padding.
std::string Base64UrlEncode(std::string_view bytes);
// URL alphabet; padding is not accepted. CryptoError for any other character or length.
std::string Base64UrlDecode(std::string_view text);

std::string HmacSha256(std::string_view key, std::string_view data);
std::string Sha256(std::string_view data);

// key: 16, 24 or 32 bytes (AES-128/192/256); iv: 16 bytes. CryptoError for other sizes, and on
// decryption for a length that is no whole number of blocks or a wrong padding.
std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

std::string RandomBytes(std::size_t count);
// Equal lengths and bytes, in time that depends only on the lengths.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace net::Crypto
