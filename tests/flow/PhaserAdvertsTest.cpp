// The outside SDKs the run controller starts after the first connection: every advert callback
// has its effect (reload, log line, analytics-bridge event with the current rewarded placement),
// an Initialize called again leaves one subscription, the SDK key and the signed-in user reach
// the advert SDK (the user id never reaches the log), the revenue report logs the standard
// impression event once the hosted services are available and is dropped when their check
// failed, and the social SDK's hide callback pauses through a reason of its own.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "flow/ConnectionProbe.h"
#include "flow/PhaserObj.h"
#include "net/ConnectionService.h"
#include "net/FirebaseAppService.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventSdk.h"
#include "platform/app/AppBootstrap.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/social/SocialSdk.h"
#include "services/AdsFacade.h"

namespace {

using flow::PauseReason;
using flow::PhaserObj;
using platform::AdCallbacks;
using platform::AdEvent;
using platform::AdFormat;
using platform::EventValue;

// Answers yes within the call itself, so the controller gets its first connection without a
// network and starts the SDKs in the few frames that Start runs.
class OnlineAdvertsProbe final : public flow::IConnectionProbe {
public:
    void Probe(Answer answer) override { answer(true); }
};

class PhaserAdvertsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    // Borrowed: the component belongs to its object in the engine, so a test must not use it once
    // that object is destroyed.
    PhaserObj* phaser = nullptr;

    // Creates and configures the controller but does not call Init, so that a test can still
    // change settings, preferences or the bootstrap before Start.
    void SetUp() override {
        engine.SetDebugBuild(true);
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        phaser = &engine.CreateObject("Phaser").AddComponent<PhaserObj>();
        // Must be in place before Init, so that the first connection check already uses it.
        phaser->SetConnectionProbe(std::make_unique<OnlineAdvertsProbe>());
        flow::AdvertSettings settings;
        settings.sdkKey = "sdk-key-of-the-tests";
        settings.analyticsBridgeKey = "bridge-text-of-the-tests";
        phaser->SetAdvertSettings(settings);
    }
    // Three frames are enough for the SDKs to come up. With 0 the controller is initialised but no
    // frame has run, which lets a test act while the startup is still under way.
    void Start(std::uint32_t frames = 3) {
        phaser->Init({});
        engine.RunFrames(frames);
    }
    platform::AdMediation& Ads() { return engine.System<platform::AdMediation>(); }
    platform::AnalyticsSdkBridge& Bridge() { return engine.System<platform::AnalyticsSdkBridge>(); }
    platform::EventAnalytics& Hosted() { return engine.System<platform::EventAnalytics>(); }
    platform::SocialSdk& Social() { return engine.System<platform::SocialSdk>(); }
    engine::PreferencesStore& Prefs() { return engine.System<engine::Application>().Preferences(); }

    // Makes the event an SDK callback would carry, with the unit in both places where it can be
    // read. The revenue and network are fixed values that a test may overwrite.
    static AdEvent Event(AdFormat format, const std::string& unit) {
        AdEvent event;
        event.format = format;
        event.unit = unit;
        event.info.adUnitIdentifier = unit;
        event.info.networkName = "TestNetwork";
        event.info.revenue = 0.0125;
        return event;
    }
    // The pointers lead into the bridge's own list, so use them before the bridge is cleared or
    // logs more events.
    std::vector<const platform::LoggedEvent*> BridgeEvents(const std::string& name) {
        std::vector<const platform::LoggedEvent*> found;
        for (const auto& event : Bridge().Events())
            if (event.name == name)
                found.push_back(&event);
        return found;
    }
    // Counts errors and exceptions together and prints the whole captured log on failure, so the
    // offending line can be seen.
    void ExpectNoErrors() {
        EXPECT_EQ(log.Count(engine::LogKind::Error) + log.Count(engine::LogKind::Exception), 0u)
            << log.AllText();
    }
};

