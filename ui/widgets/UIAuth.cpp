/*
 * Awake hides the button, and Start either leaves it so in season mode or launches one waiting
 * task; that task alone shows the button and binds OnAuthClick, so no click is handled before
 * readiness.
 */
#include "ui/widgets/UIAuth.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "data/user/UserDataStore.h"
#include "engine/task/Tasks.h"
#include "ui/widgets/AuthReadiness.h"

namespace ui {

void UIAuth::Awake() {
    if (engine::Button* button = authButton.Get())
        button->gameObject().SetActive(false);
}

void UIAuth::Start() {
    if (DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn())
        return;
    ShowWhenAuthReady(DestroyCancellationToken()).Forget();
}

engine::Task<void> UIAuth::ShowWhenAuthReady(engine::CancellationToken token) {
    AuthReadiness& readiness = AuthReadiness::Of(engine());
    co_await engine::Tasks::WaitUntil([&readiness] { return readiness.IsReady(); }, token);
    // Looked up only after the wait, which may last many frames; the button can be gone by then,
    // and an empty handle ends the task quietly.
    if (engine::Button* button = authButton.Get()) {
        button->gameObject().SetActive(true);
        button->onClick().AddListener(this, &UIAuth::OnAuthClick);
    }
}

void UIAuth::OnAuthClick() {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::PostData,
                                    Selvane::Pack::Of(GameModeSwitch::SwitchToSeasonMode)));
}

} // namespace ui
