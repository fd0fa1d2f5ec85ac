// The ad analytics reporter: each (format, callback) it registers sends its event with its
// parameters in order, rewards and revenue keep their profile totals, subscriptions count, and
// the handler owning the reporter follows its component's enable and disable.

#include <gtest/gtest.h>

#include "analytics/AdAnalyticsReporter.h"
#include "analytics/AnalyticHandler.h"
#include "data/spots/SpotNames.h"
#include "engine/core/Boxed.h"
#include "engine/object/GameObject.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analytics::AdAnalyticsReporter;
using analytics_test::AnalyticsTest;
using platform::AdCallbacks;
using platform::AdEvent;
using platform::AdFormat;
using Names = Services::Spots::SpotNames::Analytics::Ads::EventNames;
using Project::Internal::PlayerData::Profile;
using R = AdAnalyticsReporter;
using Strings = std::vector<std::string>;

// Raises advert callbacks by hand and reads what the reporter leaves in the sender's queue. Events
// stay queued until ForgetQueue makes the sender ready, so a test can inspect them straight after
// a callback.
class AdAnalyticsReporterTest : public AnalyticsTest {
protected:
    // The country set here is the "DE" that the tests expect under the country key of each event.
    AdAnalyticsReporterTest() {
        Profile::Instance().Construct(&provider, nullptr);
        Ads().SetCountryCode("DE");
    }
    platform::AdMediation& Ads() { return engine.System<platform::AdMediation>(); }
    // The callback's unit and the unit inside its info differ on purpose, so a test can tell which
    // of the two the reporter sent. The reward amount is 0 to show that such a reward is still
    // reported and counted.
    static AdEvent Event(AdFormat format) {
        AdEvent event;
        event.format = format;
        event.unit = "callback-unit";
        event.info = {"info-unit", "NetA", "menu", "net-menu", "creative-1", 0.0125};
        event.errorCode = 204;
        event.mediatedNetworkErrorCode = -7;
        event.rewardLabel = "coins";
        event.rewardAmount = 0;
        return event;
    }
    // Takes a pointer to a member of AdCallbacks, so a table of cases can name the callback to
    // raise as plain data.
    void Raise(platform::AdMediation::Callback AdCallbacks::*which, AdFormat format) {
        Ads().Notify(which, Event(format));
    }
    // The names are copied out before the queue is emptied.
    std::vector<std::string> TakeQueued() {
        std::vector<std::string> names = QueuedNames();
        ForgetQueue();
        return names;
    }
    // Marks the sender ready, then steps the engine until the queue is empty. The sender hands
    // over at most one event per frame and holds everything back while offline, so the loop needs
    // the fixture to be online, as it is from the start.
    void ForgetQueue() {
        Sender().CheckAndFixDependencies(true);
        while (!Sender().Queued().empty())
            Frame();
    }
    static std::int32_t Rewarded() {
        return engine::As<std::int32_t>(Profile::Instance().GetPropertyValue("rewardedAd"));
    }
    static double Revenue() { return engine::As<double>(Profile::Instance().GetPropertyValue("revenueAd")); }

    // Built after the base fixture has constructed the sender but before this class's constructor
    // body constructs the profile, so it takes hold of the profile earlier than the profile gets
    // its provider.
    AdAnalyticsReporter reporter{Sender(), Profile::Instance()};
};

