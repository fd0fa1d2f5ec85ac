#pragma once
// PhaserWinState: the run's win phase. Entered with the scene module that ran the level and the
// pack of the win, it activates the win screen with [pass count, pack] and listens to it: a claim
// request [Claim_X, multiplier] goes to the module's ClaimReward and the answer back to the
// screen's PostActivate as [granted, amount, plain]; the screen's Process_End_Finish ends the
// phase through the finished handler. The pass count is the season's in season mode, else the
// local one. The phase machine around it arrives with the game flow. A plain object of its
// owner; leaves the screen when exited or destroyed. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/observer/ERespond.h"
#include "core/observer/Observable.h"
#include "core/observer/Pack.h"
#include "engine/object/Handle.h"
#include "flow/ASceneModule.h"
#include "ui/screens/AScreen.h"

namespace flow {

class PhaserWinState {
public:
    using FinishedHandler = std::function<void()>;

    explicit PhaserWinState(ui::AScreen& winScreen);
    PhaserWinState(const PhaserWinState&) = delete;
    PhaserWinState& operator=(const PhaserWinState&) = delete;
    ~PhaserWinState() { Exit(); }

    // Called when the screen reports that it is done (the phase then goes back to play).
    void SetFinishedHandler(FinishedHandler onFinished) { m_onFinished = std::move(onFinished); }

    // A win with the module's data: the screen gets [pass count (int32), pack].
    void Enter(ASceneModule& module, const Selvane::Pack& pack);
    // A win without data: the screen gets [pass count]; a claim request then has nothing to
    // claim from and is ignored.
    void Enter();
    // Stops listening to the screen and forgets the module.
    void Exit();

    // The win screen's listener.
    void OnWinScreenEvent(Selvane::Observable* sender, const Selvane::ERespond& response);

    // The level number shown: the season's pass count in season mode, else the local one.
    static std::int32_t PassCount();

private:
    void Listen();
    void OnRewardClaimed(bool granted, std::int64_t amount, bool plain);

    engine::Handle<ui::AScreen> m_winScreen;
    engine::Handle<ASceneModule> m_module;
    FinishedHandler m_onFinished;
    bool m_listening = false;
    // Read by claim answers that may come after this state is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace flow
