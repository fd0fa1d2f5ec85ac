/*
 * Ties the season panel's listeners and ticket text to its enabled state. Enabling subscribes to
 * the relay and the rules button and writes the count, and a value raised on the relay then
 * switches the result bar on. The countdown runs apart from this, through InitTimer and the timer
 * board.
 */
#include "meta/leaderboard/LeaderBoardCtrl.h"

#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/leaderboard/PlayerResultBar.h"
#include "meta/leaderboard/StringEventRelay.h"
#include "meta/seasons/TimerBoard.h"
#include "presentation/SoundManager.h"
#include "ui/screens/MediatorUI.h"

namespace meta {

void LeaderBoardCtrl::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_playerResultBar);
    visitor.Visit(_userTicketValueText);
    visitor.Visit(_timerBoard);
    visitor.Visit(_rules_btn);
    visitor.Visit(_mediatorUI);
}

void LeaderBoardCtrl::OnEnable() {
    // Removing first keeps a single registration even if enabling repeats without a disable
    // between; the button below follows the same pattern.
    StringEventRelay::ValueRaised().Remove(engine::MakeListener(this, &LeaderBoardCtrl::OnShowResultBar));
    StringEventRelay::ValueRaised().Add(engine::MakeListener(this, &LeaderBoardCtrl::OnShowResultBar));
    if (engine::Text* tickets = _userTicketValueText.Get()) {
        auto& data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
        // Without user data the count is 0, giving x0; 25 gives x25.
        tickets->SetText(std::string(kTicketPrefix) +
                         engine::Invariant::ToText(data ? data->TrovikGold() : 0));
    }
    if (engine::Button* rules = _rules_btn.Get()) {
        rules->onClick().RemoveListener(this, &LeaderBoardCtrl::OnRulesClick);
        rules->onClick().AddListener(this, &LeaderBoardCtrl::OnRulesClick);
    }
}

void LeaderBoardCtrl::OnDisable() {
    StringEventRelay::ValueRaised().Remove(engine::MakeListener(this, &LeaderBoardCtrl::OnShowResultBar));
    // This drops every runtime listener on the button, not just this object's own.
    if (engine::Button* rules = _rules_btn.Get())
        rules->onClick().RemoveAllListeners();
}

void LeaderBoardCtrl::OnShowResultBar(const std::string& /*place*/) {
    // The event's arrival is the signal; the place it carries is not used.
    if (PlayerResultBar* bar = _playerResultBar.Get())
        bar->gameObject().SetActive(true);
}

void LeaderBoardCtrl::OnRulesClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    if (ui::MediatorUI* mediator = _mediatorUI.Get())
        mediator->ShowHUD();
}

void LeaderBoardCtrl::InitTimer(std::int32_t seasonEnd) {
    if (TimerBoard* board = _timerBoard.Get())
        board->Init(seasonEnd);
}

} // namespace meta
