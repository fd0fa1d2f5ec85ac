#pragma once
// AwaitPacing: keeps a loop that runs frames faster than real time from running far ahead of the
// outside work the game awaits. A reply that takes real time (a request under a busy machine)
// would otherwise arrive many game seconds late, after the game's own time-outs and waits have
// run on. The first kFreeFrames frames with work awaited run at full speed (most replies come
// within them); from then on each frame first waits, at most one frame's length of real time, for
// a completion to be posted, so the game's clock keeps to real time until the work is done.
// Call BeforeFrame once before each frame. Main thread only.

#include <chrono>
#include <cstdint>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class AwaitPacing {
public:
    static constexpr std::int32_t kFreeFrames = 60;

    void BeforeFrame(const MainThreadQueue& queue, double frameSeconds) {
        if (!queue.Awaiting()) {
            m_framesAwaiting = 0;
            return;
        }
        if (++m_framesAwaiting <= kFreeFrames)
            return;
        queue.WaitForPost(std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(frameSeconds)));
    }

private:
    std::int32_t m_framesAwaiting = 0;
};

} // namespace engine
