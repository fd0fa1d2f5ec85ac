/*
 * Runs the win phase as a chain of events: entry activates the screen, the screen's events ask for
 * a claim or report its end, and that end leads to Continue directly or by way of a stopper. The
 * module and stopper handles set on entry decide which path later events take, so they must be
 * emptied before the next win. Two flags pair every added listener with one removal. Claim answers
 * arrive through a callback that may outlive the phase.
 */
#include "flow/PhaserWinState.h"

#include "core/events/StreamEventType.h"
#include "data/user/UserDataStore.h"
#include "engine/core/Boxed.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "flow/PhaserPhases.h"
#include "ui/control/ObjectArray.h"

namespace flow {

namespace {

Selvane::ChangedEventHandler ScreenHandler(PhaserWinState* state) {
    return engine::MakeListener(state, &PhaserWinState::OnWinScreenEvent);
}
Selvane::ChangedEventHandler StopperHandler(PhaserWinState* state) {
    return engine::MakeListener(state, &PhaserWinState::OnStopperEvent);
}

// The enum type is tested first, so the kind is not read from a response that carries another
// enum.
bool IsWinScreenKind(const Selvane::ERespond& response, Selvane::StreamEventType kind) {
    return response.EnumType().Is<Selvane::StreamEventType>() && response.Kind<Selvane::StreamEventType>() == kind;
}

} // namespace

PhaserWinState::PhaserWinState(PhaserOwner& owner, ui::AScreen* winScreen)
    : PhaserState(owner), m_winScreen(winScreen) {}

PhaserWinState::~PhaserWinState() {
    StopListening();
    StopStopper();
}

// Without user data the count is 0.
std::int32_t PhaserWinState::PassCount() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    if (!store.Data)
        return 0;
    return store.Data->Season_isSwitchedOn() ? store.Data->Season_MechanicPassCount()
                                             : store.Data->MechanicPassCount;
}

void PhaserWinState::Listen() {
    ui::AScreen* screen = m_winScreen.Get();
    // A second registration would handle one screen end twice and continue the sequence twice.
    if (!screen || m_listening)
        return;
    screen->AddEventListener(ScreenHandler(this));
    m_listening = true;
}

void PhaserWinState::StopListening() {
    if (!m_listening)
        return;
    // The flag drops even when the screen is already gone, so a later Listen can register again.
    m_listening = false;
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->RemoveEventListener(ScreenHandler(this));
}

void PhaserWinState::StopStopper() {
    if (!m_stopperListening)
        return;
    m_stopperListening = false;
    if (presentation::AStopper* stopper = m_stopper.Get())
        stopper->RemoveEventListener(StopperHandler(this));
}

void PhaserWinState::Enabled(const Selvane::Pack& data) {
    // The type of element 0 selects the entry: a stopper handle takes this branch, and anything
    // else must be a module handle followed by a Pack.
    if (const auto* stopper = engine::TryAs<engine::Handle<presentation::AStopper>>(data[0])) {
        m_stopper = *stopper;
        if (presentation::AStopper* target = m_stopper.Get())
            target->gameObject().SetActive(false);
        Enabled();
        return;
    }
    m_module = engine::As<engine::Handle<ASceneModule>>(data[0]);
    const auto& pack = data.At<Selvane::Pack>(1);
    // Listening comes before activation so that an event raised inside Activate is not lost. With
    // a pass count of 7 the screen receives [7, pack].
    Listen();
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->Activate(ui::ObjectArray{PassCount(), pack});
}

void PhaserWinState::Enabled() {
    Listen();
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->Activate(ui::ObjectArray{PassCount()});
}

void PhaserWinState::Disabled() {
    // An empty module handle is what makes claims in a later plain or stopper win credit nothing,
    // instead of reaching the module of an earlier win.
    m_module = {};
    StopListening();
}

void PhaserWinState::OnWinScreenEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (IsWinScreenKind(response, Selvane::StreamEventType::PostData)) {
        // [Claim_X, multiplier]; a pack of another shape is a cast error for the sender.
        const auto& pack = engine::As<Selvane::Pack>(response.Data());
        if (pack.At<ui::AScreen::ScreenCommand>(0) != ui::AScreen::ScreenCommand::Claim_X)
            return;
        const float multiplier = pack.At<float>(1);
        ASceneModule* module = m_module.Get();
        if (!module) {
            // Nothing to claim from: the screen closes and nothing is credited.
            OnRewardClaimed(false, 0, true);
            return;
        }
        // The answer may come after this phase is destroyed. The weak pointer expires together
        // with m_alive, so it is tested before anything is reached through this.
        module->ClaimReward(multiplier, [this, alive = std::weak_ptr<bool>(m_alive)](
                                            bool granted, std::int64_t amount, bool plain) {
            if (!alive.expired())
                OnRewardClaimed(granted, amount, plain);
        });
        return;
    }
    if (!IsWinScreenKind(response, Selvane::StreamEventType::Process_End_Finish))
        return;
    // A stopper that no longer exists gives null here, and the run continues as after a plain win.
    if (presentation::AStopper* stopper = m_stopper.Get()) {
        stopper->gameObject().SetActive(true);
        // A repeated end from the screen must not add the stopper listener again.
        if (!m_stopperListening) {
            stopper->AddEventListener(StopperHandler(this));
            m_stopperListening = true;
        }
        return;
    }
    Continue();
}

void PhaserWinState::OnStopperEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!IsWinScreenKind(response, Selvane::StreamEventType::Process_End_Finish))
        return;
    StopStopper();
    // Emptied before moving on; a handle left set would send the next win's screen end down the
    // stopper path.
    m_stopper = {};
    Continue();
}

void PhaserWinState::Continue() {
    // With false the next step runs without an advert offer, and only then does the phase change
    // to Play.
    StateOwner().ContinueAfterResult(false);
    GotoState<PhaserPlayState>();
}

void PhaserWinState::OnRewardClaimed(bool granted, std::int64_t amount, bool plain) {
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->PostActivate(ui::ObjectArray{granted, amount, plain});
}

} // namespace flow
