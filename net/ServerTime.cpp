#include "net/ServerTime.h"

#include <chrono>
#include <cmath>
#include <string>

#include "core/time/TimeService.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/text/Invariant.h"

namespace net {

namespace {

std::int64_t DeviceUtcSeconds(const engine::Engine& engine) {
    const auto now = engine.Clock().UtcNow();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

} // namespace

void ServerTime::SingletonAwake() {
    // Set from the device clock at creation, so that reads before the first frame and a server
    // time received before it are not overwritten by the start of the tick.
    m_currentTime = DeviceUtcSeconds(engine());
}

void ServerTime::Start() {
    StartRoutine(Tick());
}

engine::Routine ServerTime::Tick() {
    while (true) {
        co_await engine::WaitForSeconds{1.0f};
        ++m_currentTime;
    }
}

void ServerTime::SyncTime(std::int64_t milliseconds) {
    // A server time outside the dates the clock can show is refused, so that UtcNow never fails.
    if (milliseconds < 0 || milliseconds / 1000 > MaxSeconds) {
        engine::Log::Warning("ServerTime: ignored a server time out of range: " +
                             engine::Invariant::ToText(milliseconds) + " ms");
        return;
    }
    m_currentTime = milliseconds / 1000;
    if (engine().IsDebugBuild()) {
        engine::Log::Info("ServerTime: received " + engine::Invariant::ToText(milliseconds) + " ms");
        engine::Log::Info("ServerTime: device " + engine::Invariant::ToText(DeviceUtcSeconds(engine())) +
                          " s");
        engine::Log::Info("ServerTime: now " + engine::Invariant::ToText(m_currentTime) + " s");
    }
}

void ServerTime::SyncTime(const TimeStamp& stamp) {
    if (stamp._seconds < 1)
        return;
    m_currentTime = stamp._seconds;
    if (engine().IsDebugBuild()) {
        engine::Log::Info("ServerTime: received stamp " + engine::Invariant::ToText(stamp._seconds) + " s");
        engine::Log::Info("ServerTime: device " + engine::Invariant::ToText(DeviceUtcSeconds(engine())) +
                          " s");
        engine::Log::Info("ServerTime: now " + engine::Invariant::ToText(m_currentTime) + " s");
    }
}

engine::DateTime ServerTime::UtcNow() const {
    return Services::Time::TimeService::ConvertSecondsToDateTime(static_cast<double>(m_currentTime));
}

engine::DateTime ServerTime::Now() const {
    return UtcNow().ToLocalTime(engine().Clock().LocalOffset());
}

std::int64_t ServerTime::CurrentUtcTimeStamp() const {
    return static_cast<std::int64_t>(Services::Time::TimeService::ConvertDateTimeToDouble(UtcNow()));
}

void ServerTime::OnApplicationFocus(bool focused) {
    const double realTime = engine().time().realtimeSinceStartup;
    if (!focused) {
        m_lastFocusLoss = realTime;
        return;
    }
    // A gain without a recorded loss changes nothing; a loss is caught up once.
    if (!m_lastFocusLoss)
        return;
    const double away = realTime - *m_lastFocusLoss;
    m_lastFocusLoss.reset();
    if (away > 0.0)
        m_currentTime += static_cast<std::int64_t>(std::trunc(away));
}

} // namespace net
