#pragma once
// ServerTime: the game's clock for everything the backend also judges, in whole seconds since
// 1970-01-01 UTC. It starts from the engine's wall clock when created, gains one second per
// second of scaled game time, catches up the real time spent without focus, and is overwritten by
// the server time of backend replies. A service singleton (Instance); main thread only.

#include <cstdint>
#include <optional>

#include "core/singletons/MonoSingleton.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/DateTime.h"
#include "net/TimeStamp.h"

namespace net {

class ServerTime final : public engine::ComponentOf<ServerTime, Services::MonoSingleton<ServerTime>> {
public:
    // 9999-12-31 23:59:59 UTC, the last second a date can hold.
    static constexpr std::int64_t MaxSeconds = 253'402'300'799;

    ServerTime() = default;
    ServerTime(const ServerTime&) = default;

    // The clock becomes the whole seconds of the instant (milliseconds truncated); a negative
    // time or one beyond MaxSeconds is ignored with a warning.
    void SyncTime(std::int64_t milliseconds);
    // The clock becomes the stamp's seconds when they are 1 or more; nanoseconds are ignored.
    void SyncTime(const TimeStamp& stamp);

    // 1970-01-01 00:00 (no time-zone kind) plus the clock's seconds.
    engine::DateTime UtcNow() const;
    // UtcNow in the device's local time zone.
    engine::DateTime Now() const;
    // The clock's seconds.
    std::int64_t CurrentUtcTimeStamp() const;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

protected:
    void SingletonAwake() override;

private:
    engine::Routine Tick();

    std::int64_t m_currentTime = 0;
    // Real time since start-up when focus was last lost; forgotten once it has been caught up.
    std::optional<double> m_lastFocusLoss;
};

} // namespace net
