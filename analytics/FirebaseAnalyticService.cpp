/*
 * Queues named events and passes them on to the event SDK from the frame step. SendEven fixes the
 * parameters when it is called, so an event that waits keeps the values of that moment. Update
 * takes from the front of the queue and SendEven adds at the back, which preserves order.
 */
#include "analytics/FirebaseAnalyticService.h"

#include <string>

#include "core/shared/ColorString.h"
#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/ServerTime.h"
#include "platform/analytics/EventSdk.h"

namespace analytics {

using Services::Spots::SpotNames;

namespace {

constexpr const char* kDebugHeader = "Analytics";
constexpr const char* kDebugPrefix = "send ";

// Only the value 1 counts as set; a missing key or a 2 gives false.
bool FlagIsOne(const engine::PreferencesStore& preferences, const char* key) {
    return preferences.GetInt(key, 0) == 1;
}

} // namespace

std::string QueuedAnalyticsEvent::ToString() const {
    std::string text = "[" + name + "]\n";
    for (const auto& [key, value] : parameters)
        text += key + ": " + value + "\n";
    return text;
}

void QueuedAnalyticsEvent::Send() const {
    engine::Engine& engine = engine::Engine::Require();
    if (engine.IsDebugBuild())
        engine::Log::Info(Services::SharedUtils::ColorString::Paint(engine::Color(0.5f, 0.5f, 0.5f, 1.0f), kDebugHeader,
                                                      kDebugPrefix + ToString()));
    // Copies the entries in their stored order into the SDK's own parameter type, leaving the
    // event unchanged.
    platform::EventParameters sdkParameters;
    for (const auto& [key, value] : parameters)
        sdkParameters.Set(key, value);
    engine.System<platform::EventAnalytics>().LogEvent(name, std::move(sdkParameters));
}

void FirebaseAnalyticService::Construct(net::NetworkReachability& reachability) {
    m_reachability = &reachability;
}

void FirebaseAnalyticService::CheckAndFixDependencies(bool /*available*/) {
    m_ready = true;
}

void FirebaseAnalyticService::SendEven(const std::string& name, AnalyticsParameters parameters) {
    // Refused before the preferences or the server time are read.
    if (name.empty()) {
        engine::Log::Warning("Analytics: an event without a name was not queued");
        return;
    }
    const engine::PreferencesStore& preferences = engine().System<engine::Application>().Preferences();
    const std::pair<const char*, std::string> common[] = {
        {kUserIdKey, preferences.GetString(SpotNames::Auth::UserId, "")},
        {kLeaderboardActiveKey, FlagIsOne(preferences, SpotNames::Leaderboard::IsActive) ? "True" : "False"},
        {kSeasonModeKey, FlagIsOne(preferences, SpotNames::Game::SeasonMode) ? "True" : "False"},
        {kServerTimeKey, std::to_string(net::ServerTime::Instance().CurrentUtcTimeStamp())},
    };
    // Common entries follow the caller's. If the caller already passed "user_id", Insert returns
    // false, that value stays and a warning names the key.
    for (const auto& [key, value] : common)
        if (!parameters.Insert(key, value))
            engine::Log::Warning(std::string("Analytics: the event ") + name +
                                 " kept its own value of the common parameter " + key);
    m_queue.push_back(QueuedAnalyticsEvent{name, std::move(parameters)});
}

void FirebaseAnalyticService::Update() {
    if (m_queue.empty())
        return;
    const net::NetworkReachability* reachability = m_reachability.Get();
    // While any gate is closed the queue is left untouched and keeps growing. Once open, 30
    // waiting events need at least 30 frames.
    if (!reachability || !reachability->internetAvailable || !m_ready)
        return;
    // Taken off first: an event the SDK fails on is lost alone, the next frame goes on.
    const QueuedAnalyticsEvent event = std::move(m_queue.front());
    m_queue.pop_front();
    try {
        event.Send();
    } catch (const std::exception&) {
        // The name comes from the local copy, as the queue entry is already gone.
        engine::Log::Warning("Analytics: the analytics service refused an event: " + event.name);
    }
}

} // namespace analytics
