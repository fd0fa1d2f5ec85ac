/*
 * Turns each log call into one entry and hands it to a single sink, then to the registered
 * listeners. The convenience calls all funnel into Write, which reads one process-wide state: the
 * output switches, the current capture and the listener list. A live capture replaces stderr as
 * the sink, whatever the switches say. Captures link themselves into that state on construction
 * and unlink on destruction, so they nest like a stack.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    bool errorsOnly = false;
    // Not owned. Null means entries go to stderr, subject to the two switches.
    LogCapture* capture = nullptr;
    std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
    Log::ListenerId nextId = 1;
    bool dispatching = false;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogKind kind) {
    switch (kind) {
    case LogKind::Error:
        return "Error";
    case LogKind::Assert:
        return "Assert";
    case LogKind::Warning:
        return "Warning";
    case LogKind::Plain:
        return "Log";
    case LogKind::Exception:
        return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

void Log::Info(std::string_view message) {
    Write(LogKind::Plain, message);
}
void Log::Warning(std::string_view message) {
    Write(LogKind::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogKind::Error, message);
}
void Log::Assert(std::string_view message) {
    Write(LogKind::Assert, message);
}

void Log::Exception(const std::exception& error, std::string_view context) {
    // Context "Load" and what() "bad file" give "Load: bad file"; an empty context adds no
    // separator.
    std::string message = context.empty() ? std::string() : std::string(context) + ": ";
    message += error.what();
    Write(LogKind::Exception, message);
}

// Rethrows the pointer locally to recover its type, then uses the overload above for standard
// exceptions. A null pointer writes nothing.
void Log::Exception(std::exception_ptr error, std::string_view context) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e, context);
    } catch (...) {
        std::string message = context.empty() ? std::string() : std::string(context) + ": ";
        Write(LogKind::Exception, message + "unknown exception");
    }
}

void Log::Write(LogKind kind, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    // With errorsOnly set, a Warning gives false and an Assert true; a capture makes it false for
    // every kind.
    const bool print =
        !state.capture && state.enabled && (!state.errorsOnly || (kind != LogKind::Plain && kind != LogKind::Warning));
    if (!state.capture && state.listeners.empty()) {
        // Nobody keeps the entry: no copy of the text is made.
        if (print)
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(kind).size()), ToString(kind).data(),
                         static_cast<int>(message.size()), message.data());
        return;
    }
    LogEntry entry{std::string(message), std::string(stackTrace), kind};
    if (state.capture)
        state.capture->m_entries.push_back(entry);
    else if (print)
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(kind).size()), ToString(kind).data(),
                     static_cast<int>(message.size()), message.data());
    // A listener that logs would recurse without end; its own entries reach only the sinks.
    if (state.dispatching)
        return;
    state.dispatching = true;
    // Iterating the copy means a listener removed during this dispatch still gets this entry, and
    // one added first sees the next.
    auto listeners = state.listeners; // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) {
        // Swallowing the exception also ensures dispatching is reset below; left set, it would
        // silence listeners for good.
        try {
            listener(entry);
        } catch (...) {
            // A failing log listener must not take the log down with it.
        }
    }
    state.dispatching = false;
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetErrorsOnly(bool errorsOnly) {
    State().errorsOnly = errorsOnly;
}

Log::ListenerId Log::AddListener(Listener listener) {
    LogState& state = State();
    ListenerId id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

// An unknown or already removed id changes nothing.
void Log::RemoveListener(ListenerId id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// Remembers the capture it displaces, which receives nothing until this one ends. Nested captures
// must therefore end in reverse order of creation.
LogCapture::LogCapture() : m_previous(State().capture) {
    State().capture = this;
}
LogCapture::~LogCapture() {
    State().capture = m_previous;
}

std::size_t LogCapture::Count(LogKind kind) const {
    std::size_t count = 0;
    for (const auto& entry : m_entries)
        count += entry.kind == kind ? 1u : 0u;
    return count;
}

// An empty text matches any entry of the kind, so the result is false only when there is none.
bool LogCapture::Contains(std::string_view text, LogKind kind) const {
    for (const auto& entry : m_entries)
        if (entry.kind == kind && entry.message.find(text) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& entry : m_entries)
        if (entry.message.find(text) != std::string::npos)
            return true;
    return false;
}

// Each entry ends in a newline, the last included: "a" and "b" give "a\nb\n". Stack traces are
// left out.
std::string LogCapture::AllText() const {
    std::string text;
    for (const auto& entry : m_entries) {
        text += entry.message;
        text += '\n';
    }
    return text;
}

} // namespace engine
