/*
 * State changes go through GotoState, and a price travels as a one-item pack that the price
 * state's Enabled reads back as int64.
 */
#include "ui/stats/StatBtnState.h"

#include "ui/stats/UIStatBtn.h"

namespace ui {

void StatBtnPriceState::Enabled(const Selvane::Pack& data) {
    StateOwner().WritePrice(data.At<std::int64_t>(0));
}

void StatBtnPriceState::ShowPrice(std::int64_t price) {
    // Reuses the entry path without a state change, so WritePrice has one caller here.
    Enabled(Selvane::Pack::Of(price));
}

void StatBtnPriceState::ShowAd() {
    GotoState<StatBtnAdState>();
}

StatBtnAdState::StatBtnAdState(UIStatBtn& owner) : StatBtnState(owner) {
    StatBtnAdState::Disabled();
}

void StatBtnAdState::Enabled() {
    StateOwner().SetAdCover(true);
}

void StatBtnAdState::Disabled() {
    StateOwner().SetAdCover(false);
}

void StatBtnAdState::ShowPrice(std::int64_t price) {
    GotoState<StatBtnPriceState>(Selvane::Pack::Of(price));
}

} // namespace ui
