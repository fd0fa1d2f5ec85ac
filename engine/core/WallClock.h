#pragma once
// Wall-clock "now" as the engine reads it: device UTC with sub-second precision and the local
// time zone's offset. The engine owns one; tests install a ManualWallClock and move it by hand.

#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint UtcNow() const = 0;
    // Local time minus UTC.
    virtual std::chrono::minutes LocalOffset() const = 0;
    TimePoint LocalNow() const { return UtcNow() + LocalOffset(); }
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

} // namespace engine
