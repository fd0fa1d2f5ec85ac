/*
 * Builds the value map in one pass: the defaults are indexed by key, then the integer, float and
 * text key tables are read in that order. Numbers go through a parse of the remote text, then of
 * the default, and end in an exception if both fail. Texts cannot fail and end as an empty string.
 * A throw leaves the caller without a partly filled map.
 */
#include "flow/RemoteValues.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/text/Invariant.h"
#include "engine/text/TextUtils.h"
#include "net/RemoteSettingKeys.h"

namespace flow {

namespace {

using DefaultMap = std::map<std::string, std::string, std::less<>>;

// Every default is indexed up front, so a key listed twice raises the error even when no default
// would be needed.
DefaultMap ReadDefaults(const net::RemoteConfigSettings& settings) {
    DefaultMap defaults;
    for (const auto& container : settings.ValuesList()) {
        if (!defaults.emplace(container.Key(), container.Value()).second)
            throw RemoteSettingsError("The remote setting default \"" + container.Key() +
                                      "\" is listed twice");
    }
    return defaults;
}

// Called only after the remote text has failed to parse, so a missing default goes unnoticed while
// the remote value is usable. The returned reference points into the map and lives as long as it
// does.
const std::string& DefaultText(const DefaultMap& defaults, const std::string& key) {
    auto found = defaults.find(key);
    if (found == defaults.end())
        throw RemoteSettingsError("The remote setting \"" + key + "\" has no usable value and no default");
    return found->second;
}

std::int32_t ReadInt(const net::FirebaseRemoteConfigService& service, const DefaultMap& defaults,
                     const std::string& key) {
    if (auto remote = engine::Invariant::TryParseInt32(service.GetStringValues(key)))
        return *remote;
    const std::string& text = DefaultText(defaults, key);
    // The default is trimmed because the digits style is stricter than the remote parse: " 12 "
    // gives 12, while "-5" is refused and raises the error below.
    if (auto fallback =
            engine::Invariant::TryParseInt32(engine::TextUtils::Trim(text), engine::IntegerStyle::Digits))
        return *fallback;
    throw RemoteSettingsError("The default \"" + text + "\" of the remote setting \"" + key +
                              "\" is not a whole number without a sign");
}

// Text that parses to infinity or not-a-number counts as unusable, so the caller moves on to its
// next source.
std::optional<float> FiniteFloat(const std::string& text) {
    auto value = engine::Invariant::TryParseFloat(text);
    if (value && std::isfinite(*value))
        return value;
    return std::nullopt;
}

float ReadFloat(const net::FirebaseRemoteConfigService& service, const DefaultMap& defaults,
                const std::string& key) {
    if (auto remote = FiniteFloat(service.GetStringValues(key)))
        return *remote;
    const std::string& text = DefaultText(defaults, key);
    if (auto fallback = FiniteFloat(text))
        return *fallback;
    throw RemoteSettingsError("The default \"" + text + "\" of the remote setting \"" + key +
                              "\" is not a finite number");
}

// An empty remote text counts as missing, so an empty string set remotely cannot override a
// default that has content.
std::string ReadText(const net::FirebaseRemoteConfigService& service, const DefaultMap& defaults,
                     const std::string& key) {
    std::string remote = service.GetStringValues(key);
    if (!remote.empty())
        return remote;
    auto found = defaults.find(key);
    return found == defaults.end() ? std::string() : found->second;
}

} // namespace

RemoteValueMap RemoteValues::Build(const net::FirebaseRemoteConfigService& service,
                                   const net::RemoteConfigSettings& settings) {
    const DefaultMap defaults = ReadDefaults(settings);
    RemoteValueMap values;
    // The map is keyed by the remote key; the table's id is not used. If a key stood in two
    // tables, the later table would replace both value and type.
    for (const auto& [id, key] : net::RemoteSettingKeys::IntSettingKeys())
        values.insert_or_assign(key, ReadInt(service, defaults, key));
    for (const auto& [id, key] : net::RemoteSettingKeys::FloatSettingKeys())
        values.insert_or_assign(key, ReadFloat(service, defaults, key));
    for (const auto& [id, key] : net::RemoteSettingKeys::TextSettingKeys())
        values.insert_or_assign(key, ReadText(service, defaults, key));
    return values;
}

} // namespace flow
