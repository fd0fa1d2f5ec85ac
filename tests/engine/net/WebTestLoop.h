#pragma once
// Test helper: plays the main thread for web-request tests by draining the queue in a loop,
// with a bound so that a lost completion fails the test instead of hanging it.

#include "engine/core/MainThreadQueue.h"

#include <chrono>
#include <functional>
#include <thread>

namespace engine {

inline constexpr auto WebTestWait = std::chrono::seconds(5);

// Drains the queue until done() holds or the bound passes; returns done().
inline bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done,
                       std::chrono::milliseconds bound = WebTestWait) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        queue.Drain();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Waits without draining, for checks on what is posted but not yet delivered.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = WebTestWait) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace engine
