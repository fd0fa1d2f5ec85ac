#pragma once
// FirebaseRemoteConfigService: the game's tunable values by key. It holds the defaults from the
// remote-configuration settings and the active values of the hosted configuration; until a fetch
// has succeeded (with auto-init on) every read answers from the defaults. This form keeps the
// active values in memory: ApplyFetchedValues stands for a finished fetch; fetching from the
// hosted service arrives with it. A service singleton (Instance); main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/json/JsonUtility.h"
#include "engine/object/Component.h"

namespace net {

// The remote-configuration settings: default values (always texts) and whether the service
// fetches by itself.
struct RemoteConfigSettings {
    struct Container {
        std::string key;
        std::string value;

        const std::string& Key() const { return key; }
        const std::string& Value() const { return value; }
        ENGINE_JSON_RECORD(Container, key, value)
    };

    std::vector<Container> valuesList;
    bool isAutoInit = true;

    const std::vector<Container>& ValuesList() const { return valuesList; }
    bool IsAutoInit() const { return isAutoInit; }
    ENGINE_JSON_RECORD(RemoteConfigSettings, valuesList, isAutoInit)
};

class FirebaseRemoteConfigService final
    : public engine::ComponentOf<FirebaseRemoteConfigService,
                                 Services::MonoSingleton<FirebaseRemoteConfigService>> {
public:
    FirebaseRemoteConfigService() = default;
    FirebaseRemoteConfigService(const FirebaseRemoteConfigService&) = default;

    // Copies the defaults in list order (a later entry of a key replaces an earlier one) and the
    // auto-init flag. The service is not ready afterwards.
    void Construct(const RemoteConfigSettings& settings);
    // Stores whether the hosted services' dependencies are available.
    void CheckAndFixDependencies(bool available);
    bool DependenciesAvailable() const { return m_dependencies; }

    // A fetch has succeeded: the values become the active ones and the service is ready.
    void ApplyFetchedValues(std::map<std::string, std::string> values);
    bool IsReady() const { return m_isReady; }

    // Typed reads: the active value with auto-init off or once ready, else the default. A key
    // without a value reads as the empty text, false or 0; a text that is not a boolean or a
    // finite number in the invariant format reads as false or 0 and is logged as an error.
    std::string GetStringValues(std::string_view key) const;
    bool GetBoolValues(std::string_view key) const;
    double GetDoubleValues(std::string_view key) const;

    // Default reads (the defaults only), with the same rules.
    std::string DefaultStringValue(std::string_view key) const;
    bool DefaultBoolValue(std::string_view key) const;
    double DefaultDoubleValue(std::string_view key) const;

private:
    bool UsesActiveValues() const { return !m_isAutoInit || m_isReady; }

    std::map<std::string, std::string, std::less<>> m_defaults;
    std::map<std::string, std::string, std::less<>> m_active;
    bool m_isAutoInit = false;
    bool m_isReady = false;
    bool m_dependencies = false;
};

} // namespace net