// One row of the SDK's callbacks: what the controller does when the callback fires.
struct CallbackRow {
    const char* name;
    AdFormat format;
    // A pointer to member, so that a row can name which callback of AdCallbacks to fire and one
    // loop can serve all formats.
    platform::AdMediation::Callback AdCallbacks::*callback;
    const char* bridgeEvent; // nullptr: no event
    const char* placement;   // the event's one parameter under kPlacementKey, or nullptr
    const char* logLine;     // nullptr: none
    const char* reload;      // the load call recorded, or nullptr
};

TEST_F(PhaserAdvertsTest, EveryCallbackRowHasItsEffect) {
    Start();
    // Start has already set the banner up, so this is a second call. The rows still expect one
    // event per callback.
    phaser->InitializeBannerAds();
    // A rewarded advert shown for a placement makes it the current rewarded request.
    ASSERT_TRUE(Ads().IsRewardedReady("rewarded"));
    net::AdsFacade::TryShowRewarded("shop_bonus");
    engine.RunFrames(3);
    // The rewarded rows take their placement from this pending request. Without it they could not
    // expect shop_bonus, so the test stops here.
    ASSERT_NE(net::AdsFacade::PendingRewarded(), nullptr);

    const CallbackRow rows[] = {
        {"interstitial displayed", AdFormat::Interstitial, &AdCallbacks::displayed,
         PhaserObj::kInterstitialDisplayedEvent, nullptr, "interstitial advert displayed", nullptr},
        {"interstitial clicked", AdFormat::Interstitial, &AdCallbacks::clicked, nullptr, nullptr,
         "interstitial advert clicked", nullptr},
        {"interstitial hidden", AdFormat::Interstitial, &AdCallbacks::hidden,
         PhaserObj::kInterstitialHiddenEvent, nullptr, "interstitial advert closed",
         "LoadInterstitial:interstitial"},
        {"interstitial display failed", AdFormat::Interstitial, &AdCallbacks::displayFailed, nullptr, nullptr,
         nullptr, "LoadInterstitial:interstitial"},
        {"rewarded displayed", AdFormat::Rewarded, &AdCallbacks::displayed,
         PhaserObj::kRewardedDisplayedEvent, "shop_bonus", "rewarded advert displayed", nullptr},
        {"rewarded clicked", AdFormat::Rewarded, &AdCallbacks::clicked, nullptr, nullptr, nullptr, nullptr},
        {"rewarded hidden", AdFormat::Rewarded, &AdCallbacks::hidden, nullptr, nullptr,
         "rewarded advert closed: shop_bonus", "LoadRewarded:rewarded"},
        {"rewarded display failed", AdFormat::Rewarded, &AdCallbacks::displayFailed, nullptr, nullptr,
         nullptr, "LoadRewarded:rewarded"},
        {"rewarded reward received", AdFormat::Rewarded, &AdCallbacks::rewardReceived,
         PhaserObj::kRewardedReceivedEvent, "shop_bonus", nullptr, nullptr},
        {"banner clicked", AdFormat::Banner, &AdCallbacks::clicked, PhaserObj::kBannerClickedEvent, nullptr,
         "banner advert clicked", nullptr},
        {"banner loaded", AdFormat::Banner, &AdCallbacks::loaded, nullptr, nullptr, nullptr, nullptr},
        {"banner load failed", AdFormat::Banner, &AdCallbacks::loadFailed, nullptr, nullptr, nullptr,
         nullptr},
    };
    for (const CallbackRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The three recorders are emptied for each row, so that the counts below belong to this
        // row's callback and not to the setup or an earlier row.
        Bridge().Clear();
        Ads().Calls().Clear();
        log.Clear();
        const std::string unit = row.format == AdFormat::Interstitial ? "interstitial"
                                 : row.format == AdFormat::Rewarded   ? "rewarded"
                                                                      : "banner";
        // Fires the callback directly, without showing an advert, so the pending rewarded request
        // made above serves all the rewarded rows.
        Ads().Notify(row.callback, Event(row.format, unit));
        if (row.bridgeEvent) {
            ASSERT_EQ(Bridge().Events().size(), 1u);
            const platform::LoggedEvent& event = Bridge().Events()[0];
            EXPECT_EQ(event.name, row.bridgeEvent);
            // The events come in three shapes: a rewarded one carries the placement, an
            // interstitial one the advert format, and a banner one no parameter at all.
            if (row.placement) {
                ASSERT_EQ(event.parameters.Entries().size(), 1u);
                EXPECT_EQ(event.parameters.Entries()[0],
                          (std::pair<std::string, EventValue>{PhaserObj::kPlacementKey,
                                                              std::string(row.placement)}));
            } else if (row.format == AdFormat::Interstitial) {
                ASSERT_EQ(event.parameters.Entries().size(), 1u);
                EXPECT_EQ(event.parameters.Entries()[0],
                          (std::pair<std::string, EventValue>{PhaserObj::kAdFormatKey,
                                                              std::string(PhaserObj::kInterstitialFormat)}));
            } else {
                EXPECT_TRUE(event.parameters.Entries().empty());
            }
        } else {
            EXPECT_TRUE(Bridge().Events().empty());
        }
        // A row without a log line leaves the log unchecked. It does not demand silence.
        if (row.logLine) {
            EXPECT_TRUE(log.Contains(row.logLine)) << log.AllText();
        }
        if (row.reload) {
            // Exactly one load: two would mean a doubled subscription, and none would leave the
            // unit without a next advert.
            EXPECT_EQ(Ads().Calls().Count(row.reload), 1u);
        } else {
            // Without an expected reload, neither full-screen format may have been loaded.
            EXPECT_EQ(Ads().Calls().Count("LoadInterstitial:interstitial") +
                          Ads().Calls().Count("LoadRewarded:rewarded"),
                      0u);
        }
    }
    ExpectNoErrors();
}

