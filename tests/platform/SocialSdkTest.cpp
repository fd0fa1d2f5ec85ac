// The social SDK stand-in: initialisation completes on a later frame, a failed one leaves it
// uninitialised and still calls back, the app activates only once initialised, and the hide
// callback kept at initialisation is raised as the SDK raises it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "platform/PlatformError.h"
#include "platform/social/SocialSdk.h"

namespace {

TEST(SocialSdkTest, InitialisesOnALaterFrameThenActivates) {
    engine::Engine engine;
    auto& social = engine.System<platform::SocialSdk>();
    int completions = 0;
    std::vector<bool> shown;
    social.Init([&] { ++completions; }, [&](bool gameShown) { shown.push_back(gameShown); });
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_THROW(social.Init({}, {}), platform::PlatformError) << "one initialisation at a time";
    EXPECT_THROW(social.ActivateApp(), platform::PlatformError);
    engine.RunFrames(2);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completions, 1);
    social.ActivateApp();
    EXPECT_EQ(social.Activations(), 1);
    social.NotifyApplicationShown(false);
    social.NotifyApplicationShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(social.Calls().Count("Init"), 2u);
}

TEST(SocialSdkTest, AFailedInitialisationCallsBackAndStaysUninitialised) {
    engine::Engine engine;
    auto& social = engine.System<platform::SocialSdk>();
    social.Scripts().Push("Initialize", platform::Outcome::Fault("no app id"));
    int completions = 0;
    social.Init([&] { ++completions; }, {});
    engine.RunFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(social.IsInitialized());
    social.NotifyApplicationShown(false); // no callback kept: nothing happens
    // A second try may succeed.
    social.Init({}, {});
    engine.RunFrames(2);
    EXPECT_TRUE(social.IsInitialized());
}

TEST(SocialSdkTest, NoCallbackAfterTheEngineEnds) {
    int completions = 0;
    {
        engine::Engine engine;
        engine.System<platform::SocialSdk>().Init([&] { ++completions; }, {});
    }
    EXPECT_EQ(completions, 0);
}

} // namespace
