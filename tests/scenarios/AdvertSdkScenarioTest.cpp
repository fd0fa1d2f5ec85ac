// The outside SDKs in the real game: once the first connection check passed, the social SDK is
// initialised and the app activated, the analytics bridge is configured, and a rewarded advert
// shown during a level reaches the analytics bridge with its placement and the hosted analytics
// service as the standard impression event (the boot's hosted-services check reported its
// services available).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventSdk.h"
#include "platform/social/SocialSdk.h"
#include "services/AdsFacade.h"
#include "startup/GameSession.h"

namespace {

using flow::PhaserObj;

TEST(AdvertSdkScenario, TheSdksStartAndARewardedAdvertIsReportedToBothAnalytics) {
    engine::Engine engine;
    engine::LogCapture log;
    engine.SetDebugBuild(false);
    startup::GameSession::Options options;
    options.writeDevelopmentKeys = true;
    options.configurePhaser = [](PhaserObj& phaser) {
        flow::AdvertSettings settings;
        settings.sdkKey = "scenario-sdk-key";
        settings.analyticsBridgeKey = "scenario-bridge-text";
        phaser.SetAdvertSettings(settings);
    };
    startup::GameSession session(engine, std::move(options));
    auto inGameplay = [&] {
        flow::SceneCtrl* scene = session.Scene();
        return scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState();
    };
    ASSERT_TRUE(session.StepUntil(inGameplay, 60 * 60));

    auto& social = engine.System<platform::SocialSdk>();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    auto& bridge = engine.System<platform::AnalyticsSdkBridge>();
    EXPECT_TRUE(bridge.IsInitialized());
    EXPECT_TRUE(bridge.IsLogging());
    auto& ads = engine.System<platform::AdMediation>();
    EXPECT_TRUE(ads.HasSdkKey());
    ASSERT_TRUE(ads.IsRewardedReady("rewarded"));

    bridge.Clear();
    net::AdsFacade::TryShowRewarded("scenario_bonus");
    session.Step(5);
    ASSERT_NE(session.Phaser()->HostedApp(), nullptr);
    bool displayed = false;
    for (const auto& event : bridge.Events())
        if (event.name == PhaserObj::kRewardedDisplayedEvent)
            displayed = event.parameters.Entries().at(0).second ==
                        platform::EventValue(std::string("scenario_bonus"));
    EXPECT_TRUE(displayed);
    int impressions = 0;
    for (const auto& event : engine.System<platform::EventAnalytics>().Events()) {
        if (event.name != PhaserObj::kAdImpressionEvent)
            continue;
        ++impressions;
        const auto& entries = event.parameters.Entries();
        ASSERT_EQ(entries.size(), 6u);
        EXPECT_EQ(entries[2].second, platform::EventValue(std::string("rewarded")));
        EXPECT_EQ(entries[3].second, platform::EventValue(std::string("REWARDED")));
    }
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u) << log.AllText();
}

} // namespace