TEST_F(PhaserAdvertsTest, AShownRewardedAdvertReportsItsPlacementAndIsLoadedAgain) {
    Start();
    // Cleared after the startup, so that the first load of the rewarded unit is not counted as the
    // reload.
    Ads().Calls().Clear();
    net::AdsFacade::TryShowRewarded("double_reward");
    // These frames carry the advert through being displayed, giving its reward and being hidden,
    // after which the next load begins.
    engine.RunFrames(3);
    const auto displayed = BridgeEvents(PhaserObj::kRewardedDisplayedEvent);
    const auto received = BridgeEvents(PhaserObj::kRewardedReceivedEvent);
    ASSERT_EQ(displayed.size(), 1u);
    ASSERT_EQ(received.size(), 1u);
    const std::pair<std::string, EventValue> placement{PhaserObj::kPlacementKey,
                                                       std::string("double_reward")};
    // Both events must name the placement given to TryShowRewarded, so that a display and its
    // reward can be matched.
    EXPECT_EQ(displayed[0]->parameters.Entries().at(0), placement);
    EXPECT_EQ(received[0]->parameters.Entries().at(0), placement);
    EXPECT_EQ(Ads().Calls().Count("LoadRewarded:rewarded"), 1u) << "reloaded after it was hidden";
    EXPECT_TRUE(Ads().IsRewardedReady("rewarded"));
}

TEST_F(PhaserAdvertsTest, InitializingAgainLeavesOneSubscriptionPerUnit) {
    Start();
    // Start has already initialised all three formats. The banner is even initialised twice more,
    // so a subscription that added up would show as two or three events below.
    phaser->InitializeBannerAds();
    phaser->InitializeInterstitialAds();
    phaser->InitializeRewardedAds();
    phaser->InitializeBannerAds();
    engine.RunFrames(3);
    Bridge().Clear();
    Ads().Notify(&AdCallbacks::displayed, Event(AdFormat::Interstitial, "interstitial"));
    Ads().Notify(&AdCallbacks::rewardReceived, Event(AdFormat::Rewarded, "rewarded"));
    Ads().Notify(&AdCallbacks::clicked, Event(AdFormat::Banner, "banner"));
    EXPECT_EQ(BridgeEvents(PhaserObj::kInterstitialDisplayedEvent).size(), 1u);
    EXPECT_EQ(BridgeEvents(PhaserObj::kRewardedReceivedEvent).size(), 1u);
    EXPECT_EQ(BridgeEvents(PhaserObj::kBannerClickedEvent).size(), 1u);
    // A failed load starts one retry, not one per subscription.
    const auto before = Ads().Calls().Count("LoadInterstitial:interstitial");
    // With doubled subscriptions this one failure would raise the attempt counter more than once
    // and start several retries.
    Ads().Notify(&AdCallbacks::loadFailed, Event(AdFormat::Interstitial, "interstitial"));
    EXPECT_EQ(phaser->InterstitialRetryAttempt(), 1);
    // 125 frames, a little over two seconds at 60 frames a second, by which time the first retry
    // has made its load.
    engine.RunFrames(60 * 2 + 5);
    EXPECT_EQ(Ads().Calls().Count("LoadInterstitial:interstitial"), before + 1);
}

