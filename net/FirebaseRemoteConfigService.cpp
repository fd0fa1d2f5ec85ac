/*
 * Serves settings as text, boolean or number from one of two sources: the local defaults, or the
 * hosted configuration's active values. Construct fills the defaults, CheckAndFixDependencies
 * starts the fetch loop, and m_isReady switches the typed reads to the active values; with
 * auto-init off they use those from the start. Both sources hold texts, which the same parsers
 * convert at each read, so a malformed value is handled alike wherever it came from. The fetch
 * loop holds only a weak life token and checks it after each wait.
 */
#include "net/FirebaseRemoteConfigService.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Application.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/Tasks.h"
#include "engine/text/Invariant.h"
#include "platform/Platform.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace net {

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

// The map's transparent comparator lets a string_view be looked up without building a string. The
// pointer refers into the map, and null means the key is absent, which differs from an empty
// value.
const std::string* Find(const TextMap& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

// An absent value is silently false, while a text that does not parse is logged first. The key
// serves only the message.
bool ParseBool(const std::string* text, std::string_view key) {
    if (!text)
        return false;
    if (std::optional<bool> value = engine::Invariant::TryParseBool(*text))
        return *value;
    engine::Log::Error("Remote config: the value \"" + *text + "\" of the key \"" + std::string(key) +
                       "\" is not a boolean; read as false");
    return false;
}

// As with ParseBool, absence is silent: a missing key gives 0 without a log line, a text such as
// "abc" gives 0 with an error.
double ParseDouble(const std::string* text, std::string_view key) {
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

bool ReadBool(const TextMap& values, std::string_view key) {
    return ParseBool(Find(values, key), key);
}
double ReadDouble(const TextMap& values, std::string_view key) {
    return ParseDouble(Find(values, key), key);
}

std::string ReadString(const TextMap& values, std::string_view key) {
    const std::string* text = Find(values, key);
    return text ? *text : std::string();
}

// The pointer refers into the optional passed in. The typed reads pass the temporary from Active,
// which lives until the end of the full expression, so the parser must be called within that same
// expression.
const std::string* Pointer(const std::optional<std::string>& value) {
    return value ? &*value : nullptr;
}

} // namespace

// Clearing first keeps keys of an earlier call from surviving. For a list with "a"="1" and then
// "a"="2", the stored value is "2".
void FirebaseRemoteConfigService::Construct(const RemoteConfigSettings& settings) {
    m_defaults.clear();
    for (const RemoteConfigSettings::Container& container : settings.ValuesList())
        m_defaults.insert_or_assign(container.Key(), container.Value());
    m_isAutoInit = settings.IsAutoInit();
}

// Takes over the configuration only. Readiness, the attempt count and the fetching flag start
// afresh, and the copy has its own life token, so a fetch running on the original does not count
// for it.
FirebaseRemoteConfigService::FirebaseRemoteConfigService(const FirebaseRemoteConfigService& other)
    : engine::ComponentOf<FirebaseRemoteConfigService, Services::MonoSingleton<FirebaseRemoteConfigService>>(
          other),
      m_defaults(other.m_defaults), m_isAutoInit(other.m_isAutoInit) {}

// With false the routine returns at once; a later call with true can still start it.
void FirebaseRemoteConfigService::CheckAndFixDependencies(bool available) {
    m_dependencies = available;
    FetchAsync().Forget();
}

engine::Task<void> FirebaseRemoteConfigService::FetchAsync() {
    // The m_fetching test keeps a repeated dependency check from running a second loop beside one
    // that is still waiting to retry.
    if (!m_dependencies || !m_isAutoInit || m_fetching)
        co_return;
    m_fetching = true;
    std::weak_ptr<int> alive = m_alive;
    platform::RemoteConfig& hosted = engine().System<platform::Platform>().Config();
    float wait = 1.0f;
    while (true) {
        ++m_attempts;
        // Handed over again on each attempt, and before the fetch. The outcome is not examined;
        // the fetch goes ahead either way.
        auto defaults =
            hosted.SetDefaultsAsync(std::map<std::string, std::string>(m_defaults.begin(), m_defaults.end()));
        co_await platform::Settled(defaults);
        if (alive.expired())
            co_return;
        auto fetch = hosted.FetchAsync(std::chrono::seconds(0));
        co_await platform::Settled(fetch);
        // The service may have been destroyed during the wait, so this test has to precede any use
        // of engine() or a member.
        if (alive.expired())
            co_return;
        const bool succeeded = fetch->Status() == platform::OpStatus::Completed;
        if (succeeded && !engine().System<engine::Application>().isEditor()) {
            // Ready only once the fetched values are active: the readers that wait for it (the
            // game flow's run-tuning values above all) read once, and would otherwise read the
            // values active before the fetch.
            auto activation = hosted.ActivateAsync();
            co_await platform::Settled(activation);
            if (alive.expired())
                co_return;
            if (activation->Status() != platform::OpStatus::Completed)
                engine::Log::Warning("Remote config: the fetched values could not be activated; the earlier "
                                     "values stay in use");
        }
        // A canceled fetch counts as failed and is retried like any other. A failed activation
        // does not change this flag: the service becomes ready and the earlier active values are
        // served.
        OnFetchCompleted(succeeded,
                         fetch->Status() == platform::OpStatus::Canceled ? "canceled" : fetch->Error());
        if (succeeded)
            break;
        // Real time: a paused game still gets its settings.
        co_await engine::Tasks::Delay(wait, {}, true);
        if (alive.expired())
            co_return;
        // Doubles from 1 up to the cap: 1, 2, 4, 8, 16, then min(32, 30) = 30 from there on.
        wait = std::min(wait * 2.0f, kMaxRetrySeconds);
    }
    // Cleared only after a success, so a later dependency check can fetch again.
    m_fetching = false;
}

// Sets readiness on success and leaves it untouched on failure, so a failed refetch does not send
// readers back to the defaults. The rest is diagnostics for debug builds.
void FirebaseRemoteConfigService::OnFetchCompleted(bool succeeded, const std::string& error) {
    platform::RemoteConfig& hosted = engine().System<platform::Platform>().Config();
    if (!succeeded) {
        if (engine().IsDebugBuild())
            engine::Log::Warning("Remote config: the fetch failed (" + error + "); it is tried again later");
    } else {
        if (engine().IsDebugBuild())
            engine::Log::Info("Remote config: the fetch succeeded");
        m_isReady = true;
    }
    if (!engine().IsDebugBuild())
        return;
    const auto& info = hosted.Info();
    // Prints whole seconds since the clock's epoch, dropping the fraction: 1500 ms gives 1.
    const auto seconds = [](std::chrono::system_clock::time_point at) {
        return std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count());
    };
    using Status = platform::RemoteConfig::LastFetchStatus;
    using Reason = platform::RemoteConfig::FetchFailureReason;
    // The failure reason is looked at only when the status is neither success nor pending.
    if (info.lastFetchStatus == Status::Success)
        engine::Log::Info("Remote config: last fetch succeeded at " + seconds(info.fetchTime));
    else if (info.lastFetchStatus == Status::Pending)
        engine::Log::Info("Remote config: the last fetch is still pending");
    else if (info.lastFetchFailureReason == Reason::Throttled)
        engine::Log::Info("Remote config: the fetch is throttled until " + seconds(info.throttledEndTime));
    else if (info.lastFetchFailureReason == Reason::Error)
        engine::Log::Info("Remote config: the last fetch failed for an error");
}