// Subscribes the four formats, then raises one callback after another from a table and checks the
// event's name, the order of its keys and the values that do not depend on the case.
TEST_F(AdAnalyticsReporterTest, EachRegisteredCallbackSendsItsEventWithItsParametersInOrder) {
    reporter.SubscribeBanner();
    reporter.SubscribeInterstitial();
    reporter.SubscribeRewardedInterstitial();
    reporter.SubscribeRewarded();
    using C = AdCallbacks;
    // The key lists hold only what the reporter itself adds, in the order it must add it; the
    // sender's common parameters are left out.
    const Strings loaded = {R::kCountryKey, R::kNetworkKey, R::kAdUnitKey, R::kPlacementKey};
    const Strings failed = {R::kCountryKey, R::kNetworkErrorCodeKey, R::kAdUnitKey, R::kErrorCodeKey};
    const Strings displayFailed = {R::kCountryKey, R::kNetworkErrorCodeKey, R::kAdUnitKey,
                                   R::kErrorCodeKey,  R::kNetworkKey,          R::kPlacementKey};
    const Strings clicked = {R::kCountryKey, R::kNetworkKey, R::kAdUnitKey, R::kPlacementKey,
                             R::kNetworkPlacementKey, R::kCreativeKey};
    // Unlike the click on the rewarded formats, a banner click carries no network placement.
    const Strings bannerClicked = {R::kCountryKey, R::kNetworkKey, R::kAdUnitKey, R::kPlacementKey, R::kCreativeKey};
    const Strings reward = {R::kCountryKey, R::kRewardLabelKey, R::kRewardAmountKey, R::kAdUnitKey,
                            R::kNetworkKey, R::kPlacementKey,   R::kCreativeKey};
    // One row for each callback and format under test. The rows with a null event pin down that
    // these callbacks stay silent even though the format is subscribed.
    const struct {
        platform::AdMediation::Callback C::*which;
        AdFormat format;
        const char* event; // null: nothing is sent
        Strings keys;
    } cases[] = {
        {&C::loaded, AdFormat::Banner, Names::BannerLoaded, loaded},
        {&C::loadFailed, AdFormat::Banner, Names::BannerFailed, failed},
        {&C::clicked, AdFormat::Banner, Names::BannerClicked, bannerClicked},
        {&C::displayed, AdFormat::Banner, nullptr, {}},
        {&C::loaded, AdFormat::Interstitial, Names::InterstitialLoaded, loaded},
        {&C::loadFailed, AdFormat::Interstitial, Names::InterstitialFailed, failed},
        {&C::displayFailed, AdFormat::Interstitial, Names::InterstitialFailedToDisplay, displayFailed},
        {&C::displayed, AdFormat::Interstitial, nullptr, {}},
        {&C::clicked, AdFormat::Interstitial, nullptr, {}},
        {&C::hidden, AdFormat::Interstitial, Names::InterstitialDismissed, loaded},
        {&C::loaded, AdFormat::RewardedInterstitial, Names::RewardedInterstitialLoaded, loaded},
        {&C::loadFailed, AdFormat::RewardedInterstitial, Names::RewardedInterstitialFailed, failed},
        {&C::displayFailed, AdFormat::RewardedInterstitial, Names::RewardedInterstitialFailedToDisplay, displayFailed},
        {&C::displayed, AdFormat::RewardedInterstitial, Names::RewardedInterstitialDisplayed, loaded},
        {&C::clicked, AdFormat::RewardedInterstitial, Names::RewardedInterstitialClicked, clicked},
        {&C::hidden, AdFormat::RewardedInterstitial, Names::RewardedInterstitialDismissed, loaded},
        {&C::rewardReceived, AdFormat::RewardedInterstitial, Names::RewardedInterstitialReceivedReward, reward},
        {&C::loaded, AdFormat::Rewarded, Names::RewardedLoaded, loaded},
        {&C::loadFailed, AdFormat::Rewarded, Names::RewardedFailed, failed},
        {&C::displayFailed, AdFormat::Rewarded, Names::RewardedFailedToDisplay, displayFailed},
        {&C::displayed, AdFormat::Rewarded, Names::RewardedDisplayed, loaded},
        {&C::clicked, AdFormat::Rewarded, Names::RewardedClicked, clicked},
        {&C::hidden, AdFormat::Rewarded, Names::RewardedDismissed, loaded},
        {&C::rewardReceived, AdFormat::Rewarded, Names::RewardedReceivedReward, reward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event ? c.event : "no event");
        Raise(c.which, c.format);
        // A silent callback must leave the queue empty, and there is then no event to look at.
        if (!c.event) {
            EXPECT_TRUE(Sender().Queued().empty());
            continue;
        }
        // Stops the test here on a wrong count, since front() on an empty queue would be
        // undefined.
        ASSERT_EQ(Sender().Queued().size(), 1u);
        const auto& sent = Sender().Queued().front();
        EXPECT_EQ(sent.name, c.event);
        Strings keys = sent.parameters.Keys();
        // The sender puts its four common parameters after the caller's, so a loaded event has
        // eight keys and is cut to its first four. If the reporter left one out, a common key
        // would move up into the list and the comparison would fail.
        keys.resize(c.keys.size());
        EXPECT_EQ(keys, c.keys);
        const auto& p = sent.parameters;
        EXPECT_EQ(p.at(R::kCountryKey), "DE");
        EXPECT_EQ(p.at(R::kAdUnitKey), "callback-unit") << "the callback's own unit";
        // The advert error code is sent by name, 204 as "NoFill", while the network's own code is
        // sent as the number's text.
        if (p.contains(R::kErrorCodeKey)) {
            EXPECT_EQ(p.at(R::kErrorCodeKey), "NoFill");
            EXPECT_EQ(p.at(R::kNetworkErrorCodeKey), "-7");
        }
        if (p.contains(R::kRewardAmountKey)) {
            EXPECT_EQ(p.at(R::kRewardAmountKey), "0");
        }
        // Leaves the queue empty for the next row, which expects exactly one event. The references
        // into the queue taken above are not used after this.
        ForgetQueue();
    }
}

