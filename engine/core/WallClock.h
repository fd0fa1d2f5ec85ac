#pragma once
// Wall-clock "now" as the engine reads it: device UTC with sub-second precision and the local
// time zone's offset. The engine owns one and tells it when each frame begins; tests install a
// ManualWallClock and move it by hand; a run stepped faster or slower than real time installs a
// GameTimeWallClock, which runs at the game's pace.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint UtcNow() const = 0;
    // Local time minus UTC.
    virtual std::chrono::minutes LocalOffset() const = 0;
    TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }
    // Called by the engine as each frame begins, once its time has moved on.
    virtual void FrameBegun(double /*unscaledTime*/) {}
};

class SystemWallClock final : public WallClock {
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
    std::chrono::minutes LocalOffset() const override;
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(TimePoint now = TimePoint{}, std::chrono::minutes offset = {})
        : m_now(now), m_offset(offset) {}
    TimePoint UtcNow() const override { return m_now; }
    std::chrono::minutes LocalOffset() const override { return m_offset; }
    void Set(TimePoint now) { m_now = now; }
    void Advance(std::chrono::system_clock::duration by) { m_now += by; }
    void SetLocalOffset(std::chrono::minutes offset) { m_offset = offset; }

private:
    TimePoint m_now;
    std::chrono::minutes m_offset;
};

// Now at the game's pace: the instant the clock starts from plus the unscaled game time stepped
// since. It moves as each frame begins, so it holds still within a frame. UtcNow and
// UnixMilliseconds may be read from any thread (a stand-in serving on threads of its own shares
// the game's "now" through them); the engine alone moves the clock.
class GameTimeWallClock final : public WallClock {
public:
    // start: what the clock shows until the engine's unscaled time passes startUnscaledTime.
    GameTimeWallClock(TimePoint start, double startUnscaledTime, std::chrono::minutes offset)
        : m_start(start), m_startUnscaledTime(startUnscaledTime), m_offset(offset) {}
    TimePoint UtcNow() const override {
        return m_start + std::chrono::duration_cast<TimePoint::duration>(
                             std::chrono::nanoseconds(m_elapsedNanoseconds.load(std::memory_order_relaxed)));
    }
    std::chrono::minutes LocalOffset() const override { return m_offset; }
    void FrameBegun(double unscaledTime) override;
    // UtcNow as milliseconds since 1970-01-01 UTC.
    std::int64_t UnixMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
    }

private:
    const TimePoint m_start;
    const double m_startUnscaledTime;
    const std::chrono::minutes m_offset;
    std::atomic<std::int64_t> m_elapsedNanoseconds{0};
};

} // namespace engine
