#pragma once
// SettingsLauncher: the settings button of the start-to-play screen. While enabled, a press plays
// the button cue and raises Process_Start (no payload) on the launcher's own listeners; the
// start-to-play screen answers with the settings screen's UI post. Owned by its scene object;
// main thread only.

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace ui::account {

class SettingsLauncher final : public engine::ComponentOf<SettingsLauncher, Selvane::EComponent> {
public:
    SettingsLauncher() = default;
    SettingsLauncher(const SettingsLauncher&) = default;

    // Set in content.
    engine::Handle<engine::Button> _laucnher_btn;

    void OnLauncherClick();

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(_laucnher_btn); }
};

} // namespace ui::account
