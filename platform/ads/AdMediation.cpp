/*
 * Plays the part of an advert SDK by turning each load or show into a scripted outcome and
 * reporting it to listeners later. A call is recorded, takes its outcome from the script at once,
 * and schedules an action that builds the event and passes it to Deliver. Loads and shows meet in
 * the set of ready adverts: a successful load adds an entry and a show removes it. Banners skip
 * the script and change state immediately. Scheduled work captures this object, so it is tied to
 * the m_alive token.
 */
#include "platform/ads/AdMediation.h"

#include <string>
#include <vector>

namespace platform {

namespace {

// Used in the call log, where a rewarded load of unit "a" reads "LoadRewarded:a". The text after
// the switch covers values outside the enumeration.
const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::RewardedInterstitial:
        return "RewardedInterstitial";
    }
    return "Unknown";
}

// The stand-in's own network and creative names.
AdInfo InfoOf(const std::string& unit, const std::string& placement) {
    return AdInfo{unit, "StandInNetwork", placement, placement, "stand-in-creative", 0.0};
}

} // namespace

std::string AdErrorCodeName(std::int32_t code) {
    // The enumeration has a fixed underlying type, so casting any 32-bit code is well defined. 204
    // gives "NoFill", while 500 matches no case and comes back as "500".
    switch (static_cast<AdErrorCode>(code)) {
    case AdErrorCode::Unspecified:
        return "Unspecified";
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::AdLoadFailed:
        return "AdLoadFailed";
    case AdErrorCode::AdDisplayFailed:
        return "AdDisplayFailed";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::NetworkTimeout:
        return "NetworkTimeout";
    case AdErrorCode::NoNetwork:
        return "NoNetwork";
    case AdErrorCode::FullscreenAdAlreadyShowing:
        return "FullscreenAdAlreadyShowing";
    case AdErrorCode::FullscreenAdNotReady:
        return "FullscreenAdNotReady";
    case AdErrorCode::DontKeepActivitiesEnabled:
        return "DontKeepActivitiesEnabled";
    }
    return std::to_string(code);
}

AdMediation::AdMediation(engine::Engine&) {}

PendingPtr<Nothing> AdMediation::Initialize() {
    m_calls.Record("Initialize");
    auto pending = Start<Nothing>(m_alive, m_script, "Initialize", [] { return Nothing{}; });
    pending->Then([this, alive = std::weak_ptr<int>(m_alive)](const Pending<Nothing>& done) {
        // The caller may keep the pending result longer than this object lives, so the token is
        // tested before the member is touched. Nothing sets the flag back to false, even if a
        // later initialisation fails.
        if (!alive.expired() && done.IsCompleted())
            m_initialized = true;
    });
    return pending;
}

void AdMediation::SetSdkKey(const std::string& key) {
    m_calls.Record("SetSdkKey");
    // Each call overwrites the flag, so an empty key after a real one makes HasSdkKey false again.
    m_hasSdkKey = !key.empty();
}

void AdMediation::SetUserId(const std::string& userId) {
    m_calls.Record("SetUserId");
    m_userId = userId;
}

void AdMediation::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    m_calls.Record("SetBannerBackgroundColor:" + unit);
    // The banner need not exist yet; the colour is kept by unit either way.
    m_bannerColors[unit] = color;
}

engine::Color AdMediation::BannerBackgroundColor(const std::string& unit) const {
    auto found = m_bannerColors.find(unit);
    return found == m_bannerColors.end() ? engine::Colors::Black : found->second;
}

AdMediation::ListenerId AdMediation::AddListener(AdCallbacks callbacks) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove somebody else's
    // listener. Since the map is ordered by id, listeners are called in the order they were added.
    ListenerId id = m_nextListener++;
    m_listeners.emplace(id, std::move(callbacks));
    return id;
}

void AdMediation::RemoveListener(ListenerId id) {
    m_listeners.erase(id);
}

void AdMediation::CreateBanner(const std::string& unit) {
    m_calls.Record("CreateBanner:" + unit);
    m_banners.insert(unit);
}

void AdMediation::ShowBanner(const std::string& unit) {
    m_calls.Record("ShowBanner:" + unit);
    // The SDK shows only a banner it created; an unknown unit shows nothing.
    if (m_banners.contains(unit))
        m_bannersShown.insert(unit);
}

