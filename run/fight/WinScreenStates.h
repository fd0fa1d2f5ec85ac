#pragma once
// The win screen's states: the root (picks the variant, turns a button press into a claim
// request or the end of the screen) and one state per variant (0 stopped by a wall, 1 the boss
// won, 2 the boss beaten). Built once per screen by its first Activate and owned by it. A variant
// state binds the buttons while it is current and unbinds every one of them when it is left, so
// no button acts while a claim is pending. Main thread only.

#include <cstdint>

#include "core/state/ABaseState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace run {

class ClaimerViewer;
class FinalAmount;
class WinModification;
class WinScreen;
class WinScreenState;
class WinStreak;

class IWinScreenState : public Selvane::IBaseState {
public:
    virtual void GoBack() = 0;
    virtual void GoBack(const Selvane::Pack& data) = 0;
    virtual void SelectModification(std::int32_t variant) = 0;
    virtual void PlayIntro() = 0;
    // Switches the claimer's running amount text on (when the state has a layout).
    virtual void StartClaimerOutput() = 0;
};

class WinScreenState : public Selvane::ABaseState<WinScreen, WinScreenState, IWinScreenState> {
public:
    static constexpr float kPopSeconds = 0.5f;

    struct Widgets {
        WinModification* layout = nullptr;
        ClaimerViewer* claimer = nullptr;
        FinalAmount* finalAmount = nullptr;
        WinStreak* winStreak = nullptr;
    };
    // Hides the layout.
    WinScreenState(WinScreen& owner, const Widgets& widgets);

    // Entry without data: the offer (layout, claimer sweep, claim and no-thanks buttons).
    void Enabled() override;
    // Entry with [int64 amount]: the final view with the Next button.
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;
    void GoBack() override;
    void GoBack(const Selvane::Pack& data) override;
    void SelectModification(std::int32_t /*variant*/) override {}
    void PlayIntro() override {}
    void StartClaimerOutput() override;

    void OnClaim();
    void OnNoThanks();
    void OnNext();

    WinModification* Layout() const { return m_layout.Get(); }
    ClaimerViewer* Claimer() const { return m_claimer.Get(); }

protected:
    // Sets each object to scale 0 at once; then pops (object, delay) to scale 1.
    void Pop(engine::GameObject* object, float delay, bool fromZero = true);
    FinalAmount* Final() const { return m_finalAmount.Get(); }
    WinStreak* Streak() const { return m_winStreak.Get(); }

private:
    engine::Handle<WinModification> m_layout;
    engine::Handle<ClaimerViewer> m_claimer;
    engine::Handle<FinalAmount> m_finalAmount;
    engine::Handle<WinStreak> m_winStreak;
};

class WinScreenRootState final : public WinScreenState {
public:
    explicit WinScreenRootState(WinScreen& owner) : WinScreenState(owner, {}) {}
    void Enabled() override {}
    // Data [float x]: x > 0 asks for the claim with that multiplier; otherwise the screen closes.
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override {}
    void SelectModification(std::int32_t variant) override;
};

class WinScreenLevelState final : public WinScreenState {
public:
    using WinScreenState::WinScreenState;
    void PlayIntro() override;
};

class WinScreenHintState final : public WinScreenState {
public:
    using WinScreenState::WinScreenState;
    void PlayIntro() override;
};

class WinScreenTokenState final : public WinScreenState {
public:
    using WinScreenState::WinScreenState;
    void Enabled() override;
    using WinScreenState::Enabled;
    void PlayIntro() override;
};

} // namespace run