TEST_F(PhaserAdvertsTest, TheBannerIsCreatedTransparentWhenTheServicesStart) {
    Start();
    EXPECT_TRUE(Ads().HasBanner("banner"));
    // The startup creates the banner once, without a call from the test.
    EXPECT_EQ(Ads().Calls().Count("CreateBanner:banner"), 1u);
    // The alpha is zero as well as the colour, so no bar is painted behind the banner.
    EXPECT_EQ(Ads().BannerBackgroundColor("banner"), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    // Its callbacks are subscribed: a click reaches the analytics bridge.
    Bridge().Clear();
    Ads().Notify(&AdCallbacks::clicked, Event(AdFormat::Banner, "banner"));
    EXPECT_EQ(BridgeEvents(PhaserObj::kBannerClickedEvent).size(), 1u);
    // The unit the facade shows at a level start.
    EXPECT_EQ(net::AdsFacade::GetAdUnitId(net::AdUnitIdKind::BannerId), "banner");
    ExpectNoErrors();
}

TEST_F(PhaserAdvertsTest, TheControllerGoneNoCallbackReachesIt) {
    Start();
    phaser->InitializeBannerAds();
    engine.Destroy(phaser->gameObject());
    // Lets the destruction finish before the recorders are cleared, so that whatever they hold
    // afterwards could only come from a late callback.
    engine.RunFrames(2);
    Bridge().Clear();
    Ads().Calls().Clear();
    // Hidden and loadFailed would cause loads, clicked a bridge event and revenuePaid a hosted
    // event, so the three checks at the end cover each kind of effect.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
        Ads().Notify(&AdCallbacks::clicked, Event(format, "x"));
        Ads().Notify(&AdCallbacks::hidden, Event(format, "x"));
        Ads().Notify(&AdCallbacks::loadFailed, Event(format, "x"));
        Ads().Notify(&AdCallbacks::revenuePaid, Event(format, "x"));
    }
    // 180 frames, longer than the 125 in which a first retry shows, so a retry started by
    // loadFailed would be seen.
    engine.RunFrames(60 * 3);
    EXPECT_TRUE(Bridge().Events().empty());
    EXPECT_TRUE(Ads().Calls().Calls().empty());
    EXPECT_TRUE(Hosted().Events().empty());
}

TEST_F(PhaserAdvertsTest, TheBridgeAndTheAdvertSdkTakeTheirKeysAndTheSignedInUser) {
    // Stored before Start, because the controller looks for the user while it starts the advert
    // SDK.
    Prefs().SetString(PhaserObj::kUserIdKey, "user-4711");
    Start();
    EXPECT_TRUE(Bridge().IsLogging());
    EXPECT_TRUE(Bridge().IsInitialized());
    EXPECT_TRUE(Ads().HasSdkKey());
    EXPECT_EQ(Ads().UserId(), "user-4711");
    EXPECT_TRUE(Ads().IsInitialized());
    // No listener is left on the sign-in event, since the user was already known.
    EXPECT_EQ(net::ConnectionService::AuthSuccessfulEvent().Count(), 0u) << "no wait for a sign-in";
    // Neither the keys nor the user id reach the log.
    const std::string text = log.AllText();
    EXPECT_EQ(text.find("user-4711"), std::string::npos);
    EXPECT_EQ(text.find("sdk-key-of-the-tests"), std::string::npos);
    EXPECT_EQ(text.find("bridge-text-of-the-tests"), std::string::npos);
    EXPECT_TRUE(log.Contains("adverts start for the signed-in user", engine::LogKind::Warning));
}

