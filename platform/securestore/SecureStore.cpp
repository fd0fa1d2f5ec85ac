/*
 * Holds a map of texts in memory and mirrors it to one enciphered file. Every operation goes
 * through Load first, which raises on a bad key and otherwise reads the file once. Set and Remove
 * change the map, then have Save seal and rewrite the whole of it; if that raises, they undo the
 * change so memory and file agree. The file is a 32-byte header (4 bytes magic, 12 nonce, 16 tag)
 * followed by the ciphertext of a JSON object, and Load and Save must agree on that layout.
 */
#include "platform/securestore/SecureStore.h"

#include <limits>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/PlatformError.h"
#include "platform/storage/PrivateFile.h"
#include "platform/storage/StateFile.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'R', 'S', 'S', '1'};
// 12 bytes is the default GCM nonce length in OpenSSL, which is why neither Load nor Save sets a
// length on the context.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + kNonceBytes + kTagBytes;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Returns -1 for a character that is no hexadecimal digit; 'b' and 'B' both give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The EVP calls take lengths as int, so a larger size must raise here rather than be narrowed to a
// wrong or negative one.
int Length(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw PlatformError("The secure store is too large");
    return static_cast<int>(size);
}

} // namespace

SecureStore::SecureStore(std::filesystem::path dataFolder, std::string hexKey)
    : m_file(std::move(dataFolder) / kFileName) {
    // The constructor doesn't throw on a bad key: it keeps the message in m_keyProblem, and Load
    // raises it on each use.
    if (hexKey.size() != 64) {
        m_keyProblem =
            "The secure-store key is not set (the setting \"secureStoreKey\" needs 64 hexadecimal digits)";
        return;
    }
    for (std::size_t i = 0; i < hexKey.size(); i += 2) {
        const int high = HexDigit(hexKey[i]);
        const int low = HexDigit(hexKey[i + 1]);
        if (high < 0 || low < 0) {
            // Drops the bytes decoded so far, so m_key is either empty or the full 32 bytes that
            // AES-256 reads through a bare pointer.
            m_key.clear();
            m_keyProblem = "The secure-store key is not hexadecimal";
            return;
        }
        // Two digits make one byte: "3f" gives 3 * 16 + 15 = 63.
        m_key.push_back(static_cast<unsigned char>(high * 16 + low));
    }
}

void SecureStore::Load() {
    // Comes before the file is touched. Otherwise a missing key would look like a file that cannot
    // be opened, and intact content would be set aside.
    if (!m_keyProblem.empty())
        throw PlatformError(m_keyProblem);
    if (m_loaded)
        return;
    std::map<std::string, std::string> values;
    const bool whole = StateFile::Read(
        m_file, kMaxFileBytes, "The secure store", "starts empty", [&](const std::string& stored) {
            // A copy: the tag is handed to the cipher through a writable pointer.
            std::string bytes = stored;
            // The size is tested first, since the pointers below reach up to byte 32. A file of
            // exactly 32 bytes passes here with an empty ciphertext.
            if (bytes.size() < kHeaderBytes || bytes.compare(0, sizeof(kMagic), kMagic, sizeof(kMagic)) != 0)
                throw PlatformError("The secure store " + m_file.string() + " is not a secure-store file");
            const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data() + sizeof(kMagic));
            auto* tag = reinterpret_cast<unsigned char*>(bytes.data() + sizeof(kMagic) + kNonceBytes);
            const auto* cipher = reinterpret_cast<const unsigned char*>(bytes.data() + kHeaderBytes);
            const std::size_t cipherBytes = bytes.size() - kHeaderBytes;
            std::string plain(cipherBytes, '\0');
            CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
            int produced = 0;
            int finalBytes = 0;
            // The order matters: the expected tag must be set before the final call, which is
            // where GCM checks it. Until that succeeds the bytes in plain are unauthenticated, so
            // nothing parses them earlier.
            const bool opened =
                context &&
                EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), nonce) == 1 &&
                EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &produced,
                                  cipher, Length(cipherBytes)) == 1 &&
                EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) ==
                    1 &&
                EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + produced,
                                    &finalBytes) == 1;
            if (!opened)
                throw PlatformError("The secure store " + m_file.string() +
                                    " cannot be opened with the configured key (damaged, or another key)");
            plain.resize(static_cast<std::size_t>(produced + finalBytes));
            const nlohmann::json json =
                PrivateFile::ParseBounded(plain, "The secure store", kMaxFileBytes, 2);
            if (!json.is_object())
                throw PlatformError("The secure store " + m_file.string() + " does not hold a key-value map");
            for (const auto& [key, value] : json.items()) {
                if (!value.is_string())
                    throw PlatformError("The secure store " + m_file.string() +
                                        " holds a value that is not a text");
                values.emplace(key, value.get<std::string>());
            }
        });
    // The reader may have added some entries before it met a bad one; a partly read store must not
    // pass for the content.
    if (!whole)
        values.clear();
    m_values = std::move(values);
    // Set last, so if anything above raises, the next use tries the file again.
    m_loaded = true;
}

