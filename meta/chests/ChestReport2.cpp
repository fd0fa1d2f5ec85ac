/*
 * Turns one opened-chest notification into analytics events. OnEnable subscribes to the shared
 * REST client and OnDisable unsubscribes from that same instance. The handler runs six senders in
 * a fixed order; each decides for itself whether the kind concerns it, then reads the player's
 * current values afresh. The two senders of a pair share an event name and differ in the service
 * they use and in the user id, which goes to attribution only.
 */
#include "meta/chests/ChestReport2.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "analytics/FirebaseAnalyticService.h"
#include "data/profile/Profile.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/BackendModels.h"
#include "net/WebRequestHandler.h"
#include "platform/analytics/EventSdk.h"

namespace meta::chests {
namespace {

constexpr const char* kUserIdKey = "Auth.UserId";

// Player values already turned into text for the event entries. They are read per event and not
// cached, so the two events of a pair can differ if the data changes between them.
struct ReportValues {
    std::string userId;
    std::string mechanicPassCount;
    std::string healthLevel;
};

ReportValues ReadValues() {
    ReportValues values;
    values.userId = engine::Engine::Require().System<engine::Application>().Preferences().GetString(kUserIdKey);
    auto& data = *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    values.mechanicPassCount = std::to_string(data.Season_MechanicPassCount());
    // Adding in 64 bits keeps two large counts from overflowing a 32-bit signed sum, which would
    // be undefined behaviour; the result is narrowed afterwards.
    const std::int64_t health = static_cast<std::int64_t>(data.HealthPointsPurchased()) + data.HealthPointsByAd();
    values.healthLevel = std::to_string(static_cast<std::int32_t>(health));
    return values;
}

// The kind the text names, whatever its letter case; none for another text.
std::optional<net::JarType> ReadKind(const std::string& text) {
    std::string lower = text;
    // std::tolower is undefined for negative values other than EOF, so each char is passed as an
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (auto type : {net::JarType::bronze, net::JarType::silver, net::JarType::gold, net::JarType::ultimate})
        if (lower == net::JarTypeName(type))
            return type;
    return std::nullopt;
}

// A missing journal counts as holding no release, so the first-chest events can be sent in that
// case.
bool HoldsReleasedChest() {
    const auto logs = Project::Internal::PlayerData::Profile::Instance().GetPlayerLogs();
    if (!logs)
        return false;
    return std::any_of(logs->begin(), logs->end(),
                       [](const net::Log& log) { return log.Type == net::PlayerLogType::chest_released; });
}

void Attribute(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    platform::EventParameters parameters;
    for (const auto& [key, value] : entries)
        parameters.Set(key, value);
    engine::Engine::Require().System<platform::Attribution>().LogEvent(name, std::move(parameters));
}

void Analyse(const std::string& name, analytics::AnalyticsParameters entries) {
    analytics::FirebaseAnalyticService::Instance().SendEven(name, std::move(entries));
}

// A non-ultimate kind's lower-case name, or none when the text names the ultimate kind or none.
std::optional<std::string> OrdinaryKind(const std::string& jarType) {
    const auto kind = ReadKind(jarType);
    if (!kind || *kind == net::JarType::ultimate)
        return std::nullopt;
    return std::string(net::JarTypeName(*kind));
}

} // namespace

void ChestReport2::OnEnable() {
    engine::Log::Info("ChestReport2: listening for opened chests");
    // With no shared client at this moment nothing is subscribed, and the component stays silent
    // until it is enabled again.
    m_handler = net::WebRequestHandler::Shared();
    if (m_handler)
        m_handler->ChestOpenSuccess.Add(
            engine::Listener<void(std::string)>::Bind(this, &ChestReport2::OnChestOpenSuccess));
}

void ChestReport2::OnDisable() {
    engine::Log::Info("ChestReport2: no longer listening for opened chests");
    // Remove is given a listener bound to the same object and method as in OnEnable. The pointer
    // is dropped afterwards, so a second OnDisable does nothing more than log.
    if (m_handler)
        m_handler->ChestOpenSuccess.Remove(
            engine::Listener<void(std::string)>::Bind(this, &ChestReport2::OnChestOpenSuccess));
    m_handler.reset();
}

void ChestReport2::OnChestOpenSuccess(const std::string& jarType) {
    // One try covers all six senders, so an exception in one skips those after it. If
    // SendChestAttributionEvent throws, for example, neither the chest analytics event nor the
    // first-chest pair is sent.
    try {
        if (engine::Engine::Require().IsDebugBuild())
            engine::Log::Info("ChestReport2: a chest was opened");
        SendUltimateChestAttributionEvent(jarType);
        SendUltimateChestAnalyticsEvent(jarType);
        SendChestAttributionEvent(jarType);
        SendChestAnalyticsEvent(jarType);
        SendFirstChestAttributionEvent(jarType);
        SendFirstChestAnalyticsEvent(jarType);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ChestReport2: a milestone report failed: ") + error.what());
    }
}

void ChestReport2::SendUltimateChestAttributionEvent(const std::string& jarType) {
    if (jarType != "ultimate")
        return;
    const ReportValues values = ReadValues();
    Attribute(UltimateChestEvent,
              {{"user_id", values.userId}, {"mechanic_pass", values.mechanicPassCount}, {"health", values.healthLevel}});
}

void ChestReport2::SendUltimateChestAnalyticsEvent(const std::string& jarType) {
    if (jarType != "ultimate")
        return;
    const ReportValues values = ReadValues();
    Analyse(UltimateChestEvent, {{"mechanic_pass", values.mechanicPassCount}, {"health", values.healthLevel}});
}

void ChestReport2::SendChestAttributionEvent(const std::string& jarType) {
    // The event carries the name from JarTypeName and not the caller's spelling, so "Silver" and
    // "silver" are reported alike.
    const auto kind = OrdinaryKind(jarType);
    if (!kind)
        return;
    const ReportValues values = ReadValues();
    Attribute(ChestEvent, {{"user_id", values.userId},
                           {"jar_type", *kind},
                           {"mechanic_pass", values.mechanicPassCount},
                           {"health", values.healthLevel}});
}

void ChestReport2::SendChestAnalyticsEvent(const std::string& jarType) {
    const auto kind = OrdinaryKind(jarType);
    if (!kind)
        return;
    const ReportValues values = ReadValues();
    Analyse(ChestEvent,
            {{"jar_type", *kind}, {"mechanic_pass", values.mechanicPassCount}, {"health", values.healthLevel}});
}

void ChestReport2::SendFirstChestAttributionEvent(const std::string& jarType) {
    // The first-chest event comes on top of the ordinary one: a first bronze chest sends both
    // pairs. Once the journal holds a chest_released record, only the ordinary pair is left.
    if (HoldsReleasedChest())
        return;
    const auto kind = OrdinaryKind(jarType);
    if (!kind)
        return;
    const ReportValues values = ReadValues();
    Attribute(FirstChestEvent, {{"user_id", values.userId},
                                {"jar_type", *kind},
                                {"mechanic_pass", values.mechanicPassCount},
                                {"health", values.healthLevel}});
}

void ChestReport2::SendFirstChestAnalyticsEvent(const std::string& jarType) {
    // The journal is read again here, so this half of the pair also depends on no release having
    // been recorded since the attribution half was sent.
    if (HoldsReleasedChest())
        return;
    const auto kind = OrdinaryKind(jarType);
    if (!kind)
        return;
    const ReportValues values = ReadValues();
    Analyse(FirstChestEvent,
            {{"jar_type", *kind}, {"mechanic_pass", values.mechanicPassCount}, {"health", values.healthLevel}});
}

} // namespace meta::chests
