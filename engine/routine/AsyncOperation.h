#pragma once
// An asynchronous operation a routine or task can wait for: a scene load, an asset unload,
// a web request. It completes on a later frame, never inside the call that starts it, and
// its completion is observed on the main thread.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_done; }
    virtual float Progress() const { return m_done ? 1.0f : 0.0f; }

    // Called on the main thread once the operation is done; at once when it already is.
    void OnCompleted(std::function<void()> callback);

protected:
    // For the operation's owner, on the main thread.
    void Complete();

private:
    bool m_done = false;
    std::vector<std::function<void()>> m_callbacks;
};

} // namespace engine
