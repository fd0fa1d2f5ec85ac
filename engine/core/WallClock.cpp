#include "engine/core/WallClock.h"

#include <cmath>
#include <ctime>

namespace engine {

std::chrono::minutes SystemWallClock::LocalOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::minutes(local.tm_gmtoff / 60);
}

void GameTimeWallClock::FrameBegun(double unscaledTime) {
    const double elapsed = unscaledTime - m_startUnscaledTime;
    // The clock never runs back, and a time it cannot hold leaves it where it was.
    if (!(elapsed >= 0.0) || elapsed > 9.0e9)
        return;
    const auto nanoseconds = static_cast<std::int64_t>(std::floor(elapsed * 1.0e9));
    if (nanoseconds > m_elapsedNanoseconds.load(std::memory_order_relaxed))
        m_elapsedNanoseconds.store(nanoseconds, std::memory_order_relaxed);
}

} // namespace engine
