/*
 * Runs an operation's completion callbacks once, in the order they were added.
 */
#include "engine/routine/AsyncOperation.h"

#include "engine/log/Log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (m_done) {
        callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (m_done)
        return;
    // Set before the callbacks run, so one that calls OnCompleted is served at once and adds
    // nothing to the list.
    m_done = true;
    auto callbacks = std::move(m_callbacks);
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Exception(e, "async operation completion");
        }
    }
}

} // namespace engine
