#pragma once
// The event-analytics SDK and the attribution SDK stand-ins: each logs events by name, with or
// without a map of typed parameters (32-bit and 64-bit integers, texts and doubles) that keeps the order
// the caller added them in, and records every event it accepted. An API key given at set-up is
// kept only as "set", never recorded or logged. One of each per engine
// (engine.System<platform::EventAnalytics>()); main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/loop/EngineSystem.h"

namespace platform {

using EventValue = std::variant<std::int32_t, std::int64_t, std::string, double>;

// Parameters in insertion order; setting a key again replaces its value in place.
class EventParameters {
public:
    EventParameters& Set(const std::string& key, EventValue value);
    const std::vector<std::pair<std::string, EventValue>>& Entries() const { return m_entries; }
    bool operator==(const EventParameters&) const = default;

private:
    std::vector<std::pair<std::string, EventValue>> m_entries;
};

struct LoggedEvent {
    std::string name;
    EventParameters parameters;
    bool operator==(const LoggedEvent&) const = default;
};

class RecordingEventSdk : public engine::EngineSystem {
public:
    // Keeps only that a key was given; an empty key is refused with PlatformError.
    void Initialize(const std::string& apiKey);
    bool IsInitialized() const { return m_initialized; }
    void SetLogging(bool enabled) { m_logging = enabled; }
    bool IsLogging() const { return m_logging; }

    // An empty name is dropped with a warning (the SDK refuses it too).
    void LogEvent(const std::string& name, EventParameters parameters = {});

    const std::vector<LoggedEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

protected:
    explicit RecordingEventSdk(const char* sdkName) : m_sdkName(sdkName) {}

private:
    const char* m_sdkName;
    bool m_initialized = false;
    bool m_logging = false;
    std::vector<LoggedEvent> m_events;
};

class EventAnalytics final : public RecordingEventSdk {
public:
    EventAnalytics() : RecordingEventSdk("event analytics") {}
};

class Attribution final : public RecordingEventSdk {
public:
    Attribution() : RecordingEventSdk("attribution") {}
};

// The outside analytics SDK the run controller reaches through the platform's bridge is the
// attribution SDK: its flag is SetLogging, its configuration text the key given to Initialize.
using AnalyticsSdkBridge = Attribution;

} // namespace platform
