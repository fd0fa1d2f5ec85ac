#pragma once
// The engine log: plain, warning, error, exception and assert entries.
// Entries go to the sinks (stderr by default) and to the log-message listeners, in that order.
// Writing is switched on or off as a whole (debug builds switch it on); listeners and captures
// always see entries so that on-screen logs and tests work in every build.
// Main thread only, like the rest of the engine; a capture is for one test at a time.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind : std::uint8_t { Error, Assert, Warning, Plain, Exception };

std::string_view ToString(LogKind kind);

struct LogEntry {
    std::string message;
    std::string stackTrace;
    LogKind kind = LogKind::Plain;
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;
    using ListenerId = std::uint64_t;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    // An exception entry: logged, never rethrown.
    static void Exception(const std::exception& error, std::string_view context = {});
    static void Exception(std::exception_ptr error, std::string_view context = {});
    static void Write(LogKind kind, std::string_view message, std::string_view stackTrace = {});

    // Whether entries reach stderr. Listeners and captures get every entry regardless.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // With errorsOnly, of the entries that reach stderr only errors, asserts and exceptions do.
    static void SetErrorsOnly(bool errorsOnly);

    // The log-message event: message, stack text and kind of every entry.
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);
};

// Collects every entry written while it lives, and keeps them off stderr. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    std::size_t Count(LogKind kind) const;
    // True when some entry of the kind contains the text.
    bool Contains(std::string_view text, LogKind kind) const;
    bool Contains(std::string_view text) const;
    // Everything written, one entry per line, for assertions that a text never appears.
    std::string AllText() const;
    void Clear() { m_entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> m_entries;
    LogCapture* m_previous = nullptr;
};

} // namespace engine
