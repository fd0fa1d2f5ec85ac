// The protection service's decrypt path: any stored text under a usable key decrypts to a text or
// to nothing (the service's answer to a failed decryption), the raw decryption raises only
// ProtectionError, any key text is either refused with ProtectionError or used, and what is
// encrypted decrypts back to itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/protection/ProtectionService.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Services::Protection::AesCryptoManager;
using Services::Protection::ProtectionError;
using Services::Protection::Utils::Extension;

// Key texts of every length the service accepts: 8, 12 and 16 characters (doubled to 16, 24 and
// 32), 24 and 32.
constexpr std::string_view kKeys[] = {"fuzz-key", "fuzz-key-12c", "fuzzing-key-16ch",
                                      "fuzzing-key-of-24-chars!", "fuzzing-key-of-thirty-two-chars!"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    const std::string_view key = kKeys[data[0] % std::size(kKeys)];
    const std::string_view body = fuzz::Text(data + 1, size - 1);

    Extension::DecryptionAES256CBC(body, key); // a text, or nothing when it does not decrypt
    try {
        AesCryptoManager::AESDecryption(body, Extension::GetKey(key), Extension::GetIv(key));
    } catch (const ProtectionError&) {
    }
    fuzz::Check(Extension::DecryptionAES256CBC(Extension::EncryptAES256CBC(body, key), key) == body,
                "what is encrypted decrypts back to itself");

    // The body as a key text.
    try {
        Extension::DecryptionAES256CBC("AAAAAAAAAAAAAAAAAAAAAA==", body);
    } catch (const ProtectionError&) {
    }
    return 0;
}
