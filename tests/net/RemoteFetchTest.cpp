// The remote-configuration fetch on the stand-in (defaults handed over, zero cache age,
// activation, readiness, retries after a failure) and the required-update check.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/RequiredUpdateService.h"
#include "platform/PlatformFixture.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace {

using net::FirebaseRemoteConfigService;
using net::RequiredUpdateService;

class RemoteFetchTest : public platform_testing::PlatformTest {
protected:
    // The base SetUp comes first because it provides the folder and the platform. "speed" is 2.5
    // when published and 1.5 by default, so the value read tells which source answered;
    // "last_version" is only published and "only_default" is only a default.
    void SetUp() override {
        PlatformTest::SetUp();
        Platform().Config().SetValuesFile(folder.path / "values.json");
        platform::PrivateFile::Write(folder.path / "values.json", R"({"last_version":"1.3","speed":"2.5"})");
        service = &FirebaseRemoteConfigService::Instance();
        net::RemoteConfigSettings settings;
        settings.valuesList = {{"speed", "1.5"}, {"only_default", "7"}};
        settings.isAutoInit = true;
        service->Construct(settings);
    }

    engine::LogCapture log;
    FirebaseRemoteConfigService* service = nullptr;
};

TEST_F(RemoteFetchTest, AFetchMakesTheServiceReadyOnThePublishedValues) {
    // Nothing has been fetched yet, so the constructed default answers.
    EXPECT_EQ(service->GetDoubleValues("speed"), 1.5);
    service->CheckAndFixDependencies(true);
    engine->RunUntil([&] { return service->IsReady(); }, 30);
    ASSERT_TRUE(service->IsReady());
    // Ready means active: a reader that waits for readiness reads the published values at once.
    EXPECT_EQ(service->GetDoubleValues("speed"), 2.5);
    EXPECT_EQ(service->GetStringValues("last_version"), "1.3");
    EXPECT_EQ(service->GetDoubleValues("only_default"), 7.0)
        << "the hosted defaults answer what was not published";
    // The recorded call text includes the argument, so a fetch with any other cache age would not
    // be counted here.
    EXPECT_EQ(Platform().Config().Calls().Count("FetchAsync 0"), 1u) << "always a zero cache age";
}

TEST_F(RemoteFetchTest, AFailedActivationStillEndsReadyOnTheEarlierValuesWithAWarning) {
    // Only the activation fails; the fetch before it succeeds. The service therefore becomes ready
    // without another attempt, and the published 2.5 is not in use.
    Platform().Config().script().Push("ActivateAsync", platform::Outcome::Fault("activation refused"));
    service->CheckAndFixDependencies(true);
    engine->RunUntil([&] { return service->IsReady(); }, 30);
    ASSERT_TRUE(service->IsReady());
    EXPECT_EQ(service->GetDoubleValues("speed"), 1.5) << "the hosted defaults stay active";
    EXPECT_TRUE(log.Contains("could not be activated", engine::LogKind::Warning));
    EXPECT_EQ(service->FetchAttempts(), 1);
}

TEST_F(RemoteFetchTest, WithoutDependenciesNothingIsFetched) {
    service->CheckAndFixDependencies(false);
    engine->RunFrames(10);
    EXPECT_FALSE(service->IsReady());
    EXPECT_EQ(Platform().Config().Calls().Count("FetchAsync 0"), 0u);
}

// Follows the attempts through growing waits. The first fails within 5 frames, the next 70 frames
// outlast the 1 s wait and bring the second, and another 70 are too few for the 2 s wait that
// follows.
TEST_F(RemoteFetchTest, AFailedFetchKeepsTheDefaultsAndIsTriedAgainWithBackOff) {
    Platform().Config().SetFetchFailure("offline");
    service->CheckAndFixDependencies(true);
    engine->RunFrames(5);
    EXPECT_FALSE(service->IsReady());
    EXPECT_EQ(service->GetDoubleValues("speed"), 1.5);
    EXPECT_EQ(service->FetchAttempts(), 1);
    engine->RunFrames(70); // past the first 1 s wait
    EXPECT_EQ(service->FetchAttempts(), 2);
    engine->RunFrames(70); // the next wait is 2 s
    EXPECT_EQ(service->FetchAttempts(), 2);
    // The failure is lifted while the service is still waiting, so the third attempt is the one
    // that succeeds.
    Platform().Config().SetFetchFailure(std::nullopt);
    engine->RunUntil([&] { return service->IsReady(); }, 200);
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(service->FetchAttempts(), 3);
}

