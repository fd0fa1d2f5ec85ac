#pragma once
// The key-value preferences store: typed entries (text, int32, float) kept in memory and written
// to one file on Save. Loaded from that file at construction; reads see writes at once; writes
// not saved are lost when the process dies (the engine saves at a normal quit).
// A missing file gives an empty store; a damaged one gives an empty store and one logged error.
// Save replaces the file atomically, so a crash keeps the last saved content. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// File format (UTF-8 JSON): {"<key>": {"t": "s"|"i"|"f", "v": <value>}, ...}. A float that is
// not finite is written as the text "NaN", "Infinity" or "-Infinity". Keys and values are never
// logged, not even from a damaged file.

namespace engine {

class PreferencesStore {
public:
    explicit PreferencesStore(std::filesystem::path file);

    bool HasKey(std::string_view key) const;
    // A missing key, or an entry of another type, reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Setting replaces an entry of any type under the key.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry to the file (creating its folder); false, with an error logged, when
    // the file could not be written (the previous file is then left as it was).
    bool Save();

    const std::filesystem::path& FilePath() const { return m_file; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;

    void Load();
    template <typename T> const T* Find(std::string_view key) const;

    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_entries;
};

} // namespace engine
