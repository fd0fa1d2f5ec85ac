#pragma once
// The loading, play and lose phases of the run (the win phase is PhaserWinState). Loading shows
// the loading screen until the first level scene is ready, then hands over to Play and lets the
// screen remove itself. Play shows the target texts the scene asks for and moves to Win or Lose
// on the controller's triggers. Lose shows the lose screen with the local pass count; its end
// with choice 0 or 1 loads the level again, and any end goes back to Play. Each phase stops
// hearing its screen when it is left or destroyed. Owned by the controller; main thread only.

#include <string>

#include "engine/object/Handle.h"
#include "flow/PhaserState.h"
#include "ui/screens/AScreen.h"
#include "ui/screens/TargetMessage.h"

namespace flow {

class PhaserLoadingState final : public PhaserState {
public:
    PhaserLoadingState(PhaserOwner& owner, ui::AScreen* loadingScreen);
    using PhaserState::Enabled;
    void Enabled() override;
    void Disabled() override;
    void OnSceneReady() override;

private:
    engine::Handle<ui::AScreen> m_loadingScreen;
};

class PhaserPlayState final : public PhaserState {
public:
    PhaserPlayState(PhaserOwner& owner, ui::TargetMessage* targetMessage);
    using PhaserState::Enabled;
    void Enabled() override {}
    void Disabled() override {}
    void ShowTargetMessage(const std::string& text) override;
    void OnPlainWin() override;
    void OnStopperWin(presentation::AStopper& stopper) override;
    void OnModuleWin(const engine::ObjectArray& data, ASceneModule& module) override;
    void OnLose() override;

private:
    engine::Handle<ui::TargetMessage> m_targetMessage;
};

class PhaserLoseState final : public PhaserState {
public:
    PhaserLoseState(PhaserOwner& owner, ui::AScreen* loseScreen);
    ~PhaserLoseState() override { StopListening(); }
    using PhaserState::Enabled;
    void Enabled() override;
    void Disabled() override { StopListening(); }
    void OnLoseScreenEvent(Selvane::Observable* sender, const Selvane::ERespond& response);

private:
    void StopListening();
    engine::Handle<ui::AScreen> m_loseScreen;
};

} // namespace flow
