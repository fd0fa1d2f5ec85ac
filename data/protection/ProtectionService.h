#pragma once
// Local data protection of texts kept on the device (the profile in the preferences store):
// AES-CBC with PKCS#7 padding, the result as standard Base64. Key and initialisation vector are
// both derived from one key text, so the same text always gives the same ciphertext: this keeps
// casual readers and editors out, it does not protect against anyone holding the application.
// Data texts are UTF-8 and go through unchanged (bytes in, bytes out). In debug builds the texts
// stay plain. Stateless: every call takes the key text; safe from any thread. Key texts are
// never logged.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Services::Protection {

// A key text whose derived key is not 16, 24 or 32 characters long, or a transform failure
// during encryption.
class ProtectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProtectionService {
public:
    ProtectionService() = delete;

    // True in debug builds (the running engine's flag; false without an engine).
    static bool IsCleanData();
    // Debug builds: the data unchanged; otherwise EncryptAES256CBC.
    static std::string Encryption(std::string_view data, std::string_view key);
    // Debug builds: the data unchanged; otherwise DecryptionAES256CBC.
    static std::string Decryption(std::string_view data, std::string_view key);
};

class AesCryptoManager {
public:
    AesCryptoManager() = delete;

    // Base64 of AES-CBC/PKCS#7 of the data's bytes; the key's length (16, 24 or 32 bytes) picks
    // AES-128, -192 or -256; the vector must be 16 bytes. ProtectionError otherwise.
    static std::string AESEncryption(std::string_view inputData, std::string_view key, std::string_view iv);
    // The inverse; ProtectionError for bad Base64, length, padding or key.
    static std::string AESDecryption(std::string_view inputData, std::string_view key, std::string_view iv);
};

namespace Utils {

class Extension {
public:
    Extension() = delete;

    static std::string EncryptAES256CBC(std::string_view body, std::string_view key);
    // Any failure of the decryption itself yields an empty text. ProtectionError when the key
    // text is too short to give a 16-character vector.
    static std::string DecryptionAES256CBC(std::string_view body, std::string_view key);
    // The key text's characters (doubled when there are 15 or fewer), reversed, as ASCII bytes
    // (a character above 127 becomes '?').
    static std::string GetKey(std::string_view key);
    // The first 16 characters of GetKey; ProtectionError when there are fewer.
    static std::string GetIv(std::string_view key);
    // The array followed by a copy of itself.
    template <class T> static std::vector<T> AddCopyToArray(const std::vector<T>& array) {
        std::vector<T> doubled;
        doubled.reserve(array.size() * 2);
        doubled.insert(doubled.end(), array.begin(), array.end());
        doubled.insert(doubled.end(), array.begin(), array.end());
        return doubled;
    }
    // Whether the key text derives a usable key (16, 24 or 32 characters) and is plain ASCII.
    static bool IsUsableKey(std::string_view key);
};

} // namespace Utils
} // namespace Services::Protection
