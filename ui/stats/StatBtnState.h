#pragma once
// The two display states of an upgrade button (UIStatBtn): the price state writes the price text;
// the advert state shows the advert cover while it is in force. Each state is told ShowPrice or
// ShowAd and moves its button to the other state when that asks for it. Owned by their button for
// its whole life; main thread only.

#include <cstdint>

#include "core/state/ABaseState.h"

namespace ui {

class UIStatBtn;

class IStatBtnState : public Selvane::IBaseState {
public:
    virtual void ShowPrice(std::int64_t price) = 0;
    virtual void ShowAd() = 0;
};

class StatBtnState : public Selvane::ABaseState<UIStatBtn, StatBtnState, IStatBtnState> {
public:
    explicit StatBtnState(UIStatBtn& owner) : ABaseState(owner) {}

    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void ShowPrice(std::int64_t) override {}
    void ShowAd() override {}
};

// Data of its entry: [price (int64)].
class StatBtnPriceState final : public StatBtnState {
public:
    explicit StatBtnPriceState(UIStatBtn& owner) : StatBtnState(owner) {}

    void Enabled(const Selvane::Pack& data) override;
    // Stays in force and rewrites the price text.
    void ShowPrice(std::int64_t price) override;
    void ShowAd() override;
};

class StatBtnAdState final : public StatBtnState {
public:
    // Starts with the advert cover off.
    explicit StatBtnAdState(UIStatBtn& owner);

    void Enabled() override;
    void Disabled() override;
    void ShowPrice(std::int64_t price) override;
};

} // namespace ui
