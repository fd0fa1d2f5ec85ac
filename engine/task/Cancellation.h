#pragma once
// Cancellation sources and tokens. A source cancels once; its token tells waiting tasks, which
// then fail with OperationCanceledException. Callbacks registered on a token run once, at
// cancellation (at once when it already is). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};

class CancellationToken {
public:
    // A token that never cancels.
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : m_state(std::move(state)) {}

    bool IsCancellationRequested() const { return m_state && m_state->cancelled; }
    bool CanBeCanceled() const { return m_state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested())
            throw OperationCanceledException();
    }
    // Returns an id for Unregister; 0 when the callback ran at once or can never run.
    std::uint64_t Register(std::function<void()> callback) const;
    void Unregister(std::uint64_t id) const;

private:
    std::shared_ptr<CancellationState> m_state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : m_state(std::make_shared<CancellationState>()) {}
    ~CancellationTokenSource() = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // Cancelled as soon as any of the tokens is.
    static std::unique_ptr<CancellationTokenSource>
    CreateLinked(const std::vector<CancellationToken>& tokens);

    void Cancel();
    bool IsCancellationRequested() const { return m_state->cancelled; }
    CancellationToken Token() const { return CancellationToken(m_state); }
    // Drops the callbacks; the token stays readable.
    void Dispose() { m_state->callbacks.clear(); }

private:
    std::shared_ptr<CancellationState> m_state;
};

} // namespace engine
