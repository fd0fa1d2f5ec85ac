/*
 * Moves a run between its phases with GotoState and passes screens the data they show. Loading and
 * play react to virtual calls from outside, while the lose phase waits for an end event from its
 * own screen. A win with a stopper or a module travels in a Pack whose first element tells the win
 * phase how it was entered. Screens are reached through handles that are checked before use, so a
 * missing one is skipped.
 */
#include "flow/PhaserPhases.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "data/user/UserDataStore.h"
#include "flow/PhaserWinState.h"
#include "presentation/AStopper.h"
#include "ui/screens/LoadingScreen.h"

namespace flow {

namespace {

// Adding and removing both build their handler here, so removal depends on the same object and
// method, not on a stored copy.
Selvane::ChangedEventHandler LoseListener(PhaserLoseState* state) {
    return engine::MakeListener(state, &PhaserLoseState::OnLoseScreenEvent);
}

} // namespace

PhaserLoadingState::PhaserLoadingState(PhaserOwner& owner, ui::AScreen* loadingScreen)
    : PhaserState(owner), m_loadingScreen(loadingScreen) {}

void PhaserLoadingState::Enabled() {
    if (ui::AScreen* screen = m_loadingScreen.Get())
        screen->Activate({});
}

void PhaserLoadingState::Disabled() {
    // A missing screen or one of another kind gives null and is left alone.
    if (auto* loading = dynamic_cast<ui::LoadingScreen*>(m_loadingScreen.Get()))
        loading->AutoDestroy();
}

void PhaserLoadingState::OnSceneReady() {
    GotoState<PhaserPlayState>();
}

PhaserPlayState::PhaserPlayState(PhaserOwner& owner, ui::TargetMessage* targetMessage)
    : PhaserState(owner), m_targetMessage(targetMessage) {
    if (targetMessage)
        targetMessage->gameObject().SetActive(false);
}

void PhaserPlayState::ShowTargetMessage(const std::string& text) {
    if (ui::TargetMessage* message = m_targetMessage.Get())
        message->ShowMessage(text);
}

void PhaserPlayState::OnPlainWin() {
    GotoState<PhaserWinState>();
}

void PhaserPlayState::OnStopperWin(presentation::AStopper& stopper) {
    GotoState<PhaserWinState>(Selvane::Pack::Of(engine::Handle<presentation::AStopper>(&stopper)));
}

// The data gets a Pack of its own and so stays one element: three values arrive as [module, [a, b,
// c]].
void PhaserPlayState::OnModuleWin(const engine::ObjectArray& data, ASceneModule& module) {
    GotoState<PhaserWinState>(Selvane::Pack::Of(engine::Handle<ASceneModule>(&module), Selvane::Pack(data)));
}

void PhaserPlayState::OnLose() {
    GotoState<PhaserLoseState>();
}

PhaserLoseState::PhaserLoseState(PhaserOwner& owner, ui::AScreen* loseScreen)
    : PhaserState(owner), m_loseScreen(loseScreen) {}

void PhaserLoseState::Enabled() {
    ui::AScreen* screen = m_loseScreen.Get();
    if (!screen)
        return;
    // Listening starts first so that an end raised during Activate is still heard.
    screen->AddEventListener(LoseListener(this));
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    const std::int32_t passCount = store.Data ? store.Data->MechanicPassCount : 1;
    screen->Activate(engine::ObjectArray{passCount});
}

// Runs on leaving and again on destruction, so the second removal may find nothing registered.
void PhaserLoseState::StopListening() {
    if (ui::AScreen* screen = m_loseScreen.Get())
        screen->RemoveEventListener(LoseListener(this));
}

void PhaserLoseState::OnLoseScreenEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<Selvane::StreamEventType>() ||
        response.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::Process_End_Finish)
        return;
    // Choice 1 runs the current step and then enters Play; choice 2 only enters Play.
    const std::int32_t choice = engine::As<std::int32_t>(response.Data());
    // Only the two closing actions (1 and 0) load the level again.
    if (choice == 0 || choice == 1)
        StateOwner().RunCurrentStep();
    GotoState<PhaserPlayState>();
}

} // namespace flow
