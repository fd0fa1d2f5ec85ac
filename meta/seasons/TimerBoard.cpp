/*
 * Drives the countdown with two states. Update ticks the current one; the counting state compares
 * the server clock with the board's season end, writes the label and moves on to the finished
 * state, which dispatches the end event on entry. Restart leads back: the finished state hands the
 * new end to the counting state as data, while the counting state inherits an empty Restart. Init
 * has to run before Reset or RemainingTimeLife, which need a current state.
 */
#include "meta/seasons/TimerBoard.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "engine/loop/Engine.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "meta/LeaderboardService.h"
#include "net/ServerTime.h"

namespace meta {

namespace {

constexpr float kRefreshPeriod = 0.5f;

bool LeaderboardActive() {
    return LeaderboardService::Instance().IsActive();
}

} // namespace

// States are bound to the board they were built with, so a copy takes only the label handles and
// needs its own Init.
TimerBoard::TimerBoard(const TimerBoard& other)
    : ComponentOf(other), Selvane::StateHolder<ITimerBoardState>(), _timer_tField(other._timer_tField),
      _timer_tmpField(other._timer_tmpField) {}

// Defined here because m_states deletes its elements, and TimerBoardState is only forward-declared
// where the header declares the board.
TimerBoard::~TimerBoard() = default;

void TimerBoard::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_timer_tField);
    visitor.Visit(_timer_tmpField);
}

void TimerBoard::Init(std::int32_t seasonEnd) {
    if (!CurrentState()) {
        m_seasonEnd = seasonEnd;
        auto counting = std::make_unique<TimerBoardCountingState>(*this);
        auto finished = std::make_unique<TimerBoardFinishedState>(*this);
        counting->SetAvailableStates({finished.get()});
        finished->SetAvailableStates({counting.get()});
        // Taken before the move; the state's address stays the same when m_states becomes its
        // owner.
        TimerBoardState* first = counting.get();
        m_states.push_back(std::move(counting));
        m_states.push_back(std::move(finished));
        SetCurrentState(first);
        first->Enable();
        return;
    }
    CurrentState()->Restart(seasonEnd);
}

void TimerBoard::Reset(std::int32_t seasonEnd) {
    CurrentState()->Restart(seasonEnd);
}

std::int32_t TimerBoard::RemainingTimeLife() {
    return CurrentState()->RemainingTime();
}

void TimerBoard::Update() {
    // Before Init there is no state, and updates do nothing.
    if (ITimerBoardState* state = CurrentState())
        state->Tick();
}

std::string TimerBoard::FormatTimeLeft(std::int64_t seconds) {
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, shown as 1d 02:03:04;
    // below 86400 the days are left out.
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = (seconds / 3600) % 24;
    const std::int64_t minutes = (seconds / 60) % 60;
    const std::int64_t secs = seconds % 60;
    if (days == 0)
        return engine::Format(kShortFormat, hours, minutes, secs);
    return engine::Format(kLongFormat, days, hours, minutes, secs);
}

// --- Counting ---------------------------------------------------------------------------------

void TimerBoardCountingState::Enabled() {
    m_wasLeaderboardActive = LeaderboardActive();
}

void TimerBoardCountingState::Enabled(const Selvane::Pack& data) {
    // Without an int32 as its first value, the data leaves the board's previous end in place.
    if (data.Count() > 0)
        if (const auto* end = engine::TryAs<std::int32_t>((*data.Parameters)[0]))
            StateOwner().SetSeasonEnd(*end);
    m_wasLeaderboardActive = LeaderboardActive();
}

void TimerBoardCountingState::Disabled() {
    Write(std::string());
}

void TimerBoardCountingState::Write(const std::string& text) {
    TimerBoard& board = StateOwner();
    if (engine::Text* plain = board._timer_tField.Get())
        plain->SetText(text);
    else if (engine::Text* other = board._timer_tmpField.Get())
        other->SetText(text);
}

void TimerBoardCountingState::Tick() {
    TimerBoard& board = StateOwner();
    // The countdown begins at 0, so the first tick refreshes at once.
    m_refreshCountdown -= board.engine().time().deltaTime;
    if (m_refreshCountdown > 0.0f)
        return;
    m_refreshCountdown = kRefreshPeriod;
    const std::int64_t now = net::ServerTime::Instance().CurrentUtcTimeStamp();
    const std::int64_t left = board.SeasonEnd() - now;
    const std::string text = TimerBoard::FormatTimeLeft(left);
    if (left <= 0 || LeaderboardActive() != m_wasLeaderboardActive) {
        // m_states keeps this state alive through the change, so Write can still run afterwards.
        GotoState<TimerBoardFinishedState>();
        // The label keeps the last text although leaving the counting state cleared it.
    }
    Write(text);
}

// --- Finished ---------------------------------------------------------------------------------

void TimerBoardFinishedState::Enabled() {
    StateOwner().DispatchEvent(
        Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed()));
}

void TimerBoardFinishedState::Restart(std::int32_t value) {
    // Packed as an int32 because the counting state's Enabled reads it back as that type.
    GotoState<TimerBoardCountingState>(Selvane::Pack::Of(value));
}

} // namespace meta