// Follows the two profile totals: the number of rewards received and the sum of advert revenue.
TEST_F(AdAnalyticsReporterTest, RewardsAndRevenueKeepTheirProfileTotals) {
    reporter.SubscribeRewarded();
    reporter.SubscribeRewardedInterstitial();
    reporter.SubscribeBanner();
    // Two rewards from one format and one from the other go into the same total, giving 3.
    Raise(&AdCallbacks::rewardReceived, AdFormat::Rewarded);
    Raise(&AdCallbacks::rewardReceived, AdFormat::Rewarded);
    Raise(&AdCallbacks::rewardReceived, AdFormat::RewardedInterstitial);
    EXPECT_EQ(Rewarded(), 3) << "a reward of amount 0 still counts";
    // Clears the three reward events, so that the impression below is the only one queued.
    ForgetQueue();

    Raise(&AdCallbacks::revenuePaid, AdFormat::Banner);
    ASSERT_EQ(Sender().Queued().size(), 1u);
    const auto& impression = Sender().Queued().front();
    EXPECT_EQ(impression.name, Names::AdImpression);
    Strings keys = impression.parameters.Keys();
    // Seven keys come from the reporter; the common ones that follow are cut off.
    keys.resize(7);
    EXPECT_EQ(keys, Strings({R::kRevenueKey, R::kFixedEntryKey, R::kCountryKey, R::kNetworkKey, R::kAdUnitKey,
                             R::kPlacementKey, R::kSourceKey}));
    EXPECT_EQ(impression.parameters.at(R::kRevenueKey), "0.0125");
    // The other events take the callback's unit, but the impression is built from the advert info
    // and so carries that one's unit.
    EXPECT_EQ(impression.parameters.at(R::kAdUnitKey), "info-unit") << "the impression's own unit";
    EXPECT_EQ(impression.parameters.at(R::kSourceKey), R::kBannerSource);
    EXPECT_DOUBLE_EQ(Revenue(), 0.0125);

    // Calls the reporter directly, without a callback, to try revenue values that Event does not
    // produce.
    platform::AdInfo info;
    info.revenue = 0.000015;
    reporter.ReportAsync(info, "x");
    // A very small revenue is written in scientific form, with a capital E and a two-digit
    // exponent.
    EXPECT_EQ(Sender().Queued().back().parameters.at(R::kRevenueKey), "1.5E-05");
    info.revenue = -0.0025;
    reporter.AddAdRevenue(info);
    // The sum is 0.0125 + 0.000015 - 0.0025 = 0.010015, which also shows that ReportAsync adds its
    // revenue to the total. The tolerance allows for rounding in the additions.
    EXPECT_NEAR(Revenue(), 0.010015, 1e-12) << "a negative revenue lowers the sum";
}

