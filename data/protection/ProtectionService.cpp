#include "data/protection/ProtectionService.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <openssl/evp.h>

#include "engine/loop/Engine.h"

namespace Services::Protection {
namespace {

// The UTF-16 code units of a UTF-8 text (malformed bytes give U+FFFD each).
std::u16string Utf16Units(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::uint32_t codePoint = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            codePoint = lead;
        } else if (lead >= 0xC2 && lead < 0xF5) {
            const std::size_t need = lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4);
            if (i + need <= text.size()) {
                std::uint32_t value = lead & (0xFFu >> (need + 1));
                bool valid = true;
                for (std::size_t k = 1; k < need; ++k) {
                    const auto next = static_cast<std::uint8_t>(text[i + k]);
                    valid = valid && (next & 0xC0u) == 0x80u;
                    value = (value << 6) | (next & 0x3Fu);
                }
                const std::uint32_t minimum = need == 2 ? 0x80 : (need == 3 ? 0x800 : 0x10000);
                if (valid && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                    codePoint = value;
                    length = need;
                }
            }
        }
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(codePoint));
        }
        i += length;
    }
    return units;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const EVP_CIPHER* CipherFor(std::size_t keyLength) {
    switch (keyLength) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw ProtectionError("The derived key must be 16, 24 or 32 characters long");
    }
}

enum class AesDirection { Encrypt, Decrypt };

// One whole transform; false when OpenSSL refuses (for decryption: a bad length or padding).
bool Transform(AesDirection direction, std::string_view input, std::string_view key, std::string_view iv,
               std::string& output) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (iv.size() != 16)
        throw ProtectionError("The initialisation vector must be 16 characters long");
    if (input.size() > static_cast<std::size_t>(INT32_MAX - 32))
        throw ProtectionError("The text is too long to transform");
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        throw ProtectionError("No cipher context");
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()),
                          direction == AesDirection::Encrypt ? 1 : 0) != 1)
        return false;
    output.assign(input.size() + 16, '\0');
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return false;
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finalWritten) != 1)
        return false;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return true;
}

std::string Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard Base64 with "=" padding, nothing else; false for any other text.
bool Base64Decode(std::string_view text, std::string& bytes) {
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i]))
            return false;
    if (text.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    bytes.assign(text.size() / 4 * 3 + 1, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return true;
}

} // namespace

bool ProtectionService::IsCleanData() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr && engine->IsDebugBuild();
}

std::string ProtectionService::Encryption(std::string_view data, std::string_view key) {
    if (IsCleanData())
        return std::string(data);
    return Utils::Extension::EncryptAES256CBC(data, key);
}

std::string ProtectionService::Decryption(std::string_view data, std::string_view key) {
    if (IsCleanData())
        return std::string(data);
    return Utils::Extension::DecryptionAES256CBC(data, key);
}

std::string AesCryptoManager::AESEncryption(std::string_view inputData, std::string_view key,
                                            std::string_view iv) {
    std::string cipherText;
    if (!Transform(AesDirection::Encrypt, inputData, key, iv, cipherText))
        throw ProtectionError("The text could not be encrypted");
    return Base64Encode(cipherText);
}

std::string AesCryptoManager::AESDecryption(std::string_view inputData, std::string_view key,
                                            std::string_view iv) {
    std::string cipherText;
    if (!Base64Decode(inputData, cipherText))
        throw ProtectionError("The text is not Base64");
    std::string plain;
    if (!Transform(AesDirection::Decrypt, cipherText, key, iv, plain))
        throw ProtectionError("The text could not be decrypted");
    return plain;
}

namespace Utils {

std::string Extension::GetKey(std::string_view key) {
    std::u16string units = Utf16Units(key);
    if (units.size() <= 15) {
        const std::vector<char16_t> doubled =
            AddCopyToArray(std::vector<char16_t>(units.begin(), units.end()));
        units.assign(doubled.begin(), doubled.end());
    }
    std::reverse(units.begin(), units.end());
    std::string bytes;
    bytes.reserve(units.size());
    for (const char16_t unit : units)
        bytes.push_back(unit > 127 ? '?' : static_cast<char>(unit));
    return bytes;
}

std::string Extension::GetIv(std::string_view key) {
    const std::string derived = GetKey(key);
    if (derived.size() < 16)
        throw ProtectionError("The key text is too short to give an initialisation vector");
    return derived.substr(0, 16);
}

std::string Extension::EncryptAES256CBC(std::string_view body, std::string_view key) {
    return AesCryptoManager::AESEncryption(body, GetKey(key), GetIv(key));
}

std::string Extension::DecryptionAES256CBC(std::string_view body, std::string_view key) {
    const std::string derivedKey = GetKey(key);
    const std::string iv = GetIv(key);
    try {
        return AesCryptoManager::AESDecryption(body, derivedKey, iv);
    } catch (const ProtectionError&) {
        return std::string();
    }
}

bool Extension::IsUsableKey(std::string_view key) {
    if (!std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
        return false;
    const std::size_t length = GetKey(key).size();
    return length == 16 || length == 24 || length == 32;
}

} // namespace Utils
} // namespace Services::Protection
