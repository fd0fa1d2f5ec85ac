/*
 * Translates round notifications from the spot service into analytics events. StartListening
 * registers the handlers listed in kRoutes and StopListening removes the same list. Each handler
 * takes a snapshot from PlayerState, adds values read by position from the payload, and passes the
 * result to Send. The level number is the one value kept between notifications: OnRoundStart
 * stores it and later events repeat it.
 */
#include "analytics/RoundLogger.h"

#include <utility>

#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/core/Boxed.h"
#include "engine/text/Invariant.h"

namespace analytics {

using Services::Spots::SpotArgs;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;
using Events = SpotNames::Analytics::Core::EventNames;

namespace {

// Element `index` of the payload when it holds a T, else 0.
template <class T> T Value(const SpotArgs& args, std::size_t index) {
    if (index >= args.size())
        return T{};
    const T* value = engine::TryAs<T>(args[index]);
    return value ? *value : T{};
}

std::string Text(float value) {
    return engine::Invariant::ToText(value);
}

// A 32-bit integer would be ambiguous between this overload and the float one, which is why
// callers widen with std::int64_t{...} first.
std::string Text(std::int64_t value) {
    return engine::Invariant::ToText(value);
}

struct SpotRoute {
    const char* spot;
    void (RoundLogger::*handler)(const SpotArgs&);
};

// Shared by StartListening and StopListening, so a row added here is both registered and removed.
constexpr SpotRoute kRoutes[] = {
    {SpotNames::Statistic::RoundStart, &RoundLogger::OnRoundStart},
    {SpotNames::Statistic::RoundEnd, &RoundLogger::OnRoundEnd},
    {SpotNames::Statistic::RoundWin, &RoundLogger::OnRoundWin},
    {SpotNames::Statistic::RoundLose, &RoundLogger::OnRoundLose},
    {SpotNames::Statistic::AddRewardFromAds, &RoundLogger::OnRewardFromAds},
    {SpotNames::Statistic::AddReward, &RoundLogger::OnReward},
    {SpotNames::Statistic::EnteredGateHealth, &RoundLogger::OnEnteredGateHealth},
    {SpotNames::Statistic::EnteredGatePower, &RoundLogger::OnEnteredGatePower},
    {SpotNames::Statistic::SmashedIntoWall, &RoundLogger::OnSmashedIntoWall},
    {SpotNames::Statistic::BrokeWall, &RoundLogger::OnBrokeWall},
};

} // namespace

// Uses the shared sender. Construction registers nothing; events flow only after StartListening.
RoundLogger::RoundLogger() : RoundLogger(FirebaseAnalyticService::Instance()) {}

RoundLogger::RoundLogger(FirebaseAnalyticService& analytics, net::LoggSettings settings)
    : m_analytics(&analytics), m_settings(std::move(settings)) {}

void RoundLogger::StartListening() {
    // A second start would otherwise register every route again and double each event.
    if (m_listening)
        return;
    m_engine = &engine::Engine::Require();
    for (const SpotRoute& route : kRoutes)
        SpotService::AddListener(route.spot, engine::MakeListener(this, route.handler), 0.0f);
    m_listening = true;
}

void RoundLogger::StopListening() {
    if (!m_listening)
        return;
    // Cleared before the engine check, so a logger that outlives its engine can start again under
    // a new one.
    m_listening = false;
    // The registrations belong to the engine that was running at the start; under another one
    // there is nothing of this logger's to remove.
    if (engine::Engine::Current() != m_engine)
        return;
    // Builds the same pair of target and method as StartListening did, so no listener object has
    // to be stored.
    for (const SpotRoute& route : kRoutes)
        SpotService::RemoveListener(route.spot, engine::MakeListener(this, route.handler));
}

// Gives the entries common to all round events: the level first, then six player values in a fixed
// order.
AnalyticsParameters RoundLogger::PlayerState() const {
    AnalyticsParameters parameters;
    parameters.Set(kLevelKey, Text(std::int64_t{m_levelNumber}));
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    DudirIvazidazi::PlayerData::UserData* data = store.Data.get();
    // Without user data the six keys are still sent, each as "0", so the set of parameters does
    // not vary.
    if (!data) {
        for (const char* key : {kGoldKey, kRunGoldKey, kPowerPointsKey, kHealthPointsKey, kRunPowerPointsKey,
                                kRunHealthPointsKey})
            parameters.Set(key, "0");
        return parameters;
    }
    parameters.Set(kGoldKey, Text(data->Gold()));
    parameters.Set(kRunGoldKey, Text(data->TempGold()));
    // Points from adverts and purchased points are reported as one sum. Both are widened before
    // adding, so 2000000000 and 500000000 give 2500000000, which a 32-bit sum could not hold.
    parameters.Set(kPowerPointsKey,
                   Text(std::int64_t{data->PowerPointsByAd()} + std::int64_t{data->PowerPointsPurchased()}));
    parameters.Set(kHealthPointsKey, Text(std::int64_t{data->HealthPointsByAd()} +
                                          std::int64_t{data->HealthPointsPurchased()}));
    parameters.Set(kRunPowerPointsKey, Text(std::int64_t{data->TempPowerPoints()}));
    parameters.Set(kRunHealthPointsKey, Text(std::int64_t{data->TempHealthPoints()}));
    return parameters;
}

// Drops the event quietly if the sender is gone.
void RoundLogger::Send(const char* eventName, AnalyticsParameters parameters) {
    if (FirebaseAnalyticService* analytics = m_analytics.Get())
        analytics->SendEven(eventName, std::move(parameters));
}

void RoundLogger::OnRoundStart(const SpotArgs& args) {
    // Must come before PlayerState so that the start event carries the new level. A payload of
    // fewer than two elements keeps the previous level, while a second element of another type
    // sets it to 0.
    if (args.size() >= 2)
        m_levelNumber = Value<std::int32_t>(args, 1);
    Send(Events::StartRound, PlayerState());
}

void RoundLogger::OnRoundEnd(const SpotArgs&) {
    Send(Events::EndRound, PlayerState());
}

// The payload order is player life, boss life, reward, from element 1 on; the entries are added in
// reverse. With 40, 0 and 150 there, the reward is 150, the boss's life 0 and the player's 40.
void RoundLogger::OnRoundWin(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kRewardKey, Text(Value<std::int64_t>(args, 3)));
    parameters.Insert(kBossLifeKey, Text(Value<float>(args, 2)));
    parameters.Insert(kPlayerLifeKey, Text(Value<float>(args, 1)));
    Send(Events::WinRound, std::move(parameters));
}

