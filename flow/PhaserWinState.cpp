#include "flow/PhaserWinState.h"

#include "core/events/StreamEventType.h"
#include "data/user/UserDataStore.h"
#include "engine/core/Boxed.h"
#include "engine/log/Log.h"
#include "ui/control/ObjectArray.h"

namespace flow {

namespace {

Selvane::ChangedEventHandler ScreenHandler(PhaserWinState* state) {
    return engine::MakeListener(state, &PhaserWinState::OnWinScreenEvent);
}

} // namespace

PhaserWinState::PhaserWinState(ui::AScreen& winScreen) : m_winScreen(&winScreen) {}

std::int32_t PhaserWinState::PassCount() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    if (!store.Data)
        return 0;
    return store.Data->Season_isSwitchedOn() ? store.Data->Season_MechanicPassCount()
                                             : store.Data->MechanicPassCount;
}

void PhaserWinState::Listen() {
    ui::AScreen* screen = m_winScreen.Get();
    if (!screen || m_listening)
        return;
    screen->AddEventListener(ScreenHandler(this));
    m_listening = true;
}

void PhaserWinState::Enter(ASceneModule& module, const Selvane::Pack& pack) {
    m_module = engine::Handle<ASceneModule>(&module);
    Listen();
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->Activate(ui::ObjectArray{PassCount(), pack});
}

void PhaserWinState::Enter() {
    m_module = {};
    Listen();
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->Activate(ui::ObjectArray{PassCount()});
}

void PhaserWinState::Exit() {
    m_module = {};
    if (!m_listening)
        return;
    m_listening = false;
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->RemoveEventListener(ScreenHandler(this));
}

void PhaserWinState::OnWinScreenEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<Selvane::StreamEventType>())
        return;
    switch (response.Kind<Selvane::StreamEventType>()) {
    case Selvane::StreamEventType::PostData: {
        // [Claim_X, multiplier]; a pack of another shape is a cast error for the sender.
        const auto& pack = engine::As<Selvane::Pack>(response.Data());
        if (pack.At<ui::AScreen::ScreenCommand>(0) != ui::AScreen::ScreenCommand::Claim_X)
            return;
        const float multiplier = pack.At<float>(1);
        ASceneModule* module = m_module.Get();
        if (!module) {
            engine::Log::Warning("Win phase: a claim without a scene module to claim from");
            return;
        }
        module->ClaimReward(multiplier, [this, alive = std::weak_ptr<bool>(m_alive)](
                                            bool granted, std::int64_t amount, bool plain) {
            if (!alive.expired())
                OnRewardClaimed(granted, amount, plain);
        });
        break;
    }
    case Selvane::StreamEventType::Process_End_Finish:
        if (m_onFinished)
            m_onFinished();
        break;
    default:
        break;
    }
}

void PhaserWinState::OnRewardClaimed(bool granted, std::int64_t amount, bool plain) {
    if (ui::AScreen* screen = m_winScreen.Get())
        screen->PostActivate(ui::ObjectArray{granted, amount, plain});
}

} // namespace flow
