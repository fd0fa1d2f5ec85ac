/*
 * Routes each ad notification through a handler built for one ad format and passes the resulting
 * event to the analytics sender. EventsOf supplies a table of event names per format, and
 * CallbacksFor turns that table into handlers, leaving out those whose name is null. Subscribe
 * registers such a set with the mediation system and stores the returned id, which Unsubscribe
 * later uses to remove it. Reward and revenue handlers also update totals in the profile after
 * handing over their event. The handlers hold a plain pointer to the reporter, so the
 * registrations must be gone before it is destroyed.
 */
#include "analytics/AdAnalyticsReporter.h"

#include <limits>
#include <optional>

#include "data/spots/SpotNames.h"
#include "engine/core/Boxed.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/Invariant.h"

namespace analytics {

using platform::AdCallbacks;
using platform::AdEvent;
using platform::AdFormat;
using Names = Services::Spots::SpotNames::Analytics::Ads::EventNames;
using GameProgress = Services::Spots::SpotNames::Profile::GameProgress;

namespace {

// The events of one format; null where the format reports nothing for that callback.
struct FormatEvents {
    // Set in all four tables, as are loadFailed, source and logName; CallbacksFor uses them
    // without a null test, so a new format must supply them.
    const char* loaded;
    const char* loadFailed;
    // This name and the next four may be null, and CallbacksFor tests each before it builds the
    // matching handler.
    const char* displayFailed;
    const char* displayed;
    const char* clicked;
    const char* dismissed;
    const char* rewardReceived;
    // Sent as the "ad_source" value of the impression event, which has the same name for all
    // formats; this text is what tells them apart.
    const char* source;
    // Used for the debug lines only and never sent.
    const char* logName;
};

// The tables are function statics, built on the first call and alive until the program ends, so
// the returned reference stays valid.
const FormatEvents& EventsOf(AdFormat format) {
    // The initialisers are positional and must follow the field order of FormatEvents. A banner
    // has no event for a failed display, a display, a dismissal or a reward.
    static const FormatEvents banner{Names::BannerLoaded, Names::BannerFailed, nullptr, nullptr,
                                     Names::BannerClicked, nullptr, nullptr, AdAnalyticsReporter::kBannerSource,
                                     "banner"};
    // The three nulls are displayed, clicked and rewardReceived, so a click on an interstitial
    // sends nothing.
    static const FormatEvents interstitial{Names::InterstitialLoaded,
                                           Names::InterstitialFailed,
                                           Names::InterstitialFailedToDisplay,
                                           nullptr,
                                           nullptr,
                                           Names::InterstitialDismissed,
                                           nullptr,
                                           AdAnalyticsReporter::kInterstitialSource,
                                           "interstitial"};
    static const FormatEvents rewardedInterstitial{Names::RewardedInterstitialLoaded,
                                                   Names::RewardedInterstitialFailed,
                                                   Names::RewardedInterstitialFailedToDisplay,
                                                   Names::RewardedInterstitialDisplayed,
                                                   Names::RewardedInterstitialClicked,
                                                   Names::RewardedInterstitialDismissed,
                                                   Names::RewardedInterstitialReceivedReward,
                                                   AdAnalyticsReporter::kRewardedInterstitialSource,
                                                   "rewarded interstitial"};
    static const FormatEvents rewarded{Names::RewardedLoaded,
                                       Names::RewardedFailed,
                                       Names::RewardedFailedToDisplay,
                                       Names::RewardedDisplayed,
                                       Names::RewardedClicked,
                                       Names::RewardedDismissed,
                                       Names::RewardedReceivedReward,
                                       AdAnalyticsReporter::kRewardedSource,
                                       "rewarded"};
    // Rewarded leaves the switch and reaches the final return, which also gives a value outside
    // the enumerators a valid table.
    switch (format) {
    case AdFormat::Banner:
        return banner;
    case AdFormat::Interstitial:
        return interstitial;
    case AdFormat::RewardedInterstitial:
        return rewardedInterstitial;
    case AdFormat::Rewarded:
        break;
    }
    return rewarded;
}

void DebugLine(const std::string& text) {
    // Current is used rather than Require, so with no engine running the line is dropped and the
    // caller carries on.
    if (engine::Engine* engine = engine::Engine::Current(); engine && engine->IsDebugBuild())
        engine::Log::Info("[AdAnalytics] " + text);
}

} // namespace

// Require makes a running engine a precondition. That engine is remembered so Unsubscribe can tell
// whether it is still the current one.
AdAnalyticsReporter::AdAnalyticsReporter(FirebaseAnalyticService& analytics,
                                         Project::Internal::PlayerData::Profile& profile)
    : m_analytics(&analytics), m_profile(&profile), m_engine(&engine::Engine::Require()) {}

// Asked anew for each event, so a country code that changes during the session shows up in the
// events that follow.
std::string AdAnalyticsReporter::Country() const {
    return m_engine->System<platform::AdMediation>().CountryCode();
}

// Does nothing when the handle no longer yields a sender, so handlers need no check of their own.
// Delivery comes later: SendEven adds the common parameters and queues the event.
void AdAnalyticsReporter::Send(const char* eventName, AnalyticsParameters parameters) {
    if (FirebaseAnalyticService* analytics = m_analytics.Get())
        analytics->SendEven(eventName, std::move(parameters));
}

// Builds the handler set for one registration. Each stored handler copies the name table and the
// log name, so it does not depend on this call's locals, but it captures the reporter itself by
// pointer.
AdCallbacks AdAnalyticsReporter::CallbacksFor(AdFormat format) {
    const FormatEvents& names = EventsOf(format);
    const std::string kind = names.logName;
    AdCallbacks callbacks;
    // Each handler hears only its own format.
    auto handler = [format](auto build) {
        // The wrapper compares formats at delivery time. With all four formats subscribed, a
        // banner event reaches the body of the banner handler alone and the other wrappers return
        // at once.
        return [format, build](const AdEvent& event) {
            if (event.format == format)
                build(event);
        };
    };
    callbacks.loaded = handler([this, names, kind](const AdEvent& e) {
        DebugLine(kind + " loaded");
        Send(names.loaded, {{kCountryKey, Country()},
                            {kNetworkKey, e.info.networkName},
                            {kAdUnitKey, e.unit},
                            {kPlacementKey, e.info.placement}});
    });
    // A load failure carries the error code as a name and the mediated network's code as a number
    // in text form. Unlike a display failure, it includes neither network name nor placement.
    callbacks.loadFailed = handler([this, names, kind](const AdEvent& e) {
        const std::string code = platform::AdErrorCodeName(e.errorCode);
        DebugLine(kind + " failed to load: " + code);
        Send(names.loadFailed, {{kCountryKey, Country()},
                                {kNetworkErrorCodeKey, engine::Invariant::ToText(e.mediatedNetworkErrorCode)},
                                {kAdUnitKey, e.unit},
                                {kErrorCodeKey, code}});
    });
    // Without a name the callback stays as AdCallbacks default-constructs it. The same test guards
    // the four optional callbacks below, so no event is sent under a null name.
    if (names.displayFailed)
        callbacks.displayFailed = handler([this, names, kind](const AdEvent& e) {
            const std::string code = platform::AdErrorCodeName(e.errorCode);
            DebugLine(kind + " failed to display: " + code);
            Send(names.displayFailed,
                 {{kCountryKey, Country()},
                  {kNetworkErrorCodeKey, engine::Invariant::ToText(e.mediatedNetworkErrorCode)},
                  {kAdUnitKey, e.unit},
                  {kErrorCodeKey, code},
                  {kNetworkKey, e.info.networkName},
                  {kPlacementKey, e.info.placement}});
        });
    if (names.displayed)
        callbacks.displayed = handler([this, names, kind](const AdEvent& e) {
            DebugLine(kind + " displayed");
            Send(names.displayed, {{kCountryKey, Country()},
                                   {kNetworkKey, e.info.networkName},
                                   {kAdUnitKey, e.unit},
                                   {kPlacementKey, e.info.placement}});
        });
    if (names.clicked)
        callbacks.clicked = handler([this, names, kind, format](const AdEvent& e) {
            DebugLine(kind + " clicked");
            // Built step by step because the entries are sent in insertion order and one of them
            // depends on the format.
            AnalyticsParameters parameters{{kCountryKey, Country()},
                                           {kNetworkKey, e.info.networkName},
                                           {kAdUnitKey, e.unit},
                                           {kPlacementKey, e.info.placement}};
            // A banner click goes from placement straight to creative; the other formats with a
            // click event have network_placement between the two.
            if (format != AdFormat::Banner)
                parameters.Insert(kNetworkPlacementKey, e.info.networkPlacement);
            parameters.Insert(kCreativeKey, e.info.creativeIdentifier);
            Send(names.clicked, std::move(parameters));
        });
    // The notification is called hidden on the SDK side and dismissed in the event names; both
    // mean the same callback here.
    if (names.dismissed)
        callbacks.hidden = handler([this, names, kind](const AdEvent& e) {
            DebugLine(kind + " dismissed");
            Send(names.dismissed, {{kCountryKey, Country()},
                                   {kNetworkKey, e.info.networkName},
                                   {kAdUnitKey, e.unit},
                                   {kPlacementKey, e.info.placement}});
        });
    if (names.rewardReceived)
        callbacks.rewardReceived = handler([this, names, kind](const AdEvent& e) {
            DebugLine(kind + " reward received");
            Send(names.rewardReceived, {{kCountryKey, Country()},
                                        {kRewardLabelKey, e.rewardLabel},
                                        {kRewardAmountKey, engine::Invariant::ToText(e.rewardAmount)},
                                        {kAdUnitKey, e.unit},
                                        {kNetworkKey, e.info.networkName},
                                        {kPlacementKey, e.info.placement},
                                        {kCreativeKey, e.info.creativeIdentifier}});
            // Runs after Send, and also when Send had no sender to pass the event to, so the
            // profile total does not depend on analytics.
            CountRewardedAd();
        });
    // Set without a name test, since every format reports revenue. ReportAsync receives the source
    // text in place of an event name.
    callbacks.revenuePaid = handler([this, names, kind](const AdEvent& e) {
        DebugLine(kind + " revenue paid");
        // The stand-in delivers on the main thread, where the report runs at once.
        ReportAsync(e.info, names.source);
    });
    return callbacks;
}

void AdAnalyticsReporter::Subscribe(AdFormat format) {
    // The format's numeric value picks the slot in m_ids, which has four. A fifth format would
    // need a larger array as well as a table in EventsOf.
    m_ids[Index(format)].push_back(m_engine->System<platform::AdMediation>().AddListener(CallbacksFor(format)));
}

void AdAnalyticsReporter::Unsubscribe(AdFormat format) {
    auto& ids = m_ids[Index(format)];
    // Makes an Unsubscribe without a matching Subscribe harmless.
    if (ids.empty())
        return;
    // The newest registration goes first. With ids 5 and 9 stored, the first call removes 9 and
    // the second removes 5.
    const platform::AdMediation::ListenerId id = ids.back();
    ids.pop_back();
    // The id is forgotten in either case, but m_engine is dereferenced only while it is still the
    // current engine, because it may point to one that has ended.
    if (engine::Engine::Current() == m_engine)
        m_engine->System<platform::AdMediation>().RemoveListener(id);
}

void AdAnalyticsReporter::Dispose() {
    // Each Unsubscribe takes one id off the list even when the engine has changed, so the inner
    // loop ends. A second Dispose finds the lists empty and does nothing.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::RewardedInterstitial, AdFormat::Rewarded,
                            AdFormat::Banner})
        while (!m_ids[Index(format)].empty())
            Unsubscribe(format);
}

