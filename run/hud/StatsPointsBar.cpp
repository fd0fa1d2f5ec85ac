/*
 * Switches a world-space bar between showing power and health, showing one points total, and being
 * hidden. While the stats show, the bar listens to Global_PostData, recalculates a text at each
 * power or health post and remembers the values behind it. Conversion turns these remembered
 * values into points and passes them to the points state. The bar forwards its public calls to the
 * current state, so the state decides what they do.
 */
#include "run/hud/StatsPointsBar.h"

#include <algorithm>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "data/user/StatPost.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"

namespace run {

namespace stats = DudirIvazidazi::PlayerData::stats;
using Selvane::StreamEventType;
using Stream = Selvane::GameStream<StreamEventType>;

// The states are not copied, since each is built for one bar; the copy makes its own in Awake.
StatsPointsBar::StatsPointsBar(const StatsPointsBar& other)
    : ComponentOf(other), m_statsGO(other.m_statsGO), m_tFieldPower(other.m_tFieldPower),
      m_tFieldHealth(other.m_tFieldHealth), m_tFieldPoints(other.m_tFieldPoints) {}

StatsPointsBar::~StatsPointsBar() = default;

void StatsPointsBar::SetFields(engine::GameObject* statsGO, engine::WorldText* power,
                               engine::WorldText* health, engine::WorldText* points) {
    m_statsGO = statsGO;
    m_tFieldPower = power;
    m_tFieldHealth = health;
    m_tFieldPoints = points;
}

void StatsPointsBar::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_statsGO);
    visitor.Visit(m_tFieldPower);
    visitor.Visit(m_tFieldHealth);
    visitor.Visit(m_tFieldPoints);
}

void StatsPointsBar::Awake() {
    auto hidden = std::make_unique<StatsBarHiddenState>(*this);
    auto stats = std::make_unique<StatsBarStatsState>(*this);
    auto points = std::make_unique<StatsBarPointsState>(*this);
    // Hidden leads nowhere, so it is final; stats may go to points or hidden, and points just to
    // hidden.
    hidden->SetAvailableStates({});
    stats->SetAvailableStates({hidden.get(), points.get()});
    points->SetAvailableStates({hidden.get()});
    StatsBarState* first = stats.get();
    m_states.push_back(std::move(hidden));
    m_states.push_back(std::move(stats));
    m_states.push_back(std::move(points));
    SetCurrentState(first);
    // The stats and points constructors have already hidden their objects, so this first Enable
    // brings up the stats alone.
    first->Enable();
}

void StatsPointsBar::OnDestroy() {
    // Departure from the plain state machine, which leaves the stream only on a state exit: a
    // bar destroyed while it shows the stats stops listening here.
    if (CurrentState())
        CurrentState()->Disable();
    // With no current state, a later conversion returns 0 and a later Hide does nothing.
    SetCurrentState(nullptr);
}

std::int32_t StatsPointsBar::ConvertStatsIntoPoints() {
    return CurrentState() ? CurrentState()->ConvertStatsIntoPoints() : 0;
}

void StatsPointsBar::Hide() {
    if (CurrentState())
        CurrentState()->Hide();
}

// --- Stats -----------------------------------------------------------------------------------

StatsBarStatsState::StatsBarStatsState(StatsPointsBar& bar) : StatsBarState(bar) {
    if (auto params =
            DatabaseProvider::Instance().GetDatabaseAs<GameParamsDatabase>(DatabaseKind::GameParams)) {
        // The factors are read once, when the state is built; this bar does not see a later change
        // in the database.
        const ParamData data = params->Data();
        m_powerAmpl = data.StatAmpl_power;
        m_healthAmpl = data.StatAmpl_health;
    }
    m_listener = Selvane::EventCallback::From([this](const Selvane::BaseEvent& e) { OnGameData(e); }, &bar);
    // Hides the group until the state is entered.
    Disabled();
}