// An error code with no known name falls back to its decimal text, so the report still tells which
// code it was.
TEST_F(AdAnalyticsReporterTest, AnErrorCodeWithoutANameIsReportedByNumber) {
    reporter.SubscribeInterstitial();
    AdEvent event = Event(AdFormat::Interstitial);
    event.errorCode = 12345;
    Ads().Notify(&AdCallbacks::loadFailed, event);
    ASSERT_EQ(Sender().Queued().size(), 1u);
    EXPECT_EQ(Sender().Queued().front().parameters.at(R::kErrorCodeKey), "12345");
    EXPECT_EQ(platform::AdErrorCodeName(-1001), "NetworkTimeout");
}

// Subscriptions are counted, not merged: two of them turn one callback into two events, and each
// unsubscribe takes one away again.
TEST_F(AdAnalyticsReporterTest, EachSubscriptionRegistersOnceMoreAndEachUnsubscribeRemovesOne) {
    reporter.SubscribeInterstitial();
    reporter.SubscribeInterstitial();
    Raise(&AdCallbacks::hidden, AdFormat::Interstitial);
    EXPECT_EQ(TakeQueued(), Strings({Names::InterstitialDismissed, Names::InterstitialDismissed}));
    reporter.UnsubscribeInterstitial();
    Raise(&AdCallbacks::hidden, AdFormat::Interstitial);
    EXPECT_EQ(TakeQueued(), Strings({Names::InterstitialDismissed}));
    reporter.UnsubscribeInterstitial();
    reporter.UnsubscribeInterstitial(); // nothing left: harmless
    Raise(&AdCallbacks::hidden, AdFormat::Interstitial);
    EXPECT_TRUE(TakeQueued().empty());
}

// Goes through loading and showing an advert instead of raising callbacks by hand, so it also
// checks the order in which the reports come.
TEST_F(AdAnalyticsReporterTest, AShownRewardedAdvertIsReportedThroughTheStandIn) {
    reporter.SubscribeRewarded();
    Ads().LoadRewarded("unit-r");
    Frame();
    Ads().ShowRewarded("unit-r", "shop");
    Frame();
    // The sender has not been made ready in this test, so the frames above sent nothing and all
    // five events are still queued.
    EXPECT_EQ(TakeQueued(), Strings({Names::RewardedLoaded, Names::RewardedDisplayed, Names::AdImpression,
                                     Names::RewardedReceivedReward, Names::RewardedDismissed}));
    EXPECT_EQ(Rewarded(), 1);
}

// The handler owns one reporter and ties its subscriptions to the component being enabled.
TEST_F(AdAnalyticsReporterTest, TheHandlerSubscribesOnceAndFollowsItsComponent) {
    engine::GameObject& holder = engine.CreateObject("Analytics");
    auto& handler = holder.AddComponent<analytics::AnalyticHandler>();
    handler.Construct(Sender(), Profile::Instance());
    handler.Construct(Sender(), Profile::Instance()); // keeps the first reporter
    AdAnalyticsReporter* first = handler.Reporter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Registrations(AdFormat::Banner), 1u);

    // Disabling the object must remove the registrations, not just silence them.
    holder.SetActive(false);
    EXPECT_EQ(first->Registrations(AdFormat::Rewarded), 0u);
    // Goes through enabling twice. As each subscription adds a registration, a handler that failed
    // to unsubscribe when disabled would end with more than one per format.
    holder.SetActive(true);
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_EQ(handler.Reporter(), first);
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial})
        EXPECT_EQ(first->Registrations(format), 1u);
}

} // namespace
