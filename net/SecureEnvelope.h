#pragma once
// The backend's message envelope, spoken by the REST client and the backend stand-in alike: a
// request's JSON is signed as a JWS (HS256, compact form) and the token is enciphered with
// AesBodyCipher; a reply is opened the reverse way. The envelope is obfuscation against casual
// readers, not protection: the IV is derived from the key and the body key travels in a header,
// so confidentiality rests on TLS and integrity on the HMAC. Stateless; safe from any thread.
// Every failure raises EnvelopeError before anything is sent or handed on; no key, token or body
// is quoted in its message.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

namespace net {

class EnvelopeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds on everything the envelope reads: a sealed body, and the nesting of any JSON inside.
inline constexpr std::size_t MaxEnvelopeBytes = 1u << 20;
inline constexpr int MaxJsonDepth = 64;

// Parses received JSON text after checking its size and nesting against the bounds above;
// EnvelopeError for text that is too large, too deep or not JSON.
engine::Json ParseBoundedJson(std::string_view text, std::size_t maxBytes = MaxEnvelopeBytes);

// AES-CBC/PKCS#7 keyed by a key text: the key is the UTF-8 of the text with its characters
// reversed (16, 24 or 32 bytes), the IV the UTF-8 of the first 16 characters of that reversed
// text (16 bytes). The same key text always gives the same key and IV.
class AesBodyCipher {
public:
    AesBodyCipher() = delete;
    // Base64 of the cipher text of the plain text's bytes.
    static std::string Encrypt(std::string_view keyText, std::string_view plainText);
    // The plain text of a Base64 cipher text.
    static std::string Decrypt(std::string_view keyText, std::string_view cipherText);
};

// {"typ":<headerType>,"alg":"HS256"} as compact JSON.
std::string JwtHeader(std::string_view headerType);

// The JWS compact form of payload under the signing key (HS256), no claim added.
std::string SignJws(std::string_view payload, std::string_view signingKey, std::string_view headerType);
// The payload of a JWS compact token: exactly three parts, a header whose "alg" is "HS256" (no
// other algorithm, "none" included, is accepted), a matching signature (compared in constant
// time), and an "exp" claim, when present, that is an integer later than nowSeconds.
std::string VerifyJws(std::string_view token, std::string_view signingKey, std::int64_t nowSeconds);

// The body text of a request: SignJws, then AesBodyCipher::Encrypt under the body key.
std::string SealRequest(std::string_view requestJson, std::string_view signingKey, std::string_view bodyKey,
                        std::string_view headerType);
// The JSON text of a reply body sealed as SealRequest does; nowSeconds judges "exp".
std::string OpenReply(std::string_view replyBody, std::string_view bodyKey, std::string_view signingKey,
                      std::int64_t nowSeconds);

// The body key of a token-keyed request: the API token with every occurrence of substring removed.
std::string TokenBodyKey(std::string_view apiToken, std::string_view substring);

} // namespace net
