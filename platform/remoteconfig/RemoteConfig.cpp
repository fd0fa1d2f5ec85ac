/*
 * Keeps three text maps (defaults, fetched, active) and moves published values between them. A
 * fetch parses the whole values file and only then replaces the fetched map; activation copies
 * that map over the active one, which reads consult before the defaults. Fetched values therefore
 * stay invisible to GetValue until ActivateAsync has run. The outcome of a fetch is written to
 * m_info before its pending request ends, so a caller reacting to the end sees the matching
 * status.
 */
#include "platform/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/text/Invariant.h"
#include "platform/PlatformError.h"
#include "platform/storage/PrivateFile.h"

namespace platform {

namespace {

// The lambda takes unsigned char because std::tolower has undefined behaviour for a negative char,
// which a non-ASCII byte can be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// Also accepts "t" and "y". Nothing is trimmed, so " true" with a leading space is false, as is
// the empty text of an unknown key.
bool RemoteConfig::Value::AsBool() const {
    const std::string lower = Lower(text);
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

double RemoteConfig::Value::AsDouble() const {
    std::optional<double> number = engine::Invariant::TryParseDouble(text);
    return number && std::isfinite(*number) ? *number : 0.0;
}

RemoteConfig::RemoteConfig(std::function<std::chrono::system_clock::time_point()> now,
                           std::filesystem::path valuesFile)
    : m_now(std::move(now)), m_valuesFile(std::move(valuesFile)) {}

PendingPtr<Nothing> RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    m_calls.Record("SetDefaultsAsync");
    // Defaults are in place at once, as the hosted client keeps them in memory.
    m_defaults.clear();
    // The member maps use std::less<> and so differ in type from the parameter, which rules out a
    // plain assignment. Map keys are const, so they are copied while the values are moved.
    for (auto& [key, value] : defaults)
        m_defaults.emplace(key, std::move(value));
    return Start<Nothing>(m_alive, m_script, "SetDefaultsAsync", [] { return Nothing{}; });
}

std::map<std::string, std::string> RemoteConfig::ReadPublished() const {
    std::optional<std::string> text = PrivateFile::Read(m_valuesFile, kMaxValuesBytes);
    if (!text)
        throw PlatformError("No published remote values at " + m_valuesFile.string());
    return ParsePublished(*text);
}

// All or nothing: one null, array or nested object raises and no values are returned.
std::map<std::string, std::string> RemoteConfig::ParsePublished(std::string_view text) {
    const nlohmann::json json =
        PrivateFile::ParseBounded(text, "The published remote values", kMaxValuesBytes, 2);
    if (!json.is_object())
        throw PlatformError("The published remote values are not a JSON object");
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values.emplace(key, value.get<std::string>());
        else if (value.is_boolean())
            values.emplace(key, value.get<bool>() ? "true" : "false");
        else if (value.is_number_integer())
            values.emplace(key, value.dump());
        else if (value.is_number())
            values.emplace(key, engine::Invariant::ToText(value.get<double>()));
        else
            throw PlatformError("The published remote value of \"" + key +
                                "\" is not a text, number or boolean");
    }
    return values;
}

PendingPtr<Nothing> RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    m_calls.Record("FetchAsync " + std::to_string(cacheExpiration.count()));
    auto pending = std::make_shared<Pending<Nothing>>();
    // The scripted outcome is taken at the call, but the clock, the failure switch and the
    // throttle are read when the request ends, so changing them in between still affects it.
    Outcome outcome = m_script.Next("FetchAsync");
    RunLater(m_alive, outcome.frames, outcome.seconds, [this, pending, outcome, cacheExpiration] {
        const auto now = m_now();
        // Leaves fetchTime alone, so the cache window keeps counting from the last success.
        auto fail = [&](FetchFailureReason reason, std::string text) {
            m_info.lastFetchStatus = LastFetchStatus::Failure;
            m_info.lastFetchFailureReason = reason;
            m_info.failureText = text;
            pending->Fail(std::move(text));
        };
        // A cancelled fetch leaves m_info as it was.
        if (outcome.kind == Outcome::Kind::Cancel) {
            pending->Cancel();
            return;
        }
        if (outcome.kind == Outcome::Kind::Fault)
            return fail(FetchFailureReason::Error, outcome.error);
        if (m_fetchFailure)
            return fail(FetchFailureReason::Error, *m_fetchFailure);
        // Checked before the cache, so a throttled fetch fails even when cached values are still
        // fresh.
        if (now < m_throttledUntil) {
            m_info.throttledEndTime = m_throttledUntil;
            return fail(FetchFailureReason::Throttled, "The fetch was throttled");
        }
        // With a success at 12:00:00 and an expiration of 3600 s, a fetch at 12:59:59 completes
        // without reading the file, and one at 13:00:00 reads it again.
        if (m_hasFetched && cacheExpiration.count() > 0 && now - m_info.fetchTime < cacheExpiration) {
            pending->Complete(Nothing{});
            return;
        }
        try {
            // Read into a local first: if the file is absent or malformed, m_fetched still holds
            // the previous set.
            std::map<std::string, std::string> values = ReadPublished();
            m_fetched.clear();
            for (auto& [key, value] : values)
                m_fetched.emplace(key, std::move(value));
        } catch (const std::exception& error) {
            return fail(FetchFailureReason::Error, error.what());
        }
        m_hasFetched = true;
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.lastFetchFailureReason = FetchFailureReason::Invalid;
        m_info.failureText.clear();
        m_info.fetchTime = now;
        pending->Complete(Nothing{});
    });
    return pending;
}

PendingPtr<bool> RemoteConfig::ActivateAsync() {
    m_calls.Record("ActivateAsync");
    return Start<bool>(m_alive, m_script, "ActivateAsync", [this]() -> std::optional<bool> {
        if (!m_hasFetched)
            return false;
        // The first activation counts as a change even if the fetched set is empty. A second one
        // with no new fetch compares equal and yields false.
        const bool changed = !m_hasActive || m_active != m_fetched;
        m_active = m_fetched;
        m_hasActive = true;
        return changed;
    });
}

// An active value wins even when its text is empty; only an absent key falls through to the
// defaults.
RemoteConfig::Value RemoteConfig::GetValue(std::string_view key) const {
    if (auto active = m_active.find(key); active != m_active.end())
        return {active->second, ValueSource::Remote};
    if (auto fallback = m_defaults.find(key); fallback != m_defaults.end())
        return {fallback->second, ValueSource::Default};
    return {std::string(), ValueSource::Static};
}

void RemoteConfig::SetActiveValues(std::map<std::string, std::string> values) {
    m_active.clear();
    for (auto& [key, value] : values)
        m_active.emplace(key, std::move(value));
    // The fetched set is aligned too, otherwise a later ActivateAsync would bring back an older
    // fetch over these values.
    m_fetched = m_active;
    m_hasFetched = true;
    m_hasActive = true;
}

} // namespace platform
