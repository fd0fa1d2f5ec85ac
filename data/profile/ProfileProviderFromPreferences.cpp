/*
 * Moves the live record between memory, the encrypted preferences entry and the backend's text
 * form. Save stamps time, version, platform and check value in that order and passes the record to
 * Store, which serialises, encrypts and writes it; Load reverses the storage step. ExternalVariant
 * is the gate for backend texts and changes the live record only after parsing and the check value
 * succeed, while SimpleVariant gives the text to send out. Every storing or accepting path first
 * tests for keys, and the resets differ in whether they store, and whether they stamp first.
 */
#include "data/profile/ProfileProviderFromPreferences.h"

#include "core/shared/ObjectExtensionMethods.h"
#include "data/protection/ProtectionService.h"
#include "data/spots/SpotExtensionMethods.h"
#include "engine/app/Application.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "net/ServerTime.h"

namespace Project::Internal::PlayerData {
namespace {

using Runner::ProfileModel::ProfileDTO;
using Services::Protection::ProtectionService;
using Services::SharedUtils::ObjectExtensionMethods;

engine::Application& App() {
    return engine::Engine::Require().System<engine::Application>();
}

// Holds the engine's shared provider; systems end after the engine's objects.
class SharedProviderHolder final : public engine::EngineSystem {
public:
    // Empty until Shared fills it, which delays reading the keys to the first use.
    std::optional<ProfileProviderFromPreferences> provider;
};

void LogMissingKeys() {
    engine::Log::Error("Profile: the profile keys are not set; the profile is neither stored nor accepted");
}

} // namespace

ProfileProviderFromPreferences::ProfileProviderFromPreferences(std::optional<ProfileKeySettings> keys)
    : m_keys(std::move(keys)) {}

ProfileProviderFromPreferences ProfileProviderFromPreferences::FromSettings(engine::Engine& engine) {
    return ProfileProviderFromPreferences(
        ProfileKeySettings::Read(engine.System<engine::Application>().persistentDataPath()));
}

// The keys are read on the first call only, so settings changed afterwards have no effect on this
// instance. Callers get a reference into the holder and must not keep it beyond the engine's life.
ProfileProviderFromPreferences& ProfileProviderFromPreferences::Shared(engine::Engine& engine) {
    auto& holder = engine.System<SharedProviderHolder>();
    if (!holder.provider)
        holder.provider.emplace(FromSettings(engine));
    return *holder.provider;
}

// Each early return leaves the live record untouched, whether the keys, the entry or a readable
// text is absent, so a first start continues with the defaults.
void ProfileProviderFromPreferences::Load() {
    if (!m_keys) {
        LogMissingKeys();
        return;
    }
    engine::PreferencesStore& preferences = App().Preferences();
    if (!preferences.HasKey(SaveKey))
        return;
    const std::string stored = preferences.GetString(SaveKey);
    // An empty entry skips decryption, and an empty result from decryption is handled like having
    // no entry.
    const std::string json =
        stored.empty() ? std::string() : ProtectionService::Decryption(stored, m_keys->tokenKey);
    if (json.empty())
        return;
    try {
        data = engine::JsonUtility::FromJson<ProfileDTO>(json);
    } catch (const std::exception&) {
        // An unreadable local copy leaves the record as it is.
    }
}

// Without keys it returns before stamping, so the record in memory keeps its former time, version
// and check value.
void ProfileProviderFromPreferences::Save() {
    if (!m_keys) {
        LogMissingKeys();
        return;
    }
    engine::Application& application = App();
    data.saveTime = net::ServerTime::Instance().CurrentUtcTimeStamp();
    data.version = application.version();
    data.platform =
        application.platform() == engine::RuntimePlatform::Android ? AndroidPlatformText : OtherPlatformText;
    // Must follow the version stamp, because a non-empty version selects the full digest, and must
    // precede Store so that the written text carries the matching value.
    data.SetMiniHash(m_keys->keyForHash);
    Store();
}

// Writes the record exactly as it stands, without renewing any stamp. SetString comes before the
// store's own Save, which would otherwise write the file without the new text.
void ProfileProviderFromPreferences::Store() {
    if (!m_keys) {
        LogMissingKeys();
        return;
    }
    const std::string json = engine::JsonUtility::ToJson(data);
    engine::PreferencesStore& preferences = App().Preferences();
    preferences.SetString(SaveKey, ProtectionService::Encryption(json, m_keys->tokenKey));
    preferences.Save();
}

void ProfileProviderFromPreferences::Dispose() {
    data = ProfileDTO();
}

// Goes to Store directly, so the stored copy is a bare default record: saveTime 0, sessionId 0 and
// an empty version.
void ProfileProviderFromPreferences::LocalReset() {
    data = ProfileDTO();
    Store();
}

// Unlike LocalReset this goes through Save, so the empty record gets the current time, version,
// platform and a valid check value.
void ProfileProviderFromPreferences::HardReset() {
    data = ProfileDTO();
    Save();
}

// The value is read before the record is replaced. With name "gems" and 50 gems, the new record
// has gems 50 and defaults elsewhere. An unknown name yields an empty box and the call becomes a
// full reset. Save then stamps time, version and platform, so keeping one of those has no lasting
// effect.
void ProfileProviderFromPreferences::ResetProgressWithoutProperties(std::string_view name) {
    const engine::Boxed kept = GetPropertyValue(name);
    data = ProfileDTO();
    if (kept.has_value())
        UpdatePropertyValue(name, kept);
    Save();
}

engine::Boxed ProfileProviderFromPreferences::GetPropertyValue(std::string_view name) {
    if (auto value = ProfileDTO::Members().Get(data, name))
        return *value;
    return engine::Boxed();
}

// Properties are tried first and fields only if that fails, so SaveTime and saveTime can both be
// addressed. The result of the second attempt is not passed on, and nothing is stored until a
// Save.
void ProfileProviderFromPreferences::UpdatePropertyValue(std::string_view name, const engine::Boxed& value) {
    if (!ObjectExtensionMethods::UpdateProperty(data, name, value))
        ObjectExtensionMethods::UpdateField(data, name, value);
}

// A box holding something other than a text, or an empty text, is ignored without a log line; the
// later refusals are logged.
void ProfileProviderFromPreferences::ExternalVariant(const engine::Boxed& value) {
    const std::string* text = engine::TryAs<std::string>(value);
    if (!text || text->empty())
        return;
    if (!m_keys) {
        LogMissingKeys();
        return;
    }
    // Parsed into a separate record, so a malformed or refused text cannot leave the live record
    // half changed.
    ProfileDTO parsed;
    try {
        parsed = engine::JsonUtility::FromJson<ProfileDTO>(*text);
    } catch (const std::exception&) {
        engine::Log::Error("Profile: the backend's profile text is not a profile record; it is refused");
        return;
    }
    if (!parsed.CheckMiniHash(m_keys->keyForHash))
        return;
    // Copies in memory only; the accepted values reach the preferences with the next Save or
    // Store.
    ObjectExtensionMethods::CopyPropertiesFrom(data, parsed);
    ObjectExtensionMethods::CopyFieldsFrom(data, parsed);
}

void ProfileProviderFromPreferences::InvokeUpdateAllProperties(std::string_view prefix,
                                                               std::string_view placeInvoke) {
    Services::Spots::SpotExtensionMethods::InvokeUpdateAllProperties(data, prefix, placeInvoke);
}

// Returns plain JSON, the form ExternalVariant takes. The check value inside is from the last
// stamp, so call Save first when a digested field has changed; otherwise the text would fail
// CheckMiniHash.
engine::Boxed ProfileProviderFromPreferences::SimpleVariant() {
    return engine::Boxed(engine::JsonUtility::ToJson(data));
}

} // namespace Project::Internal::PlayerData