void AdMediation::HideBanner(const std::string& unit) {
    m_calls.Record("HideBanner:" + unit);
    // The banner stays created, so ShowBanner can bring it back without another CreateBanner.
    m_bannersShown.erase(unit);
}

void AdMediation::After(const Outcome& outcome, std::function<void()> action) {
    RunLater(m_alive, outcome.frames, outcome.seconds, std::move(action));
}

void AdMediation::Load(AdFormat format, const std::string& unit) {
    m_calls.Record(std::string("Load") + FormatName(format) + ":" + unit);
    // Taken now and not on delivery, so overlapping loads use up the script in call order. The key
    // leaves out the format: an interstitial and a rewarded load of the same unit draw on the same
    // entries.
    Outcome outcome = m_script.Next("Load:" + unit);
    After(outcome, [this, format, unit, outcome] {
        AdEvent event;
        event.format = format;
        event.unit = unit;
        event.info = InfoOf(unit, {});
        if (outcome.kind == Outcome::Kind::Success || outcome.kind == Outcome::Kind::Null) {
            // Marked ready before the listeners hear of it, so a loaded callback can show the
            // advert straight away.
            m_ready.insert({format, unit});
            Deliver(&AdCallbacks::loaded, event);
            return;
        }
        // A fault brings its own text and any other kind counts as cancelled; both report NoFill.
        // An advert left ready by an earlier load stays ready.
        event.error = outcome.kind == Outcome::Kind::Fault ? outcome.error : "load cancelled";
        event.errorCode = static_cast<std::int32_t>(AdErrorCode::NoFill);
        Deliver(&AdCallbacks::loadFailed, event);
    });
}

void AdMediation::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    m_calls.Record(std::string("Show") + FormatName(format) + ":" + unit + ":" + placement);
    AdEvent event;
    event.format = format;
    event.unit = unit;
    event.placement = placement;
    event.info = InfoOf(unit, placement);
    // Readiness is held per format and unit, so an advert loaded as an interstitial cannot be
    // shown as a rewarded one.
    if (!IsReady(format, unit)) {
        event.error = "no advert loaded";
        event.errorCode = static_cast<std::int32_t>(AdErrorCode::FullscreenAdNotReady);
        // Uses a plain success for its timing instead of asking the script, so an outcome scripted
        // for this unit is kept for the next show that has an advert.
        After(Outcome::Success(), [this, event] { Deliver(&AdCallbacks::displayFailed, event); });
        return;
    }
    // Used up at the call, before the outcome is known. A second show right after it reports not
    // ready, and a show that faults still costs the advert.
    m_ready.erase({format, unit});
    Outcome outcome = m_script.Next("Show:" + unit);
    After(outcome, [this, event, outcome]() mutable {
        if (outcome.kind == Outcome::Kind::Fault) {
            event.error = outcome.error;
            event.errorCode = static_cast<std::int32_t>(AdErrorCode::AdDisplayFailed);
            Deliver(&AdCallbacks::displayFailed, event);
            return;
        }
        Deliver(&AdCallbacks::displayed, event);
        Deliver(&AdCallbacks::revenuePaid, event);
        // A cancelled show has still been displayed and has reported revenue; it only loses the
        // reward. RewardedInterstitial gets no reward here.
        if (event.format == AdFormat::Rewarded && outcome.kind != Outcome::Kind::Cancel) {
            event.rewardLabel = "reward";
            event.rewardAmount = 1;
            Deliver(&AdCallbacks::rewardReceived, event);
        }
        // The same event is passed on, so after a reward the hidden event still carries the label
        // and an amount of 1.
        Deliver(&AdCallbacks::hidden, event);
    });
}

void AdMediation::Deliver(Callback AdCallbacks::*which, const AdEvent& event) {
    // A listener may add or remove listeners while it runs: walk a snapshot of the ids and call
    // only those still registered; one added now hears the next event.
    std::vector<ListenerId> ids;
    ids.reserve(m_listeners.size());
    for (const auto& [id, callbacks] : m_listeners)
        ids.push_back(id);
    // With listeners 1, 2 and 3, if 1 removes 2 and adds 4, this event reaches 1 and 3 only.
    for (ListenerId id : ids) {
        auto found = m_listeners.find(id);
        if (found == m_listeners.end())
            continue;
        Callback callback = found->second.*which; // the listener may remove itself while it runs
        if (callback)
            callback(event);
    }
}

} // namespace platform