TEST_F(PhaserAdvertsTest, KeysNotGivenAreTakenFromThePlatformSettings) {
    // Takes away the keys given in SetUp, so that the controller has to fall back to the
    // platform's settings.
    phaser->SetAdvertSettings({});
    platform::PlatformSettings settings;
    settings.adSdkKey = "platform-ad-key";
    settings.analyticsBridgeKey = "platform-bridge-text";
    // Set before Start, as the keys are read when the SDKs are started.
    engine.System<platform::Platform>().SetSettings(settings);
    Start();
    EXPECT_TRUE(Ads().HasSdkKey());
    EXPECT_TRUE(Bridge().IsInitialized());
    EXPECT_EQ(log.AllText().find("platform-ad-key"), std::string::npos);
}

TEST_F(PhaserAdvertsTest, WithoutAKeyTheSdksRunUnconfiguredWithoutAnError) {
    // Neither the controller nor the platform has a key here.
    phaser->SetAdvertSettings({});
    Start();
    EXPECT_FALSE(Ads().HasSdkKey());
    // The two SDKs differ without a key: the bridge has its logging on but stays uninitialised,
    // while the advert SDK initialises all the same.
    EXPECT_FALSE(Bridge().IsInitialized());
    EXPECT_TRUE(Bridge().IsLogging());
    EXPECT_TRUE(Ads().IsInitialized());
    ExpectNoErrors();
}

TEST_F(PhaserAdvertsTest, WithoutAUserTheAdvertSdkWaitsForTheSignInOnce) {
    Start();
    EXPECT_EQ(Ads().UserId(), "");
    // The SDK does not wait for the user before its first start: it is initialised once with an
    // empty id, and one listener stays for the sign-in.
    EXPECT_EQ(Ads().Calls().Count("Initialize"), 1u);
    EXPECT_EQ(net::ConnectionService::AuthSuccessfulEvent().Count(), 1u);
    // Stored before the event is raised, because the listener takes the id from the preferences
    // and not from the event.
    Prefs().SetString(PhaserObj::kUserIdKey, "signed-in-user");
    net::ConnectionService::AuthSuccessfulEvent().Invoke();
    engine.RunFrames(2);
    EXPECT_EQ(Ads().UserId(), "signed-in-user");
    EXPECT_TRUE(Ads().HasSdkKey());
    // The second initialisation is the one that brings in the user id.
    EXPECT_EQ(Ads().Calls().Count("Initialize"), 2u);
    EXPECT_EQ(log.AllText().find("signed-in-user"), std::string::npos);
    // A later sign-in in the same run leaves the SDK alone.
    net::ConnectionService::AuthSuccessfulEvent().Invoke();
    EXPECT_EQ(Ads().Calls().Count("Initialize"), 2u);
    // The listener took itself off after the first sign-in, which is why the second event had no
    // effect.
    EXPECT_EQ(net::ConnectionService::AuthSuccessfulEvent().Count(), 0u);
}

// --- The advert revenue report --------------------------------------------------------------

class AdRevenueReportTest : public PhaserAdvertsTest {
protected:
    // Sets the status before the component exists, so that its check cannot start with another
    // one. The result is borrowed from the object that holds the component.
    net::FirebaseAppService* MakeBootstrap(platform::DependencyStatus status) {
        engine.System<platform::Platform>().Bootstrap().SetStatus(status);
        return &engine.CreateObject("HostedServices").AddComponent<net::FirebaseAppService>();
    }
    // Overwrites the network and revenue of the common event, so that the expected parameters can
    // be traced to this call.
    void PayRevenue() {
        AdEvent event = Event(AdFormat::Interstitial, "interstitial");
        event.info.networkName = "NetworkOne";
        event.info.revenue = 0.0042;
        Ads().Notify(&AdCallbacks::revenuePaid, event);
    }
    // Reads the hosted analytics, not the analytics bridge: the revenue report goes there.
    std::vector<const platform::LoggedEvent*> Impressions() {
        std::vector<const platform::LoggedEvent*> found;
        for (const auto& event : Hosted().Events())
            if (event.name == PhaserObj::kAdImpressionEvent)
                found.push_back(&event);
        return found;
    }
};

