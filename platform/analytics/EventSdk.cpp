/*
 * Keeps the accepted events in memory in the order they were logged, and turns away an empty key
 * or event name at the door.
 */
#include "platform/analytics/EventSdk.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "platform/PlatformError.h"

namespace platform {

EventParameters& EventParameters::Set(const std::string& key, EventValue value) {
    // A linear search rather than a map, since the order of adding must survive: setting a=1, b=2,
    // then a=3 leaves a=3, b=2.
    auto same = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const auto& entry) { return entry.first == key; });
    if (same != m_entries.end())
        same->second = std::move(value);
    else
        m_entries.emplace_back(key, std::move(value));
    return *this;
}

void RecordingEventSdk::Initialize(const std::string& apiKey) {
    if (apiKey.empty())
        throw PlatformError(std::string(m_sdkName) + ": an empty API key was given");
    m_initialized = true;
}

void RecordingEventSdk::LogEvent(const std::string& name, EventParameters parameters) {
    if (name.empty()) {
        engine::Log::Warning(std::string(m_sdkName) + ": an event without a name was dropped");
        return;
    }
    m_events.push_back({name, std::move(parameters)});
}

} // namespace platform
