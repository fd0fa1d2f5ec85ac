#pragma once
// PhaserWinState: the run's win phase. Entered with [module, pack] it activates the win screen
// with [pass count, pack] and listens to it: a claim request [Claim_X, multiplier] goes to the
// module's ClaimReward and the answer back to the screen's PostActivate as [granted, amount,
// plain]; without a module (a plain or stopper win) a claim is answered [false, 0, true] so the
// screen closes and nothing is credited. Entered with [stopper] it hides the stopper's object
// while the screen is up; when the screen closes the stopper shows again and only the stopper's
// own end moves on. The screen's end otherwise continues the sequence and goes back to Play.
// The pass count is the season's in season mode, else the local one. Owned by the controller;
// nothing it started calls back once it is left or destroyed. Main thread only.

#include <cstdint>
#include <memory>

#include "core/observer/ERespond.h"
#include "core/observer/Observable.h"
#include "core/observer/Pack.h"
#include "engine/object/Handle.h"
#include "flow/ASceneModule.h"
#include "flow/PhaserState.h"
#include "presentation/AStopper.h"
#include "ui/screens/AScreen.h"

namespace flow {

class PhaserWinState final : public PhaserState {
public:
    PhaserWinState(PhaserOwner& owner, ui::AScreen* winScreen);
    PhaserWinState(const PhaserWinState&) = delete;
    PhaserWinState& operator=(const PhaserWinState&) = delete;
    ~PhaserWinState() override;

    // A plain win: the screen gets [pass count].
    void Enabled() override;
    // [ASceneModule handle, pack] or [AStopper handle].
    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;

    void OnWinScreenEvent(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnStopperEvent(Selvane::Observable* sender, const Selvane::ERespond& response);

    // The level number shown: the season's pass count in season mode, else the local one.
    static std::int32_t PassCount();

private:
    void Listen();
    void StopListening();
    void StopStopper();
    void OnRewardClaimed(bool granted, std::int64_t amount, bool plain);
    void Continue();

    engine::Handle<ui::AScreen> m_winScreen;
    engine::Handle<ASceneModule> m_module;
    engine::Handle<presentation::AStopper> m_stopper;
    bool m_listening = false;
    bool m_stopperListening = false;
    // Read by claim answers that may come after this phase is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace flow