TEST_F(AdRevenueReportTest, ItWaitsForTheHostedServicesThenLogsSixParametersInOrder) {
    net::FirebaseAppService* app = MakeBootstrap(platform::DependencyStatus::Available);
    // No frame has run yet, so the dependency check cannot have answered when the revenue arrives.
    Start(0);
    PayRevenue(); // before the check answers: the report waits
    engine.RunFrames(1);
    // Makes sure the report is really waiting. Had the check already finished, the empty list
    // below would prove nothing.
    ASSERT_FALSE(app->CheckFinished());
    EXPECT_EQ(phaser->HostedApp(), nullptr);
    EXPECT_TRUE(Impressions().empty());
    engine.RunFrames(5);
    ASSERT_NE(phaser->HostedApp(), nullptr);
    ASSERT_EQ(Impressions().size(), 1u);
    // Compared as a vector, so the order counts as well as the content. The value is sent as a
    // number, the others as text.
    const std::vector<std::pair<std::string, EventValue>> expected{
        {PhaserObj::kAdPlatformKey, std::string(PhaserObj::kAdPlatform)},
        {PhaserObj::kAdSourceKey, std::string("NetworkOne")},
        {PhaserObj::kAdUnitNameKey, std::string("interstitial")},
        {PhaserObj::kAdImpressionFormatKey, std::string("INTER")},
        {PhaserObj::kCurrencyKey, std::string(PhaserObj::kCurrency)},
        {PhaserObj::kValueKey, 0.0042},
    };
    EXPECT_EQ(Impressions()[0]->parameters.Entries(), expected);
    // Later revenue is reported at once.
    PayRevenue();
    // One frame is enough now, because the hosted app is already known and there is nothing to
    // wait for.
    engine.RunFrames(1);
    EXPECT_EQ(Impressions().size(), 2u);
    ExpectNoErrors();
}

TEST_F(AdRevenueReportTest, AFailedHostedCheckDropsTheReportWithADebugLine) {
    MakeBootstrap(platform::DependencyStatus::UnavailableMissing);
    Start(0);
    PayRevenue();
    engine.RunFrames(10);
    EXPECT_EQ(phaser->HostedApp(), nullptr);
    EXPECT_TRUE(Impressions().empty());
    // The dropped report is a plain line. The error below belongs to the failed check itself.
    EXPECT_TRUE(log.Contains("an advert revenue report was dropped", engine::LogKind::Plain));
    EXPECT_TRUE(log.Contains("Could not resolve all hosted-service dependencies", engine::LogKind::Error));
}

TEST_F(AdRevenueReportTest, WithoutABootstrapTheReportIsDroppedAndOnlyDebugBuildsSayIt) {
    Start();
    // One controller serves both rounds, and the log is cleared in each, so that the line of the
    // debug round is not found again in the other.
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        engine.SetDebugBuild(debug);
        log.Clear();
        PayRevenue();
        engine.RunFrames(3);
        EXPECT_TRUE(Impressions().empty());
        // The report is dropped both times. Whether a line says so follows the debug flag.
        EXPECT_EQ(log.Contains("an advert revenue report was dropped"), debug);
    }
}

TEST_F(AdRevenueReportTest, ACheckThatNeverAnswersEndsTheWaitAfterItsLimit) {
    // The answer is put so far off that it does not come during the test. It is scripted before
    // the bootstrap component is made, so that the check meets it.
    engine.System<platform::Platform>().Bootstrap().script().Always("CheckAndFixDependencies",
                                                                    platform::Outcome::Success(1000000));
    MakeBootstrap(platform::DependencyStatus::Available);
    Start(0);
    PayRevenue();
    // Stops 60 frames, one second, short of the limit, where the report must still be waiting. The
    // 120 frames that follow end one second past it, so the two checks enclose the limit.
    engine.RunFrames(static_cast<std::uint32_t>(PhaserObj::kRevenueReportWaitSeconds * 60.0f) - 60);
    EXPECT_FALSE(log.Contains("an advert revenue report was dropped"));
    engine.RunFrames(120);
    EXPECT_TRUE(log.Contains("an advert revenue report was dropped"));
    EXPECT_TRUE(Impressions().empty());
}