// Despite the name it runs to completion before returning. Exceptions derived from std::exception
// stop here and do not reach the SDK's callback.
void AdAnalyticsReporter::ReportAsync(const platform::AdInfo& adInfo, const std::string& source) {
    try {
        Send(Names::AdImpression, {{kRevenueKey, engine::Invariant::ToText(adInfo.revenue)},
                                   {kFixedEntryKey, kFixedEntryValue},
                                   {kCountryKey, Country()},
                                   {kNetworkKey, adInfo.networkName},
                                   {kAdUnitKey, adInfo.adUnitIdentifier},
                                   {kPlacementKey, adInfo.placement},
                                   {kSourceKey, source}});
        // Comes after Send inside the same try, so an exception while the event is being built or
        // queued leaves the revenue total unchanged.
        AddAdRevenue(adInfo);
    } catch (const std::exception& error) {
        // Nobody waits for the report: its failure ends it and is only logged.
        engine::Log::Warning(std::string("AdAnalytics: an impression report failed: ") + error.what());
    }
}

// Raises the stored count by one, and only if the profile already holds a 32-bit integer there; a
// missing value or another type is left as it is.
void AdAnalyticsReporter::CountRewardedAd() {
    Project::Internal::PlayerData::Profile* profile = m_profile.Get();
    if (!profile)
        return;
    const engine::Boxed value = profile->GetPropertyValue(GameProgress::RewardedAdsQuantity);
    const std::int32_t* count = engine::TryAs<std::int32_t>(value);
    if (!count)
        return;
    // Stops at the top of the range instead of overflowing: 4 becomes 5, while 2147483647 stays
    // 2147483647.
    const std::int32_t next = *count == std::numeric_limits<std::int32_t>::max() ? *count : *count + 1;
    profile->UpdatePropertyValue(GameProgress::RewardedAdsQuantity, engine::Boxed(next));
}

// Works like CountRewardedAd but on a double: a stored 1.25 and an impression of 0.5 give 1.75. A
// value that is not a double is not replaced.
void AdAnalyticsReporter::AddAdRevenue(const platform::AdInfo& adInfo) {
    Project::Internal::PlayerData::Profile* profile = m_profile.Get();
    if (!profile)
        return;
    const engine::Boxed value = profile->GetPropertyValue(GameProgress::RevenueAdsAmount);
    const double* sum = engine::TryAs<double>(value);
    if (!sum)
        return;
    profile->UpdatePropertyValue(GameProgress::RevenueAdsAmount, engine::Boxed(*sum + adInfo.revenue));
}

} // namespace analytics