void SecureStore::Save() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : m_values)
        json[key] = value;
    // Bytes that are not valid UTF-8 are written as the replacement character instead of making
    // dump throw.
    const std::string plain = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string bytes(kHeaderBytes + plain.size(), '\0');
    bytes.replace(0, sizeof(kMagic), kMagic, sizeof(kMagic));
    auto* nonce = reinterpret_cast<unsigned char*>(bytes.data() + sizeof(kMagic));
    auto* tag = reinterpret_cast<unsigned char*>(bytes.data() + sizeof(kMagic) + kNonceBytes);
    auto* cipher = reinterpret_cast<unsigned char*>(bytes.data() + kHeaderBytes);
    // A fresh nonce for every save: using one twice under the same key would break both the
    // secrecy and the authentication of GCM.
    if (RAND_bytes(nonce, static_cast<int>(kNonceBytes)) != 1)
        throw PlatformError("No random bytes for the secure store");
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int produced = 0;
    int finalBytes = 0;
    // The tag exists only after the final call, so it is fetched last, straight into its place in
    // the header.
    const bool sealed =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(context.get(), cipher, &produced,
                          reinterpret_cast<const unsigned char*>(plain.data()), Length(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), cipher + produced, &finalBytes) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag) == 1;
    if (!sealed)
        throw PlatformError("The secure store cannot be enciphered");
    // The limit is the one Load reads with and counts the header, so at most 1048576 - 32 =
    // 1048544 bytes of JSON fit. Checking before the write leaves the old file in place.
    if (bytes.size() > kMaxFileBytes)
        throw PlatformError("The secure store would grow past " + std::to_string(kMaxFileBytes) + " bytes");
    PrivateFile::Write(m_file, bytes);
}

void SecureStore::Set(const std::string& key, const std::string& value) {
    // Only the key is recorded, never the value.
    m_calls.Record("Set " + key);
    Load();
    auto previous = m_values.find(key);
    // Optional, so that a key that was absent can be told from one holding an empty text when the
    // change is undone.
    std::optional<std::string> before;
    if (previous != m_values.end())
        before = previous->second;
    m_values[key] = value;
    try {
        Save();
    } catch (...) {
        // The file holds what it held: so does memory.
        if (before)
            m_values[key] = *before;
        else
            m_values.erase(key);
        throw;
    }
}

std::optional<std::string> SecureStore::Get(const std::string& key) {
    Load();
    auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

bool SecureStore::Remove(const std::string& key) {
    m_calls.Record("Remove " + key);
    Load();
    auto found = m_values.find(key);
    // An absent key returns without rewriting the file.
    if (found == m_values.end())
        return false;
    // Copied before the erase, which invalidates the iterator; the copy is what the handler puts
    // back if Save raises.
    const std::string before = found->second;
    m_values.erase(found);
    try {
        Save();
    } catch (...) {
        m_values[key] = before;
        throw;
    }
    return true;
}

// The keys come in the map's sorted order, not in the order they were set.
std::vector<std::string> SecureStore::Keys() {
    Load();
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_values)
        keys.push_back(key);
    return keys;
}

} // namespace platform
