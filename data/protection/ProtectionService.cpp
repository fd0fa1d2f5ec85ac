/*
 * Turns texts into Base64 ciphertext and back, with everything derived from one key text.
 * ProtectionService chooses between the plain path and the cipher path, Extension derives key and
 * vector, and AesCryptoManager runs the cipher and translates its errors. Writer and reader must
 * agree on the key text and on the build kind, since nothing in the result tells which path made
 * it.
 */
#include "data/protection/ProtectionService.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/loop/Engine.h"
#include "net/Crypto.h"

namespace Services::Protection {
namespace {

// The UTF-16 code units of a UTF-8 text (malformed bytes give U+FFFD each).
std::u16string Utf16Units(std::string_view text) {
    std::u16string units;
    // Enough for any input: no UTF-8 sequence gives more UTF-16 units than it has bytes.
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
                // Keeps the payload bits of the lead byte. For E2 82 AC need is 3, the mask is
                // 0x0F, and value goes 0x2, 0x82, 0x20AC.
                std::uint32_t value = lead & (0xFFu >> (need + 1));
                bool valid = true;
                for (std::size_t k = 1; k < need; ++k) {
                    const auto next = static_cast<std::uint8_t>(text[i + k]);
                    valid = valid && (next & 0xC0u) == 0x80u;
                    value = (value << 6) | (next & 0x3Fu);
                }
                // Rejects overlong forms, such as E0 80 80, which would decode to 0. On any
                // rejection length stays 1, so the following bytes are examined again on their
                // own.
                const std::uint32_t minimum = need == 2 ? 0x80 : (need == 3 ? 0x800 : 0x10000);
                if (valid && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                    codePoint = value;
                    length = need;
                }
            }
        }
        if (codePoint >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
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

// The cipher and Base64 work is the one the backend envelope uses; its errors become this
// service's own.
std::string AesCryptoManager::AESEncryption(std::string_view inputData, std::string_view key,
                                            std::string_view iv) {
    try {
        return net::Crypto::Base64Encode(net::Crypto::AesCbcEncrypt(key, iv, inputData));
    } catch (const net::Crypto::CryptoError& error) {
        throw ProtectionError(std::string("The text could not be encrypted: ") + error.what());
    }
}

std::string AesCryptoManager::AESDecryption(std::string_view inputData, std::string_view key,
                                            std::string_view iv) {
    try {
        return net::Crypto::AesCbcDecrypt(key, iv, net::Crypto::Base64Decode(inputData));
    } catch (const net::Crypto::CryptoError& error) {
        throw ProtectionError(std::string("The text could not be decrypted: ") + error.what());
    }
}

namespace Utils {

std::string Extension::GetKey(std::string_view key) {
    std::u16string units = Utf16Units(key);
    // Doubling happens once: 8 characters become 16, but 15 become 30, which is no AES key length.
    if (units.size() <= 15) {
        const std::vector<char16_t> doubled =
            AddCopyToArray(std::vector<char16_t>(units.begin(), units.end()));
        units.assign(doubled.begin(), doubled.end());
    }
    std::reverse(units.begin(), units.end());
    std::string bytes;
    bytes.reserve(units.size());
    // One byte per unit keeps the length unchanged; a surrogate pair becomes two question marks.
    for (const char16_t unit : units)
        bytes.push_back(unit > 127 ? '?' : static_cast<char>(unit));
    return bytes;
}

std::string Extension::GetIv(std::string_view key) {
    const std::string derived = GetKey(key);
    // After the doubling this is reached only by key texts of 7 units or fewer, since 8 already
    // give 16.
    if (derived.size() < 16)
        throw ProtectionError("The key text is too short to give an initialisation vector");
    return derived.substr(0, 16);
}

std::string Extension::EncryptAES256CBC(std::string_view body, std::string_view key) {
    return AesCryptoManager::AESEncryption(body, GetKey(key), GetIv(key));
}

std::string Extension::DecryptionAES256CBC(std::string_view body, std::string_view key) {
    const std::string derivedKey = GetKey(key);
    // Derived outside the try, so a key text that is too short throws to the caller. A derived key
    // of a wrong length, say 20, fails inside it and gives an empty text, which looks the same as
    // a decrypted empty text.
    const std::string iv = GetIv(key);
    try {
        return AesCryptoManager::AESDecryption(body, derivedKey, iv);
    } catch (const ProtectionError&) {
        return std::string();
    }
}

bool Extension::IsUsableKey(std::string_view key) {
    // Other characters would all become '?', letting different key texts derive the same key. The
    // texts that pass have 8, 12, 16, 24 or 32 characters.
    if (!std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
        return false;
    const std::size_t length = GetKey(key).size();
    return length == 16 || length == 24 || length == 32;
}

} // namespace Utils
} // namespace Services::Protection
