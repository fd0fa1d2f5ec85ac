#pragma once
// ProfileProviderFromPreferences: the Provider that keeps the profile record (ProfileDTO) as
// JSON in the engine's preferences store under SaveKey, encrypted with tokenKey (plain in debug
// builds), and accepts a backend copy only when its check value (keyForHash) is right. Both keys
// are settings read at run time (ProfileKeySettings); without them nothing is stored or
// accepted, and an error says so. Each store replaces the preferences file atomically. One
// shared instance for the whole process, created by the boot sequence; main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "data/profile/ProfileDTO.h"
#include "data/profile/ProfileKeySettings.h"
#include "data/profile/Provider.h"

namespace engine {
class Engine;
}

namespace Project::Internal::PlayerData {

class ProfileProviderFromPreferences final : public Provider {
public:
    // The preferences key of the stored profile text.
    static constexpr const char* SaveKey = "runner.profile";
    static constexpr const char* AndroidPlatformText = "android";
    static constexpr const char* OtherPlatformText = "other";

    // Without keys the provider keeps its record in memory only.
    explicit ProfileProviderFromPreferences(std::optional<ProfileKeySettings> keys);
    // Keys from ProfileKeySettings::Read of the engine's persistent-data folder.
    static ProfileProviderFromPreferences FromSettings(engine::Engine& engine);
    // The engine's one provider, made by FromSettings on first use and kept until the engine
    // ends (after its objects, so the profile holder never outlives it).
    static ProfileProviderFromPreferences& Shared(engine::Engine& engine);

    void Load() override;
    void Save() override;
    void Dispose() override;
    void LocalReset() override;
    void HardReset() override;
    void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) override;
    engine::Boxed GetPropertyValue(std::string_view name) override;
    void ExternalVariant(const engine::Boxed& value) override;
    void InvokeUpdateAllProperties(std::string_view prefix, std::string_view placeInvoke) override;
    engine::Boxed SimpleVariant() override;
    void ResetProgressWithoutProperties(std::string_view name) override;

    bool HasKeys() const { return m_keys.has_value(); }
    // The live record.
    Runner::ProfileModel::ProfileDTO data;

private:
    // Stores the live record's JSON (encrypted) under SaveKey and saves the preferences file.
    void Store();

    std::optional<ProfileKeySettings> m_keys;
};

} // namespace Project::Internal::PlayerData