void StatsBarStatsState::Enabled() {
    if (engine::GameObject* group = StateOwner().statsGO())
        group->SetActive(true);
    // The flag pairs each add with one remove, so a repeated entry does not register the listener
    // twice.
    if (!m_listening) {
        Stream::AddEventListener(StreamEventType::Global_PostData, m_listener);
        m_listening = true;
    }
    // Posted after the listener is in place, because this state fills its own texts from these two
    // events; without them the texts would wait for the next change.
    stats::PowerChanged::Post();
    stats::HealthChanged::Post();
}

void StatsBarStatsState::Disabled() {
    if (engine::GameObject* group = StateOwner().statsGO())
        group->SetActive(false);
    // The flag lets this run with no listener attached, as in the call from the constructor.
    if (m_listening) {
        Stream::RemoveEventListener(StreamEventType::Global_PostData, m_listener);
        m_listening = false;
    }
}

void StatsBarStatsState::OnGameData(const Selvane::BaseEvent& e) {
    if (!(e.Type() == Selvane::EventKey::Of(StreamEventType::Global_PostData)))
        return;
    const auto* stream = dynamic_cast<const Selvane::StreamEvent*>(&e);
    const auto* pack = stream ? engine::TryAs<Selvane::Pack>(stream->Data()) : nullptr;
    if (!pack)
        return;
    // Other data posts share the same event key, so a Pack that is neither power nor health is
    // dropped here.
    const bool power = stats::PowerChanged::Is(*pack);
    if (!power && !stats::HealthChanged::Is(*pack))
        return;
    auto* data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
    if (!data)
        return;
    const std::int32_t base = power ? data->PowerPointsPurchased() + data->PowerPointsByAd()
                                    : data->HealthPointsPurchased() + data->HealthPointsByAd();
    const std::int32_t temp = power ? data->TempPowerPoints() : data->TempHealthPoints();
    // Temporary points count on screen just when positive. With base 3 + 1 = 4 and factor 10, temp
    // 2 shows (4 + 2) * 10 = 60, while temp -1 shows 40.
    const std::int32_t shown = (temp > 0 ? base + temp : base) * (power ? m_powerAmpl : m_healthAmpl);
    engine::WorldText* field = power ? StateOwner().tFieldPower() : StateOwner().tFieldHealth();
    // A missing text skips only the display; base and temp are still stored below, as the
    // conversion needs them.
    if (field)
        field->SetText(std::to_string(shown));
    (power ? m_basePower : m_baseHealth) = base;
    (power ? m_tempPower : m_tempHealth) = temp;
}

std::int32_t StatsBarStatsState::ConvertStatsIntoPoints() {
    // Uses the values of the last posts, not the user data itself. Power factor 10 with 2 + 4 and
    // health factor 5 with 3 + 1 give 60 + 20 = 80.
    const std::int32_t points =
        m_powerAmpl * (m_tempPower + m_basePower) + m_healthAmpl * (m_baseHealth + m_tempHealth);
    GotoState<StatsBarPointsState>(Selvane::Pack::Of(points));
    return points;
}

void StatsBarStatsState::Hide() {
    GotoState<StatsBarHiddenState>();
}

// --- Points ----------------------------------------------------------------------------------

StatsBarPointsState::StatsBarPointsState(StatsPointsBar& bar) : StatsBarState(bar) {
    Disabled();
}

void StatsBarPointsState::Enabled(const Selvane::Pack& data) {
    std::int32_t shown = 0;
    // A negative total shows as 0, though the caller of the conversion gets the number unclamped.
    // A missing or differently typed value also shows 0.
    if (data.Count() > 0)
        if (const auto* points = engine::TryAs<std::int32_t>(data[0]))
            shown = std::max(0, *points);
    if (engine::WorldText* field = StateOwner().tFieldPoints()) {
        // The points text has its own object, switched apart from the stats group.
        field->gameObject().SetActive(true);
        field->SetText(std::to_string(shown));
    }
}

void StatsBarPointsState::Disabled() {
    if (engine::WorldText* field = StateOwner().tFieldPoints())
        field->gameObject().SetActive(false);
}

void StatsBarPointsState::Hide() {
    GotoState<StatsBarHiddenState>();
}

} // namespace run
