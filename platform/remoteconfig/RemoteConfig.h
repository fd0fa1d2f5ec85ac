#pragma once
// RemoteConfig: the stand-in of the hosted remote configuration. It keeps in-app defaults, a
// fetched set and an active set of values (texts). A fetch reads the published values from a
// JSON settings file (an object of key to text, number or boolean; tests point it elsewhere),
// honours a switchable failure and the script, and records its status, failure reason and times;
// activation makes the fetched set the active one. Reads answer the active value, else the
// default, else the empty text (source Static). Requests end on a later frame; main thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Operation.h"

namespace platform {

class RemoteConfig {
public:
    static constexpr std::size_t kMaxValuesBytes = 1024 * 1024;

    enum class LastFetchStatus : std::int32_t { Success = 0, Failure = 1, Pending = 2 };
    enum class FetchFailureReason : std::int32_t { Invalid = 0, Throttled = 1, Error = 2 };
    enum class ValueSource : std::int32_t { Static = 0, Default = 1, Remote = 2 };

    struct FetchInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
        std::chrono::system_clock::time_point fetchTime{};
        std::chrono::system_clock::time_point throttledEndTime{};
        std::string failureText;
    };

    struct Value {
        std::string text;
        ValueSource source = ValueSource::Static;
        // The hosted service's conversions: "true"/"1"/"yes"/"on" (any case) is true; a text
        // that is not a finite invariant number reads as 0.
        bool AsBool() const;
        double AsDouble() const;
    };

    // `now`: the device's UTC clock as the engine reads it.
    RemoteConfig(std::function<std::chrono::system_clock::time_point()> now,
                 std::filesystem::path valuesFile);

    PendingPtr<Nothing> SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Fetches the published values; `cacheExpiration` zero always reads the file anew, else a
    // fetch within that time of the last success reuses it.
    PendingPtr<Nothing> FetchAsync(std::chrono::seconds cacheExpiration);
    // Completes with whether the active values changed.
    PendingPtr<bool> ActivateAsync();

    Value GetValue(std::string_view key) const;
    bool HasActiveValues() const { return m_hasActive; }
    const FetchInfo& Info() const { return m_info; }

    // The published values of a values file's text (a JSON object of texts, numbers and
    // booleans, each read as the text the service hands out); PlatformError otherwise.
    static std::map<std::string, std::string> ParsePublished(std::string_view text);

    // Where published values come from.
    void SetValuesFile(std::filesystem::path file) { m_valuesFile = std::move(file); }
    const std::filesystem::path& ValuesFile() const { return m_valuesFile; }
    // While set, every fetch fails with this text (status Failure, reason Error).
    void SetFetchFailure(std::optional<std::string> failure) { m_fetchFailure = std::move(failure); }
    // Fetches end Failure/Throttled until this moment.
    void SetThrottledUntil(std::chrono::system_clock::time_point until) { m_throttledUntil = until; }
    // Makes these the active values at once (a fetch and an activation already done).
    void SetActiveValues(std::map<std::string, std::string> values);

    Script& script() { return m_script; }
    CallLog& Calls() { return m_calls; }

private:
    std::map<std::string, std::string> ReadPublished() const;

    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::function<std::chrono::system_clock::time_point()> m_now;
    std::filesystem::path m_valuesFile;
    std::map<std::string, std::string, std::less<>> m_defaults;
    std::map<std::string, std::string, std::less<>> m_fetched;
    std::map<std::string, std::string, std::less<>> m_active;
    bool m_hasFetched = false;
    bool m_hasActive = false;
    std::optional<std::string> m_fetchFailure;
    std::chrono::system_clock::time_point m_throttledUntil{};
    FetchInfo m_info;
    Script m_script;
    CallLog m_calls;
};

} // namespace platform