// Reads the same two life positions as OnRoundWin but adds no reward.
void RoundLogger::OnRoundLose(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kBossLifeKey, Text(Value<float>(args, 2)));
    parameters.Insert(kPlayerLifeKey, Text(Value<float>(args, 1)));
    Send(Events::LoseRound, std::move(parameters));
}

// Has the same payload layout as OnReward; only the event name separates advert rewards from
// others.
void RoundLogger::OnRewardFromAds(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kRewardKey, Text(Value<std::int64_t>(args, 1)));
    Send(Events::AdRewardInRound, std::move(parameters));
}

void RoundLogger::OnReward(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kRewardKey, Text(Value<std::int64_t>(args, 1)));
    Send(Events::RewardInRound, std::move(parameters));
}

// The gate value is boxed as a 32-bit integer, unlike the 64-bit rewards, and is widened only for
// Text.
void RoundLogger::OnEnteredGateHealth(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kGateValueKey, Text(std::int64_t{Value<std::int32_t>(args, 1)}));
    Send(Events::EnteredGateHealth, std::move(parameters));
}

void RoundLogger::OnEnteredGatePower(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kGateValueKey, Text(std::int64_t{Value<std::int32_t>(args, 1)}));
    Send(Events::EnteredGatePower, std::move(parameters));
}

// Element 1 is the player's power and element 2 the wall's; a missing element is reported as 0 and
// the event is still sent.
void RoundLogger::OnSmashedIntoWall(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kPlayerPowerKey, Text(std::int64_t{Value<std::int32_t>(args, 1)}));
    parameters.Insert(kWallPowerKey, Text(std::int64_t{Value<std::int32_t>(args, 2)}));
    Send(Events::SmashedOnWall, std::move(parameters));
}

// Uses the layout of OnSmashedIntoWall, so a change to either payload position should be checked
// in both.
void RoundLogger::OnBrokeWall(const SpotArgs& args) {
    AnalyticsParameters parameters = PlayerState();
    parameters.Insert(kPlayerPowerKey, Text(std::int64_t{Value<std::int32_t>(args, 1)}));
    parameters.Insert(kWallPowerKey, Text(std::int64_t{Value<std::int32_t>(args, 2)}));
    Send(Events::BrokenOnWall, std::move(parameters));
}

} // namespace analytics
