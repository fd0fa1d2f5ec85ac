#pragma once
// LeaderBoardCtrl: the season panel of the game scene: the player's ticket count (read at each
// enabling), the season countdown (InitTimer), the player's result bar (switched on when the
// leaderboard list shows the player's own row) and a rules button that shows the HUD's further
// parts. It listens to the relay and its button only while enabled. Owned by its scene object;
// main thread only.

#include <cstdint>
#include <string>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace ui {
class MediatorUI;
}

namespace meta {

class PlayerResultBar;
class TimerBoard;

class LeaderBoardCtrl final : public engine::ComponentOf<LeaderBoardCtrl, Selvane::EComponent> {
public:
    static constexpr const char* kTicketPrefix = "x";

    LeaderBoardCtrl() = default;
    LeaderBoardCtrl(const LeaderBoardCtrl& other)
        : ComponentOf(other), _playerResultBar(other._playerResultBar),
          _userTicketValueText(other._userTicketValueText), _timerBoard(other._timerBoard),
          _rules_btn(other._rules_btn), _mediatorUI(other._mediatorUI) {}

    // Set in content.
    engine::Handle<PlayerResultBar> _playerResultBar;
    engine::Handle<engine::Text> _userTicketValueText;
    engine::Handle<TimerBoard> _timerBoard;
    engine::Handle<engine::Button> _rules_btn;
    engine::Handle<ui::MediatorUI> _mediatorUI;

    // Starts the countdown toward `seasonEnd` (Unix seconds).
    void InitTimer(std::int32_t seasonEnd);

    void OnShowResultBar(const std::string& place);
    void OnRulesClick();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta
