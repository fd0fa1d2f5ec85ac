/*
 * Sends entries of each kind through the static Log calls and compares what a LogCapture, the
 * registered listeners and stderr receive. Listeners and the errors-only switch belong to Log
 * rather than to a test, so each test undoes what it set. The listeners also hold references to
 * locals, so they must be removed before the test returns.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureAndListenersSeeEveryKind) {
    LogCapture capture;
    std::vector<LogKind> heard;
    auto id = Log::AddListener([&](const LogEntry& entry) { heard.push_back(entry.kind); });
    Log::Info("plain");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Exception(std::runtime_error("thrown"), "context");
    Log::RemoveListener(id);
    Log::Info("after removal");

    EXPECT_EQ(heard,
              (std::vector<LogKind>{LogKind::Plain, LogKind::Warning, LogKind::Error, LogKind::Exception}));
    EXPECT_TRUE(capture.Contains("context: thrown", LogKind::Exception));
    // The capture also holds the entry logged after the listener was removed, hence five against
    // the four heard.
    EXPECT_EQ(capture.Entries().size(), 5u);
}

TEST(Log, ListenerThatLogsDoesNotRecurse) {
    LogCapture capture;
    int calls = 0;
    auto id = Log::AddListener([&](const LogEntry&) {
        ++calls;
        // The nested entry reaches the capture but not the listener that is running: two entries,
        // one call.
        Log::Info("from listener");
    });
    Log::Info("outer");
    Log::RemoveListener(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST(Log, ErrorsOnlyKeepsPlainEntriesAndWarningsOffStderr) {
    std::vector<LogKind> heard;
    auto id = Log::AddListener([&](const LogEntry& entry) { heard.push_back(entry.kind); });
    Log::SetErrorsOnly(true);
    ::testing::internal::CaptureStderr();
    Log::Info("plain");
    Log::Warning("careful");
    Log::Error("broken");
    Log::Exception(std::runtime_error("thrown"));
    const std::string quiet = ::testing::internal::GetCapturedStderr();
    // Without this reset, later tests in the same process would run with plain entries and
    // warnings kept off stderr.
    Log::SetErrorsOnly(false);
    ::testing::internal::CaptureStderr();
    Log::Warning("careful again");
    const std::string loud = ::testing::internal::GetCapturedStderr();
    Log::RemoveListener(id);

    EXPECT_EQ(quiet, "[Error] broken\n[Exception] thrown\n");
    // Five is the four entries logged in errors-only mode plus the warning after it: the switch
    // filters stderr, not listeners.
    EXPECT_EQ(loud, "[Warning] careful again\n");
    // Listeners (on-screen logs) still hear everything.
    EXPECT_EQ(heard.size(), 5u);
}

} // namespace
} // namespace engine
