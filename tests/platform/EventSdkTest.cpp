// The event-analytics and attribution stand-ins: typed parameters in insertion order.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "platform/PlatformError.h"
#include "platform/analytics/EventSdk.h"

namespace {

using platform::EventParameters;
using platform::EventValue;

TEST(EventSdkTest, ParametersKeepInsertionOrderAndTypesAndReplaceInPlace) {
    engine::Engine engine;
    auto& analytics = engine.System<platform::EventAnalytics>();
    EventParameters parameters;
    parameters.Set("zeta", std::int32_t{1}).Set("alpha", std::int64_t{2}).Set("mid", std::string("x"));
    // Replaces both value and type but keeps the place: zeta stays at index 0, now as a 64-bit 9,
    // and the list has 3 entries, not 4.
    parameters.Set("zeta", std::int64_t{9});
    analytics.LogEvent("level", parameters);
    analytics.LogEvent("start");
    ASSERT_EQ(analytics.Events().size(), 2u);
    const auto& entries = analytics.Events()[0].parameters.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<std::string, EventValue>{"zeta", std::int64_t{9}}));
    EXPECT_EQ(entries[1], (std::pair<std::string, EventValue>{"alpha", std::int64_t{2}}));
    EXPECT_EQ(entries[2], (std::pair<std::string, EventValue>{"mid", std::string("x")}));
    EXPECT_NE(EventValue(std::int32_t{2}), EventValue(std::int64_t{2})); // widths stay distinct
    EXPECT_NE(EventValue(std::int64_t{2}), EventValue(2.0));             // and so do doubles
    EXPECT_TRUE(analytics.Events()[1].parameters.Entries().empty());
}

TEST(EventSdkTest, TheTwoSdksRecordSeparatelyAndRefuseBadInput) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& analytics = engine.System<platform::EventAnalytics>();
    auto& attribution = engine.System<platform::Attribution>();
    attribution.LogEvent("install");
    // An empty event name is dropped with a warning and does not throw, unlike the empty key
    // below.
    analytics.LogEvent("");
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogKind::Warning), 1u);
    EXPECT_THROW(attribution.Initialize(""), platform::PlatformError);
    attribution.Initialize("key");
    EXPECT_TRUE(attribution.IsInitialized());
    // The capture has run since before Initialize, so a key written to the log at that point would
    // be found here.
    EXPECT_FALSE(log.Contains("key"));
}

} // namespace
