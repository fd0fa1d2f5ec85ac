#pragma once
// ProfileKeySettings: the two keys of the profile's local copy, read at run time, never built
// into the program: tokenKey (the key text of the local encryption) and keyForHash (the key of
// the profile's check value). Read from the environment (RUNNER_PROFILE_TOKEN_KEY and
// RUNNER_PROFILE_KEY_FOR_HASH, both set) or else from the settings file
// "<persistent-data folder>/settings/profile_keys.json" ({"tokenKey": "...", "keyForHash": n}),
// which the setup script writes for development. The values are never logged. Plain data.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Project::Internal::PlayerData {

struct ProfileKeySettings {
    static constexpr const char* kTokenKeyVariable = "RUNNER_PROFILE_TOKEN_KEY";
    static constexpr const char* kKeyForHashVariable = "RUNNER_PROFILE_KEY_FOR_HASH";
    static constexpr const char* kSettingsFile = "settings/profile_keys.json";

    std::string tokenKey;
    std::int64_t keyForHash = 0;

    // The settings, or nothing (with an error logged naming the source, not the values) when
    // neither source gives a usable pair: tokenKey must be ASCII and derive a 16, 24 or 32
    // character key (8, 12, 16, 24 or 32 characters long). A settings file that the group or
    // other users may access is read, with a warning.
    static std::optional<ProfileKeySettings> Read(const std::filesystem::path& persistentDataPath);
    // The same checks on given texts (for the environment and for tests).
    static std::optional<ProfileKeySettings>
    FromTexts(const std::string& tokenKey, const std::string& keyForHash, const std::string& source);
};

} // namespace Project::Internal::PlayerData
