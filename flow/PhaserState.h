#pragma once
// PhaserState: the base of the run's four phases (loading, play, win, lose) and the interface the
// run phase controller sees them through. PhaserOwner is the controller's side: it stores the
// current and previous phase and runs the level sequence's next or current step. A phase keeps
// one pending action that the controller runs once per frame. Phases are owned by the
// controller; main thread only.

#include <cstdint>
#include <functional>

#include "core/observer/Pack.h"
#include "core/state/ABaseState.h"
#include "engine/core/Boxed.h"

namespace presentation {
class AStopper;
}

namespace flow {

class ASceneModule;

class IPhaserState : public Selvane::IBaseState {
public:
    virtual void RunPendingAction() = 0;
    virtual void SetPendingAction(std::function<void()> action) = 0;
    virtual void OnSceneReady() = 0;
    virtual void ShowTargetMessage(const std::string& text) = 0;
    virtual void OnPlainWin() = 0;
    virtual void OnStopperWin(presentation::AStopper& stopper) = 0;
    virtual void OnModuleWin(const engine::ObjectArray& data, ASceneModule& module) = 0;
    virtual void OnLose() = 0;
};

class PhaserOwner : public Selvane::StateHolder<IPhaserState> {
public:
    // false: the next step at once; true: a rewarded advert is offered first.
    virtual void ContinueAfterResult(bool offerRewardedAdvert) = 0;
    // The same level again.
    virtual void RunCurrentStep() = 0;
};

class PhaserState : public Selvane::ABaseState<PhaserOwner, PhaserState, IPhaserState> {
public:
    using ABaseState::ABaseState;

    void RunPendingAction() override {
        if (!m_pendingAction)
            return;
        auto action = std::move(m_pendingAction);
        m_pendingAction = nullptr;
        action();
    }
    void SetPendingAction(std::function<void()> action) override { m_pendingAction = std::move(action); }
    void OnSceneReady() override {}
    void ShowTargetMessage(const std::string&) override {}
    void OnPlainWin() override {}
    void OnStopperWin(presentation::AStopper&) override {}
    void OnModuleWin(const engine::ObjectArray&, ASceneModule&) override {}
    void OnLose() override {}
    // Phases that take no arguments refuse them.
    void Enabled(const Selvane::Pack&) override {
        throw Selvane::NotImplementedError("This phase is not entered with arguments");
    }

private:
    std::function<void()> m_pendingAction;
};

} // namespace flow
