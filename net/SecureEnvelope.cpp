/*
 * Seals request text and opens reply text by nesting two layers, a signed token inside an
 * enciphered Base64 body. Outbound, SealRequest signs first and enciphers the finished token;
 * inbound, OpenReply deciphers first and passes the result to VerifyJws, which returns the payload
 * only after the form, algorithm, signature and expiry checks have passed. Both cipher directions
 * get key and IV from DeriveKey, so the two ends agree whenever they hold the same key text.
 * Received JSON goes through ParseBoundedJson, and CryptoError is turned into EnvelopeError here.
 * No state is kept between calls.
 */
#include "net/SecureEnvelope.h"

#include <algorithm>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "net/Crypto.h"

namespace net {

namespace {

// Splits UTF-8 text into its characters (code points); EnvelopeError for invalid UTF-8.
std::vector<std::string_view> Characters(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> characters;
    characters.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0x80)
            throw EnvelopeError("key text is not UTF-8");
        // Checked before the continuation bytes are read, so a character cut off at the end of the
        // text throws instead of reading past it.
        if (i + length > text.size())
            throw EnvelopeError("key text is not UTF-8");
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                throw EnvelopeError("key text is not UTF-8");
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

struct KeyAndIv {
    std::string key;
    std::string iv;
};

// For the 24 ASCII characters "abcdefghijklmnopqrstuvwx" the key is "xwvutsrqponmlkjihgfedcba" and
// the IV its first 16 bytes, "xwvutsrqponmlkji".
KeyAndIv DeriveKey(std::string_view keyText) {
    auto characters = Characters(keyText);
    if (characters.size() < 16)
        throw EnvelopeError("key text is shorter than 16 characters");
    // Whole characters are reversed, not bytes, so a multi-byte character keeps its byte order.
    std::reverse(characters.begin(), characters.end());
    KeyAndIv derived;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        derived.key.append(characters[i]);
        if (i < 16)
            derived.iv.append(characters[i]);
    }
    // Sizes are counted in bytes, so 16 characters with a two-byte one among them make 17 bytes
    // and are refused.
    if (derived.key.size() != 16 && derived.key.size() != 24 && derived.key.size() != 32)
        throw EnvelopeError("key text does not encode to 16, 24 or 32 bytes");
    if (derived.iv.size() != 16)
        throw EnvelopeError("key text's first 16 characters do not encode to 16 bytes");
    return derived;
}

// Runs ahead of the parser to bound its nesting: the 64th open bracket passes, the 65th throws.
// Brackets inside strings don't count, and unbalanced ones are left for the parser to reject.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MaxJsonDepth)
                throw EnvelopeError("JSON nested too deeply");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

} // namespace

engine::Json ParseBoundedJson(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes)
        throw EnvelopeError("JSON text too large");
    CheckDepth(text);
    try {
        return engine::JsonUtility::Parse(text);
    } catch (const engine::JsonError& error) {
        // The reader's message gives the byte and quotes nothing of the text.
        throw EnvelopeError(std::string("text is not JSON: ") + error.what());
    }
}

std::string AesBodyCipher::Encrypt(std::string_view keyText, std::string_view plainText) {
    const KeyAndIv derived = DeriveKey(keyText);
    try {
        return Crypto::Base64Encode(Crypto::AesCbcEncrypt(derived.key, derived.iv, plainText));
    } catch (const Crypto::CryptoError& error) {
        throw EnvelopeError(error.what());
    }
}

std::string AesBodyCipher::Decrypt(std::string_view keyText, std::string_view cipherText) {
    const KeyAndIv derived = DeriveKey(keyText);
    // The limit applies to the Base64 text, before any decoding is done.
    if (cipherText.size() > MaxEnvelopeBytes)
        throw EnvelopeError("sealed body too large");
    try {
        return Crypto::AesCbcDecrypt(derived.key, derived.iv, Crypto::Base64Decode(cipherText));
    } catch (const Crypto::CryptoError& error) {
        throw EnvelopeError(error.what());
    }
}

std::string JwtHeader(std::string_view headerType) {
    engine::Json header = engine::Json::object();
    header["typ"] = std::string(headerType);
    header["alg"] = "HS256";
    return engine::JsonUtility::Dump(header);
}

