#include "platform/crypto/Crypto.h"

#include <memory>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include "platform/PlatformError.h"

namespace platform::Crypto {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

Bio MemoryBio(std::string_view pem) {
    if (pem.size() > 64 * 1024)
        throw PlatformError("A key text is too large");
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    if (!bio)
        throw PlatformError("Out of memory reading a key");
    return bio;
}

Key RsaKey(Key key, const char* what) {
    if (!key)
        throw PlatformError(std::string("The ") + what + " is not a PEM key");
    if (EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA || EVP_PKEY_get_bits(key.get()) < 2048)
        throw PlatformError(std::string("The ") + what + " is not an RSA key of at least 2048 bits");
    return key;
}

} // namespace

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw PlatformError("The random source failed");
    return bytes;
}

Bytes Sha256(std::string_view data) {
    Bytes digest(32);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw PlatformError("SHA-256 failed");
    return digest;
}

std::string Hex(const Bytes& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string Base64Url(std::string_view data) {
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : data) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += kBase64Url[(buffer >> bits) & 63];
        }
    }
    if (bits > 0)
        text += kBase64Url[(buffer << (6 - bits)) & 63];
    return text;
}

std::string FromBase64Url(std::string_view text) {
    // The last group holds two or three characters for one or two bytes; a lone character holds
    // six bits, which no byte fills.
    if (text.size() % 4 == 1)
        throw PlatformError("Not a base64url text");
    std::string data;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::char_traits<char>::find(kBase64Url, 64, c);
        if (!at)
            throw PlatformError("Not a base64url text");
        buffer = (buffer << 6) | static_cast<std::uint32_t>(at - kBase64Url);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            data += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return data;
}

static Bytes Pbkdf2(const EVP_MD* digest, std::string_view password, std::string_view salt, int iterations,
                    std::size_t length) {
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, digest, static_cast<int>(length), out.data()) != 1)
        throw PlatformError("PBKDF2 failed");
    return out;
}

Bytes Pbkdf2Sha512(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
    return Pbkdf2(EVP_sha512(), password, salt, iterations, length);
}

Bytes Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
    return Pbkdf2(EVP_sha256(), password, salt, iterations, length);
}

Bytes HmacSha512(const Bytes& key, const Bytes& data) {
    Bytes out(64);
    unsigned int length = 0;
    if (!HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out.data(),
              &length))
        throw PlatformError("HMAC-SHA512 failed");
    out.resize(length);
    return out;
}

std::string SignRs256(std::string_view privateKeyPem, std::string_view data) {
    Bio bio = MemoryBio(privateKeyPem);
    Key key = RsaKey(Key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free),
                     "ID-token signing key");
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1)
        throw PlatformError("RS256 signing failed");
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        throw PlatformError("RS256 signing failed");
    signature.resize(length);
    return signature;
}

bool VerifyRs256(std::string_view publicKeyPem, std::string_view data, std::string_view signature) {
    Bio bio = MemoryBio(publicKeyPem);
    Key key = RsaKey(Key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free),
                     "ID-token public key");
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        throw PlatformError("RS256 verification failed to start");
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace platform::Crypto
