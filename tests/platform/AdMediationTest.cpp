// The ad-mediation stand-in: scripted loads and shows per unit, callbacks on later frames, and
// listeners that leave during a delivery.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "platform/ads/AdMediation.h"

namespace {

using platform::AdCallbacks;
using platform::AdEvent;
using platform::AdMediation;
using platform::Outcome;

// Scripts outcomes for the ad-mediation system, loads and shows advert units, and steps the engine
// so that the queued callbacks run. The fixture registers one listener that writes the events it
// hears as short texts into a shared list, so a test can compare a whole sequence, order included.
// An outcome is pushed under a key such as "Load:u" before the call that uses it; a load, show or
// initialisation without a script succeeds.
class AdMediationTest : public ::testing::Test {
protected:
    // The members declared further down are initialised before this body runs, so ads can already
    // be used.
    AdMediationTest() { id = ads.AddListener(Recorder("")); }

    AdCallbacks Recorder(const std::string& tag) {
        // note fixes the event name and returns the function that records it. The tag is captured
        // by copy, because the parameter is gone by the time an event arrives.
        auto note = [this, tag](const char* what) {
            return [this, tag, what](const AdEvent& e) {
                // With an empty tag, unit u and placement p give "displayed:u:p"; a load has no
                // placement and gives "loaded:u".
                heard.push_back(tag + what + ":" + e.unit + (e.placement.empty() ? "" : ":" + e.placement));
            };
        };
        // The members are filled by position, so this order must follow the declaration of
        // AdCallbacks. The last two callbacks stay empty.
        return AdCallbacks{note("loaded"),
                           note("loadFailed"),
                           note("displayed"),
                           note("displayFailed"),
                           note("hidden"),
                           note("reward"),
                           {},
                           {}};
    }