std::string SignJws(std::string_view payload, std::string_view signingKey, std::string_view headerType) {
    std::string signingInput = Crypto::Base64UrlEncode(JwtHeader(headerType));
    signingInput += '.';
    // The signature covers the encoded header, the dot and the encoded payload, not the raw JSON.
    signingInput += Crypto::Base64UrlEncode(payload);
    const std::string signature = Crypto::HmacSha256(signingKey, signingInput);
    return signingInput + "." + Crypto::Base64UrlEncode(signature);
}

std::string VerifyJws(std::string_view token, std::string_view signingKey, std::int64_t nowSeconds) {
    if (token.size() > MaxEnvelopeBytes)
        throw EnvelopeError("token too large");
    const std::size_t first = token.find('.');
    // A missing first dot is carried over as npos, because npos + 1 would wrap to 0 and restart
    // the search. In "aa.bb.cc" first is 2 and second is 5, so the signing input is "aa.bb".
    const std::size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        throw EnvelopeError("token does not have three parts");
    // The HMAC is taken over the text as received; encoding the parts again could give different
    // bytes.
    const std::string_view signingInput = token.substr(0, second);
    std::string header;
    std::string payload;
    std::string signature;
    try {
        header = Crypto::Base64UrlDecode(token.substr(0, first));
        payload = Crypto::Base64UrlDecode(token.substr(first + 1, second - first - 1));
        signature = Crypto::Base64UrlDecode(token.substr(second + 1));
    } catch (const Crypto::CryptoError&) {
        throw EnvelopeError("token part is not Base64url");
    }
    // The header is read before the signature is checked, so its size and depth are bounded like
    // any other received text.
    const engine::Json headerJson = ParseBoundedJson(header);
    if (!headerJson.is_object() || !headerJson.contains("alg") || headerJson["alg"] != "HS256")
        throw EnvelopeError("token algorithm is not HS256");
    if (!Crypto::ConstantTimeEquals(signature, Crypto::HmacSha256(signingKey, signingInput)))
        throw EnvelopeError("token signature does not match");
    // Only a JSON object naming "exp" can carry that claim; other payloads are handed on as they
    // are (their reader parses them anyway), so a large reply is not parsed twice here.
    if (payload.find("\"exp\"") == std::string::npos)
        return payload;
    const engine::Json payloadJson = ParseBoundedJson(payload);
    // The text search may also have hit a string value or a nested object; only a top-level "exp"
    // is judged.
    if (payloadJson.is_object() && payloadJson.contains("exp")) {
        const engine::Json& exp = payloadJson["exp"];
        if (!exp.is_number_integer())
            throw EnvelopeError("token exp claim is not an integer");
        // The expiry second itself is already too late: an exp of 1000 passes at 999 and fails at
        // 1000.
        if (exp.get<std::int64_t>() <= nowSeconds)
            throw EnvelopeError("token has expired");
    }
    return payload;
}

std::string SealRequest(std::string_view requestJson, std::string_view signingKey, std::string_view bodyKey,
                        std::string_view headerType) {
    return AesBodyCipher::Encrypt(bodyKey, SignJws(requestJson, signingKey, headerType));
}

std::string OpenReply(std::string_view replyBody, std::string_view bodyKey, std::string_view signingKey,
                      std::int64_t nowSeconds) {
    // The keys come in the opposite order to SealRequest's, and since all are string views the
    // compiler won't notice a swap.
    return VerifyJws(AesBodyCipher::Decrypt(bodyKey, replyBody), signingKey, nowSeconds);
}

std::string TokenBodyKey(std::string_view apiToken, std::string_view substring) {
    std::string key(apiToken);
    // An empty substring would match at 0 and erase nothing, so the loop below would never end.
    if (substring.empty())
        return key;
    // The search resumes where the text was cut, not at the start: removing "ab" from "aabb"
    // leaves "ab".
    for (std::size_t at = key.find(substring); at != std::string::npos; at = key.find(substring, at))
        key.erase(at, substring.size());
    return key;
}

} // namespace net
