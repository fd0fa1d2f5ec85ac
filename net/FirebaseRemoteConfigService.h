#pragma once
// FirebaseRemoteConfigService: the game's tunable values by key. It holds the defaults from the
// remote-configuration settings; once the bootstrap's dependency check has ended (and with
// auto-init on) it hands them to the hosted configuration (the platform stand-in), fetches with a
// zero cache age and activates; it is ready once the fetched values are active. Until then every
// read answers from the defaults. A failed fetch is retried on later frames with capped back-off (1, 2, 4 ... 30 s of
// real time), so readers waiting for IsReady are not left waiting for good. Nothing it started
// calls back once it is destroyed. A service singleton (Instance); main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/json/JsonRecord.h"
#include "engine/object/Component.h"
#include "engine/task/Task.h"
#include "net/HostedServiceTypes.h"

namespace net {

// The remote-configuration settings: default values (always texts) and whether the service
// fetches by itself.
struct RemoteConfigSettings {
    struct Container {
        std::string key;
        std::string value;

        const std::string& Key() const { return key; }
        const std::string& Value() const { return value; }
        ENGINE_JSON_DECLARE_RECORD(Container)
    };

    std::vector<Container> valuesList;
    bool isAutoInit = true;

    const std::vector<Container>& ValuesList() const { return valuesList; }
    bool IsAutoInit() const { return isAutoInit; }
    ENGINE_JSON_DECLARE_RECORD(RemoteConfigSettings)
};

// The remote configuration as its readers that need no numbers see it (the required-update
// check among them).
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual bool IsReady() const = 0;
    virtual std::string GetStringValues(std::string_view key) const = 0;
    virtual bool GetBoolValues(std::string_view key) const = 0;
    virtual bool DefaultBoolValue(std::string_view key) const = 0;
    virtual std::string DefaultStringValue(std::string_view key) const = 0;
};

class FirebaseRemoteConfigService final
    : public engine::ComponentOf<FirebaseRemoteConfigService,
                                 Services::MonoSingleton<FirebaseRemoteConfigService>>,
      public IFirebaseDependent,
      public IRemoteConfigService {
public:
    // The longest wait between two fetch attempts.
    static constexpr float kMaxRetrySeconds = 30.0f;

    FirebaseRemoteConfigService() = default;
    FirebaseRemoteConfigService(const FirebaseRemoteConfigService& other);

    // Copies the defaults in list order (a later entry of a key replaces an earlier one) and the
    // auto-init flag. The service is not ready afterwards.
    void Construct(const RemoteConfigSettings& settings);
    // Stores whether the hosted services' dependencies are available and starts the fetch
    // routine without waiting for it.
    void CheckAndFixDependencies(bool available) override;
    bool DependenciesAvailable() const { return m_dependencies; }

    // Stands for a fetch and an activation that succeeded with these values (tests and tools):
    // they become the active ones and the service is ready.
    void ApplyFetchedValues(std::map<std::string, std::string> values);
    bool IsReady() const override { return m_isReady; }
    // How many fetches have been started.
    int FetchAttempts() const { return m_attempts; }

    // Typed reads: the active value with auto-init off or once ready, else the default. A key
    // without a value reads as the empty text, false or 0; a text that is not a boolean or a
    // finite number in the invariant format reads as false or 0 and is logged as an error.
    std::string GetStringValues(std::string_view key) const override;
    bool GetBoolValues(std::string_view key) const override;
    double GetDoubleValues(std::string_view key) const;

    // Default reads (the defaults only), with the same rules.
    std::string DefaultStringValue(std::string_view key) const override;
    bool DefaultBoolValue(std::string_view key) const override;
    double DefaultDoubleValue(std::string_view key) const;

    void OnDestroy() override;

private:
    bool UsesActiveValues() const { return !m_isAutoInit || m_isReady; }
    // The active value of the hosted configuration (its in-app default when it has none), or
    // none when it holds nothing for the key.
    std::optional<std::string> Active(std::string_view key) const;
    engine::Task<void> FetchAsync();
    void OnFetchCompleted(bool succeeded, const std::string& error);

    std::map<std::string, std::string, std::less<>> m_defaults;
    bool m_isAutoInit = false;
    bool m_isReady = false;
    bool m_dependencies = false;
    bool m_fetching = false;
    int m_attempts = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace net