TEST_F(RemoteFetchTest, DestroyingTheServiceStopsItsFetch) {
    Platform().Config().SetFetchFailure("offline");
    service->CheckAndFixDependencies(true);
    engine->RunFrames(3);
    engine->DestroyImmediate(service->gameObject());
    // With the failure lifted, a retry that outlived the service would go through and be counted.
    // 200 frames are well past the first wait, so a count of 1 shows the loop has stopped.
    Platform().Config().SetFetchFailure(std::nullopt);
    engine->RunFrames(200);
    EXPECT_EQ(Platform().Config().Calls().Count("FetchAsync 0"), 1u);
}

TEST(RequiredUpdate, CompareVersions) {
    const struct {
        const char* lastSupported;
        const char* installed;
        int compared;
    } cases[] = {
        {"1.10", "1.9", 1},   {"2", "1.9.9", 1}, {"1.2.1", "1.2", 0}, {"1.2", "1.2.5", 0},
        {"1.02", "1.2", 0},   {"1.3", "1.3", 0}, {"a2.0", "1.0", -1}, {"1.9", "1.10", -1},
        {" 1 . 2", "1.1", 1}, {"", "1", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequiredUpdateService::CompareVersions(c.lastSupported, c.installed), c.compared)
            << c.lastSupported << " vs " << c.installed;
    // Empty and unreadable parts become 0 but keep their place, so the later parts do not shift to
    // the left. A minus sign is kept.
    EXPECT_EQ(RequiredUpdateService::ParseVersion("1..x.-2"), (std::vector<std::int64_t>{1, 0, 0, -2}));
}

// Returns lastVersion for any key, so the check can be driven without knowing which key it reads.
// The test switches ready by hand.
struct FakeRemote : net::IRemoteConfigService {
    bool ready = false;
    std::string lastVersion;
    bool IsReady() const override { return ready; }
    std::string GetStringValues(std::string_view) const override { return lastVersion; }
    bool GetBoolValues(std::string_view) const override { return false; }
    bool DefaultBoolValue(std::string_view) const override { return false; }
    std::string DefaultStringValue(std::string_view) const override { return {}; }
};

// An update is required only when the last supported version is greater than the installed one. An
// empty or unreadable setting therefore never locks a player out: a2.0 against 1.0 compares as -1.
TEST(RequiredUpdate, TheCheckWaitsForRemoteConfigurationThenDecides) {
    const struct {
        const char* lastVersion;
        const char* installed;
        bool required;
    } cases[] = {{"1.10", "1.9", true},
                 {"", "1.0", false},
                 {"1.3", "1.3", false},
                 {"1.0.0B", "1.0.0b", false},
                 {"a2.0", "1.0", false}};
    for (const auto& c : cases) {
        engine::Engine engine;
        FakeRemote remote;
        remote.lastVersion = c.lastVersion;
        net::RequiredUpdateSettings settings{"https://store.example/android", "https://store.example/ios"};
        RequiredUpdateService service(settings, remote, c.installed, engine::RuntimePlatform::Android);
        // Started while the configuration is not ready, so it has to stay pending through the
        // three frames below. Once ready is set, two frames are enough to finish it.
        auto check = service.CheckAsync();
        engine.RunFrames(3);
        EXPECT_FALSE(check.IsCompleted());
        remote.ready = true;
        engine.RunFrames(2);
        EXPECT_TRUE(check.IsCompleted());
        EXPECT_EQ(service.IsUpdateRequired(), c.required) << c.lastVersion;
        EXPECT_EQ(service.AppLink(), "https://store.example/android");
    }
    // The link depends on the platform alone and can be read without running the check. Linux gets
    // the same link as the iPhone.
    FakeRemote remote;
    net::RequiredUpdateSettings settings{"android", "ios"};
    EXPECT_EQ(RequiredUpdateService(settings, remote, "1", engine::RuntimePlatform::IPhonePlayer).AppLink(),
              "ios");
    EXPECT_EQ(RequiredUpdateService(settings, remote, "1", engine::RuntimePlatform::LinuxPlayer).AppLink(),
              "ios");
}

} // namespace
