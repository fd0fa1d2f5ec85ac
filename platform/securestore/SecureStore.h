#pragma once
// SecureStore: the device's secure key-value store of texts (the keychain): values are kept in
// one file of mode 0600 under the data folder, enciphered with AES-256-GCM under a key from the
// platform settings, and rewritten atomically on every change, so a crash keeps the old or the
// new content. A damaged file, or one sealed under another key, is set aside and the store
// starts empty (StateFile); a missing or malformed key raises PlatformError. Values are never
// logged. The store reads its file once, on first use. Main thread only.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Operation.h"

namespace platform {

class SecureStore {
public:
    static constexpr const char* kFileName = "secure/secure_store.bin";
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // `hexKey`: 64 hexadecimal digits; an empty or malformed key makes every use raise.
    SecureStore(std::filesystem::path dataFolder, std::string hexKey);

    void Set(const std::string& key, const std::string& value);
    std::optional<std::string> Get(const std::string& key);
    bool Has(const std::string& key) { return Get(key).has_value(); }
    // Removes a key; false when it was not stored.
    bool Remove(const std::string& key);
    std::vector<std::string> Keys();

    const std::filesystem::path& FilePath() const { return m_file; }
    CallLog& Calls() { return m_calls; }

private:
    void Load();
    void Save();

    std::filesystem::path m_file;
    std::vector<unsigned char> m_key;
    std::string m_keyProblem;
    std::map<std::string, std::string> m_values;
    bool m_loaded = false;
    CallLog m_calls;
};

} // namespace platform