TEST_F(AdRevenueReportTest, AReportWaitingWhenTheControllerGoesIsCancelled) {
    MakeBootstrap(platform::DependencyStatus::Available);
    Start(0);
    PayRevenue();
    // No frame has run since the revenue came in, so the report is still waiting when its
    // controller goes.
    engine.Destroy(phaser->gameObject());
    // The hosted services are on an object of their own and can finish their check in these
    // frames. An impression now could only come from the cancelled report.
    engine.RunFrames(10);
    EXPECT_TRUE(Impressions().empty());
    ExpectNoErrors();
}

// --- The social SDK -------------------------------------------------------------------------

TEST_F(PhaserAdvertsTest, TheSocialSdkIsInitialisedAndTheAppActivated) {
    Start();
    EXPECT_EQ(Social().Calls().Count("Init"), 1u);
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().Activations(), 1);
}

TEST_F(PhaserAdvertsTest, AnInitialisedSocialSdkIsOnlyActivated) {
    // Stands for an SDK initialised before the controller starts. The two frames let it finish,
    // and the ASSERT makes sure that it did.
    Social().Init({}, {});
    engine.RunFrames(2);
    ASSERT_TRUE(Social().IsInitialized());
    Start();
    // The one Init counted is the test's own call above.
    EXPECT_EQ(Social().Calls().Count("Init"), 1u) << "not initialised again";
    EXPECT_EQ(Social().Activations(), 1);
}

TEST_F(PhaserAdvertsTest, ASocialSdkThatFailsToInitialiseIsNotActivated) {
    // Scripted before Start, so that the controller's own initialisation is the call that fails.
    Social().Scripts().Push("Initialize", platform::Outcome::Fault("no app id"));
    Start();
    EXPECT_FALSE(Social().IsInitialized());
    EXPECT_EQ(Social().Activations(), 0);
    EXPECT_TRUE(log.Contains("the social SDK did not initialise"));
    // A social SDK that fails is reported without an error line, and the rest of the startup goes
    // on.
    ExpectNoErrors();
}

TEST_F(PhaserAdvertsTest, TheSocialHideCallbackPausesThroughItsOwnReason) {
    Start();
    // The checks below look for changes of the time scale, so it must be running at the start.
    ASSERT_EQ(engine.time().timeScale, 1.0f);
    Social().NotifyApplicationShown(false);
    EXPECT_TRUE(phaser->IsPaused(PauseReason::SocialHidden));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    Social().NotifyApplicationShown(true);
    EXPECT_FALSE(phaser->IsPaused(PauseReason::SocialHidden));
    EXPECT_EQ(engine.time().timeScale, 1.0f);

    // Shown again does not undo another reason: offline, or the focus lost.
    for (PauseReason other : {PauseReason::InetConnError, PauseReason::Focus, PauseReason::Pause}) {
        SCOPED_TRACE(static_cast<int>(other));
        // The other reason is set before the SDK hides and shows the game. Showing clears just the
        // social reason, so time stays stopped while the other one holds.
        phaser->SetPauseReason(other, true);
        Social().NotifyApplicationShown(false);
        Social().NotifyApplicationShown(true);
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        EXPECT_TRUE(phaser->IsPaused(other));
        // And the other reason cleared while the SDK hides the game keeps it stopped.
        Social().NotifyApplicationShown(false);
        // The reverse order: the other reason goes first, and the social one alone must keep the
        // scale at 0.
        phaser->SetPauseReason(other, false);
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        Social().NotifyApplicationShown(true);
        // With the last reason gone time runs again, which also gives the next round of the loop
        // the same starting point.
        EXPECT_EQ(engine.time().timeScale, 1.0f);
    }
}

TEST_F(PhaserAdvertsTest, TheSocialHideCallbackOutlivingTheControllerDoesNothing) {
    Start();
    engine.Destroy(phaser->gameObject());
    engine.RunFrames(2);
    // Puts the scale at a known value after the controller is gone, so that a drop to 0 could only
    // come from the callback fired next.
    engine.SetTimeScale(1.0f);
    Social().NotifyApplicationShown(false);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

} // namespace