// Does not stop a running fetch loop, whose own success may later activate other values.
void FirebaseRemoteConfigService::ApplyFetchedValues(std::map<std::string, std::string> values) {
    engine().System<platform::Platform>().Config().SetActiveValues(std::move(values));
    m_isReady = true;
}

std::optional<std::string> FirebaseRemoteConfigService::Active(std::string_view key) const {
    const platform::RemoteConfig::Value value = engine().System<platform::Platform>().Config().GetValue(key);
    // A static source means that the hosted configuration has nothing for the key. The empty
    // result leads the typed reads to "", false or 0; they do not turn to m_defaults at this
    // point.
    if (value.source == platform::RemoteConfig::ValueSource::Static) {
        if (engine().IsDebugBuild())
            engine::Log::Warning("Remote config: no value for the key \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    return value.text;
}

void FirebaseRemoteConfigService::OnDestroy() {
    // The fetch loop sees the expired token after its current wait and ends without touching the
    // service.
    m_alive.reset();
}

std::string FirebaseRemoteConfigService::GetStringValues(std::string_view key) const {
    // The source is chosen anew on each call, so the same key can change its value when the
    // service becomes ready. Callers that keep a copy should wait for IsReady.
    std::string value =
        UsesActiveValues() ? Active(key).value_or(std::string()) : ReadString(m_defaults, key);
    if (engine().IsDebugBuild())
        engine::Log::Info("Remote config: " + std::string(key) + " = " + value);
    return value;
}

bool FirebaseRemoteConfigService::GetBoolValues(std::string_view key) const {
    const bool value = UsesActiveValues() ? ParseBool(Pointer(Active(key)), key) : ReadBool(m_defaults, key);
    if (engine().IsDebugBuild())
        engine::Log::Info("Remote config: " + std::string(key) + " = " + engine::Invariant::ToText(value));
    return value;
}

double FirebaseRemoteConfigService::GetDoubleValues(std::string_view key) const {
    const double value =
        UsesActiveValues() ? ParseDouble(Pointer(Active(key)), key) : ReadDouble(m_defaults, key);
    if (engine().IsDebugBuild())
        engine::Log::Info("Remote config: " + std::string(key) + " = " + engine::Invariant::ToText(value));
    return value;
}

// Looks only in m_defaults, even when the service is ready, and writes no debug line.
std::string FirebaseRemoteConfigService::DefaultStringValue(std::string_view key) const {
    return ReadString(m_defaults, key);
}

bool FirebaseRemoteConfigService::DefaultBoolValue(std::string_view key) const {
    return ReadBool(m_defaults, key);
}

double FirebaseRemoteConfigService::DefaultDoubleValue(std::string_view key) const {
    return ReadDouble(m_defaults, key);
}

ENGINE_JSON_DEFINE_RECORD(RemoteConfigSettings::Container, key, value)
ENGINE_JSON_DEFINE_RECORD(RemoteConfigSettings, valuesList, isAutoInit)

} // namespace net