    // Declared before ads, which refers to a system that this engine owns.
    engine::Engine engine;
    AdMediation& ads = engine.System<AdMediation>();
    // Kept so that a test can take the recorder out again.
    AdMediation::ListenerId id = 0;
    std::vector<std::string> heard;
};

TEST_F(AdMediationTest, InitialiseIsScriptable) {
    // A script is used up by one call: the first Initialize fails with it and the second one
    // succeeds.
    ads.Scripts().Push("Initialize", Outcome::Fault("no network"));
    auto failed = ads.Initialize();
    engine.Step(0.0);
    EXPECT_EQ(failed->Status(), platform::OpStatus::Faulted);
    EXPECT_FALSE(ads.IsInitialized());
    auto done = ads.Initialize();
    EXPECT_FALSE(done->IsDone()); // never in the same frame
    engine.Step(0.0);
    EXPECT_TRUE(done->IsCompleted());
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(AdMediationTest, TheSdkKeyIsKeptOnlyAsSetAndTheBannerColourPerUnit) {
    ads.SetSdkKey("");
    EXPECT_FALSE(ads.HasSdkKey());
    ads.SetSdkKey("secret-sdk-key");
    EXPECT_TRUE(ads.HasSdkKey());
    ads.SetUserId("user-1");
    EXPECT_EQ(ads.UserId(), "user-1");
    // Looks for the key inside each recorded call, so it would be found in any position.
    for (const std::string& call : ads.Calls().Calls())
        EXPECT_EQ(call.find("secret-sdk-key"), std::string::npos) << call;
    EXPECT_EQ(ads.BannerBackgroundColor("b"), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    ads.SetBannerBackgroundColor("b", {0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(ads.BannerBackgroundColor("b"), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    // A colour set for one unit must not change another, which keeps the opaque black default.
    EXPECT_EQ(ads.BannerBackgroundColor("other"), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

struct ShowCase {
    const char* name;
    bool rewarded;
    Outcome::Kind show;
    // The events expected after the load; the test puts "loaded:u" in front of them.
    std::vector<std::string> heard;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class AdShowTest : public AdMediationTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowTest, ScriptedShowReportsInOrderAndUsesTheAdvertUp) {
    const ShowCase& c = GetParam();
    // Success is the default and needs no script.
    if (c.show != Outcome::Kind::Success)
        ads.Scripts().Push("Show:u", Outcome{c.show, c.show == Outcome::Kind::Fault ? "boom" : "", 1, 0.0f});
    c.rewarded ? ads.LoadRewarded("u") : ads.LoadInterstitial("u");
    EXPECT_FALSE(c.rewarded ? ads.IsRewardedReady("u") : ads.IsInterstitialReady("u"));
    engine.Step(0.0);
    ASSERT_TRUE(c.rewarded ? ads.IsRewardedReady("u") : ads.IsInterstitialReady("u"));
    c.rewarded ? ads.ShowRewarded("u", "p") : ads.ShowInterstitial("u", "p");
    // The advert is used up by the show call itself, before the frame and whatever the outcome, so
    // one load cannot serve two shows.
    EXPECT_FALSE(c.rewarded ? ads.IsRewardedReady("u") : ads.IsInterstitialReady("u"));
    engine.Step(0.0);
    std::vector<std::string> expected{"loaded:u"};
    expected.insert(expected.end(), c.heard.begin(), c.heard.end());
    EXPECT_EQ(heard, expected);
}

// The reward comes between displayed and hidden. Closing early loses only the reward, while a
// failed show reports displayFailed alone, with no hidden to wait for.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdShowTest,
    ::testing::Values(
        ShowCase{
            "RewardedWatched", true, Outcome::Kind::Success, {"displayed:u:p", "reward:u:p", "hidden:u:p"}},
        ShowCase{"RewardedClosedEarly", true, Outcome::Kind::Cancel, {"displayed:u:p", "hidden:u:p"}},
        ShowCase{"RewardedFailed", true, Outcome::Kind::Fault, {"displayFailed:u:p"}},
        ShowCase{"Interstitial", false, Outcome::Kind::Success, {"displayed:u:p", "hidden:u:p"}},
        ShowCase{"InterstitialFailed", false, Outcome::Kind::Fault, {"displayFailed:u:p"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdMediationTest, LoadFailureAndShowingAnUnloadedUnitAreReported) {
    ads.Scripts().Push("Load:u", Outcome::Fault("no fill"));
    ads.LoadInterstitial("u");
    // This unit was not loaded. The show is still answered, by displayFailed on the next frame, so
    // a caller waiting for an event is not left hanging.
    ads.ShowRewarded("other", "p");
    engine.Step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed:u", "displayFailed:other:p"}));
    EXPECT_FALSE(ads.IsInterstitialReady("u"));
    // Readiness is per unit and per format.
    ads.LoadRewarded("u");
    engine.Step(0.0);
    EXPECT_TRUE(ads.IsRewardedReady("u"));
    EXPECT_FALSE(ads.IsInterstitialReady("u"));
}

TEST_F(AdMediationTest, ListenerRemovedDuringADeliveryIsNotCalledAfter) {
    std::vector<std::string> second;
    AdMediation::ListenerId other = 0;
    // Takes out the fixture's recorder, leaving only the two listeners added below.
    ads.RemoveListener(id);
    AdCallbacks first;
    // Captures other by reference because its id is known only once the second listener has been
    // added.
    first.displayed = [&](const AdEvent&) { ads.RemoveListener(other); };
    // Added before late, so that its displayed callback runs first and removes the other listener
    // while the same event is still being delivered.
    ads.AddListener(first);
    AdCallbacks late;
    late.displayed = [&](const AdEvent&) { second.push_back("displayed"); };
    late.hidden = [&](const AdEvent&) { second.push_back("hidden"); };
    other = ads.AddListener(late);
    ads.LoadInterstitial("u");
    engine.Step(0.0);
    ads.ShowInterstitial("u", "p");
    engine.Step(0.0);
    // Neither the displayed event in progress nor the hidden event after it may reach the removed
    // listener.
    EXPECT_TRUE(second.empty());
}

TEST_F(AdMediationTest, NothingArrivesAfterTheStandInIsGone) {
    // The engine owns the stand-in; deliveries queued for a later frame are dropped with it.
    auto* engine2 = new engine::Engine;
    std::vector<std::string> late;
    AdCallbacks callbacks;
    callbacks.loaded = [&](const AdEvent&) { late.push_back("loaded"); };
    engine2->System<AdMediation>().AddListener(callbacks);
    engine2->System<AdMediation>().LoadRewarded("u");
    // No frame has run since the load, so its callback is still queued here. Destroying the engine
    // must drop it, not deliver it.
    delete engine2;
    EXPECT_TRUE(late.empty());
}

TEST_F(AdMediationTest, BannerShowsOnlyOnceCreated) {
    // Showing a banner that does not exist yet has no effect and is not remembered: after
    // CreateBanner it must be shown again.
    ads.ShowBanner("b");
    EXPECT_FALSE(ads.IsBannerShown("b"));
    ads.CreateBanner("b");
    ads.ShowBanner("b");
    EXPECT_TRUE(ads.IsBannerShown("b"));
    ads.HideBanner("b");
    EXPECT_FALSE(ads.IsBannerShown("b"));
    // The record holds the requests as made, including the first ShowBanner that had no effect.
    EXPECT_EQ(ads.Calls().Calls(),
              (std::vector<std::string>{"ShowBanner:b", "CreateBanner:b", "ShowBanner:b", "HideBanner:b"}));
}

} // namespace
