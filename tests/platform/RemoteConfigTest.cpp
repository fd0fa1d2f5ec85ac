// The remote-configuration stand-in: published values from a file, defaults, activation, the
// switchable failure and the fetch information.

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/core/WallClock.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace {

using platform::OpStatus;
using platform::RemoteConfig;
using platform_testing::PlatformTest;

// Runs the platform's remote configuration through fetching, activating and reading, with a JSON
// file in the test's own folder playing the published values. Config() points the object at that
// file on every access, so a test may write, spoil or remove the file at any time before the next
// fetch. Each asynchronous call goes through Settle before its result is read, and Info() then
// shows how the latest fetch ended.
class RemoteConfigStandInTest : public PlatformTest {
protected:
    RemoteConfig& Config() {
        RemoteConfig& config = Platform().Config();
        config.SetValuesFile(folder.path / "values.json");
        return config;
    }
};

TEST_F(RemoteConfigStandInTest, FetchActivateAndReadBySource) {
    // A fixed clock lets the recorded fetch time be compared for equality at the end.
    const auto fetchedAt = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    engine->SetClock(std::make_unique<engine::ManualWallClock>(fetchedAt));
    platform::PrivateFile::Write(folder.path / "values.json",
                                 R"({"last_version":"1.2","speed":2.5,"on":true,"n":3})");
    Settle(Config().SetDefaultsAsync({{"speed", "1"}, {"only_default", "d"}}));
    // Defaults answer before any fetch, while the fetch status is still Pending.
    EXPECT_EQ(Config().GetValue("speed").source, RemoteConfig::ValueSource::Default);
    EXPECT_EQ(Config().Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Pending);
    ASSERT_EQ(Settle(Config().FetchAsync(std::chrono::seconds(0))).Status(), OpStatus::Completed);
    EXPECT_EQ(Config().GetValue("speed").text, "1") << "fetched values wait for activation";
    auto activated = Settle(Config().ActivateAsync());
    EXPECT_EQ(activated.Value(), true);
    EXPECT_EQ(Config().GetValue("speed").AsDouble(), 2.5);
    EXPECT_TRUE(Config().GetValue("on").AsBool());
    // The number 3 in the JSON is read back as the text "3".
    EXPECT_EQ(Config().GetValue("n").text, "3");
    EXPECT_EQ(Config().GetValue("only_default").source, RemoteConfig::ValueSource::Default);
    EXPECT_EQ(Config().GetValue("unknown").source, RemoteConfig::ValueSource::Static);
    EXPECT_EQ(Config().Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Success);
    EXPECT_EQ(Config().Info().fetchTime, fetchedAt);
}

TEST_F(RemoteConfigStandInTest, FailuresAreRecordedInTheFetchInfo) {
    Config().SetFetchFailure("the network is down");
    auto failed = Settle(Config().FetchAsync(std::chrono::seconds(0)));
    EXPECT_EQ(failed.Status(), OpStatus::Faulted);
    EXPECT_EQ(failed.Error(), "the network is down");
    EXPECT_EQ(Config().Info().lastFetchStatus, RemoteConfig::LastFetchStatus::Failure);
    EXPECT_EQ(Config().Info().lastFetchFailureReason, RemoteConfig::FetchFailureReason::Error);

    // Clears the scripted failure, so the faults that follow come from the file itself.
    Config().SetFetchFailure(std::nullopt);
    // A root that is not an object, a truncated document and a nested object as a value each fault
    // the fetch.
    for (const char* bad : {"[1]", "{", R"({"a":{"b":1}})"}) {
        platform::PrivateFile::Write(folder.path / "values.json", bad);
        EXPECT_EQ(Settle(Config().FetchAsync(std::chrono::seconds(0))).Status(), OpStatus::Faulted) << bad;
    }
    std::filesystem::remove(folder.path / "values.json");
    EXPECT_EQ(Settle(Config().FetchAsync(std::chrono::seconds(0))).Status(), OpStatus::Faulted);

    // The file is still missing here, so a fault alone would prove little; the Throttled reason
    // shows that the throttle was what refused the fetch.
    Config().SetThrottledUntil(engine->Clock().UtcNow() + std::chrono::hours(1));
    EXPECT_EQ(Settle(Config().FetchAsync(std::chrono::seconds(0))).Status(), OpStatus::Faulted);
    EXPECT_EQ(Config().Info().lastFetchFailureReason, RemoteConfig::FetchFailureReason::Throttled);
    EXPECT_FALSE(Config().HasActiveValues());
}

} // namespace
