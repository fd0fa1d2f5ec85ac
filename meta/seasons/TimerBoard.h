#pragma once
// TimerBoard: the season countdown label. Init starts it with the season's end (Unix seconds of
// the server clock); a counting state refreshes the label every 0.5 s and moves to a finished
// state when the time left is zero or negative or the leaderboard's IsActive has changed since
// counting began; the finished state dispatches Process_End_Finish once to the board's
// listeners, and Init or Reset with a new end count again. The states live as long as the board.
// Owned by its scene object; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/observer/EComponent.h"
#include "core/state/ABaseState.h"
#include "engine/object/Handle.h"

namespace engine {
class Text;
}

namespace meta {

class ITimerBoardState : public Selvane::IBaseState {
public:
    virtual void Tick() = 0;
    virtual void Restart(std::int32_t value) = 0;
    virtual std::int32_t RemainingTime() = 0;
};

class TimerBoardState;

class TimerBoard final : public engine::ComponentOf<TimerBoard, Selvane::EComponent>,
                         public Selvane::StateHolder<ITimerBoardState> {
public:
    // "{0}" hours, "{1}" minutes, "{2}" seconds; the long form adds days first.
    static constexpr const char* kShortFormat = "{0:00}:{1:00}:{2:00}";
    static constexpr const char* kLongFormat = "{0}d {1:00}:{2:00}:{3:00}";

    TimerBoard() = default;
    TimerBoard(const TimerBoard& other);
    ~TimerBoard() override;

    // Set in content; either may be absent (the plain one is written when both are set).
    engine::Handle<engine::Text> _timer_tField;
    engine::Handle<engine::Text> _timer_tmpField;

    // The first call builds the states and starts counting toward `seasonEnd`; later calls
    // restart a finished countdown with the new end (a running one is left alone).
    void Init(std::int32_t seasonEnd);
    // Restarts a finished countdown; the board must have been started.
    void Reset(std::int32_t seasonEnd);
    std::int32_t RemainingTimeLife();

    // The end the countdown runs to, in Unix seconds.
    std::int64_t SeasonEnd() const { return m_seasonEnd; }
    void SetSeasonEnd(std::int64_t seasonEnd) { m_seasonEnd = seasonEnd; }
    // The label's text for a number of seconds left.
    static std::string FormatTimeLeft(std::int64_t seconds);

    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::vector<std::unique_ptr<TimerBoardState>> m_states;
    std::int64_t m_seasonEnd = 0;
};

class TimerBoardState : public Selvane::ABaseState<TimerBoard, TimerBoardState, ITimerBoardState> {
public:
    using ABaseState::ABaseState;
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void Tick() override {}
    void Restart(std::int32_t) override {}
    std::int32_t RemainingTime() override { return 0; }
};

class TimerBoardCountingState final : public TimerBoardState {
public:
    using TimerBoardState::TimerBoardState;
    void Enabled() override;
    // Data: [int32 season end], which becomes the board's end.
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;
    void Tick() override;

private:
    void Write(const std::string& text);
    float m_refreshCountdown = 0.0f;
    bool m_wasLeaderboardActive = false;
};

class TimerBoardFinishedState final : public TimerBoardState {
public:
    using TimerBoardState::Enabled;
    using TimerBoardState::TimerBoardState;
    void Enabled() override;
    void Restart(std::int32_t value) override;
};

} // namespace meta
