/*
 * Turns a press of one button into an event, with the handler attached on enable and dropped on
 * disable.
 */
#include "ui/account/SettingsLauncher.h"

#include "core/events/StreamEventType.h"
#include "ui/account/ButtonBinding.h"

namespace ui::account {

void SettingsLauncher::OnEnable() {
    BindClick(_laucnher_btn.Get(), this, &SettingsLauncher::OnLauncherClick);
}

void SettingsLauncher::OnDisable() {
    // This clears the button's click listeners as a whole, not just OnLauncherClick.
    if (engine::Button* button = _laucnher_btn.Get())
        button->onClick().RemoveAllListeners();
}

void SettingsLauncher::OnLauncherClick() {
    PlayButtonCue();
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed()));
}

} // namespace ui::account
