#include "net/FirebaseRemoteConfigService.h"

#include <cmath>
#include <optional>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/Invariant.h"

namespace net {

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

const std::string* Find(const TextMap& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

bool ReadBool(const TextMap& values, std::string_view key) {
    const std::string* text = Find(values, key);
    if (!text)
        return false;
    if (std::optional<bool> value = engine::Invariant::TryParseBool(*text))
        return *value;
    engine::Log::Error("Remote config: the value \"" + *text + "\" of the key \"" + std::string(key) +
                       "\" is not a boolean; read as false");
    return false;
}

double ReadDouble(const TextMap& values, std::string_view key) {
    const std::string* text = Find(values, key);
    if (!text)
        return 0.0;
    // Only finite numbers in the invariant format: a NaN or an infinity would pass into every
    // computation that reads the setting.
    std::optional<double> value = engine::Invariant::TryParseDouble(*text);
    if (value && std::isfinite(*value))
        return *value;
    engine::Log::Error("Remote config: the value \"" + *text + "\" of the key \"" + std::string(key) +
                       "\" is not a finite number; read as 0");
    return 0.0;
}

std::string ReadString(const TextMap& values, std::string_view key) {
    const std::string* text = Find(values, key);
    return text ? *text : std::string();
}

} // namespace

void FirebaseRemoteConfigService::Construct(const RemoteConfigSettings& settings) {
    m_defaults.clear();
    for (const RemoteConfigSettings::Container& container : settings.ValuesList())
        m_defaults.insert_or_assign(container.Key(), container.Value());
    m_isAutoInit = settings.IsAutoInit();
}

void FirebaseRemoteConfigService::CheckAndFixDependencies(bool available) {
    m_dependencies = available;
}

void FirebaseRemoteConfigService::ApplyFetchedValues(std::map<std::string, std::string> values) {
    m_active.clear();
    for (auto& [key, value] : values)
        m_active.emplace(key, std::move(value));
    m_isReady = true;
}

std::string FirebaseRemoteConfigService::GetStringValues(std::string_view key) const {
    std::string value = ReadString(UsesActiveValues() ? m_active : m_defaults, key);
    if (engine().IsDebugBuild())
        engine::Log::Info("Remote config: " + std::string(key) + " = " + value);
    return value;
}

bool FirebaseRemoteConfigService::GetBoolValues(std::string_view key) const {
    const bool value = ReadBool(UsesActiveValues() ? m_active : m_defaults, key);
    if (engine().IsDebugBuild())
        engine::Log::Info("Remote config: " + std::string(key) + " = " + engine::Invariant::ToText(value));
    return value;
}

double FirebaseRemoteConfigService::GetDoubleValues(std::string_view key) const {
    const double value = ReadDouble(UsesActiveValues() ? m_active : m_defaults, key);
    if (engine().IsDebugBuild())
        engine::Log::Info("Remote config: " + std::string(key) + " = " + engine::Invariant::ToText(value));
    return value;
}

std::string FirebaseRemoteConfigService::DefaultStringValue(std::string_view key) const {
    return ReadString(m_defaults, key);
}

bool FirebaseRemoteConfigService::DefaultBoolValue(std::string_view key) const {
    return ReadBool(m_defaults, key);
}

double FirebaseRemoteConfigService::DefaultDoubleValue(std::string_view key) const {
    return ReadDouble(m_defaults, key);
}

} // namespace net
