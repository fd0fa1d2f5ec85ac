#include "net/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <limits>
#include <memory>

namespace net::Crypto {

namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

int CheckedLength(std::string_view input) {
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
        throw CryptoError("input too large");
    return static_cast<int>(input.size());
}

bool IsStandardChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

const EVP_CIPHER* CipherFor(std::size_t keyLength) {
    switch (keyLength) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw CryptoError("AES key must be 16, 24 or 32 bytes");
    }
}

std::string AesCbc(std::string_view key, std::string_view iv, std::string_view input, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (iv.size() != 16)
        throw CryptoError("AES initialisation vector must be 16 bytes");
    if (!encrypt && (input.empty() || input.size() % 16 != 0))
        throw CryptoError("cipher text is not a whole number of blocks");
    const int length = CheckedLength(input);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
        throw CryptoError("AES set-up failed");
    std::string output(input.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), length) != 1)
        throw CryptoError("AES transform failed");
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
        throw CryptoError(encrypt ? "AES transform failed" : "AES padding is wrong");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
    const int length = CheckedLength(bytes);
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes), length);
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw CryptoError("text is not Base64");
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            if (i + 2 < text.size())
                throw CryptoError("text is not Base64");
            ++padding;
        } else if (padding > 0 || !IsStandardChar(c)) {
            throw CryptoError("text is not Base64");
        }
    }
    const int length = CheckedLength(text);
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(text), length);
    if (written < 0)
        throw CryptoError("text is not Base64");
    // EVP_DecodeBlock counts the padding as zero bytes: trim them.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text = Base64Encode(bytes);
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

std::string Base64UrlDecode(std::string_view text) {
    if (text.size() % 4 == 1)
        throw CryptoError("text is not Base64url");
    std::string standard;
    standard.reserve(text.size() + 3);
    for (char c : text) {
        if (c == '-')
            standard.push_back('+');
        else if (c == '_')
            standard.push_back('/');
        else if (c == '+' || c == '/' || c == '=')
            throw CryptoError("text is not Base64url");
        else
            standard.push_back(c);
    }
    while (standard.size() % 4 != 0)
        standard.push_back('=');
    return Base64Decode(standard);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), CheckedLength(key), Bytes(data), data.size(), digest, &length) ==
        nullptr)
        throw CryptoError("HMAC-SHA-256 failed");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Sha256(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(Bytes(data), data.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
    return AesCbc(key, iv, plain, true);
}

std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
    return AesCbc(key, iv, cipher, false);
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw CryptoError("random source failed");
    return bytes;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace net::Crypto
