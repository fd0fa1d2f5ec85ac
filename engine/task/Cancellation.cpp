/*
 * Runs the registered callbacks when a source is cancelled, and lets one source follow several
 * tokens. A source and its tokens share one CancellationState: Register adds to its list, and
 * Cancel sets the flag before it runs the list.
 */
#include "engine/task/Cancellation.h"

#include "engine/log/Log.h"

namespace engine {

std::uint64_t CancellationToken::Register(std::function<void()> callback) const {
    if (!m_state)
        return 0;
    if (m_state->cancelled) {
        callback();
        return 0;
    }
    std::uint64_t id = m_state->nextId++;
    m_state->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(std::uint64_t id) const {
    if (m_state)
        std::erase_if(m_state->callbacks, [id](const auto& entry) { return entry.first == id; });
}

void CancellationTokenSource::Cancel() {
    if (m_state->cancelled)
        return;
    m_state->cancelled = true;
    // Moved out first, because a callback may itself call Register or Unregister and change the
    // list.
    auto callbacks = std::move(m_state->callbacks);
    m_state->callbacks.clear();
    for (auto& [id, callback] : callbacks) {
        try {
            callback();
        } catch (const std::exception& error) {
            // Logged here so that the remaining callbacks still run.
            Log::Exception(error, "cancellation callback");
        }
    }
}

std::unique_ptr<CancellationTokenSource>
CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    auto linked = std::make_unique<CancellationTokenSource>();
    std::weak_ptr<CancellationState> target = linked->m_state;
    for (const auto& token : tokens) {
        // The weak pointer keeps a long-lived token from holding the linked state alive. A token
        // already cancelled runs this at once.
        token.Register([target] {
            if (auto state = target.lock(); state && !state->cancelled) {
                CancellationTokenSource relay;
                relay.m_state = state;
                relay.Cancel();
            }
        });
    }
    return linked;
}

} // namespace engine
