#pragma once
// OptionsRegistrar: where game code registers developer options. It knows the live options
// panel, if any (set by the panel's creator); a registration while no panel lives (console
// disabled, release build, panel not created yet or destroyed) is dropped without a message.
// One per running engine; main thread only.

#include <string>

#include "core/singletons/SingletonObject.h"
#include "engine/object/Handle.h"
#include "presentation/options/OptData.h"
#include "presentation/options/OptionsCtrl.h"

namespace presentation {

class OptionsRegistrar final : public Selvane::SingletonObject<OptionsRegistrar> {
public:
    engine::Handle<OptionsCtrl> ctrl;

    void RegisterGroup(const std::string& title, const OptList& options) {
        if (OptionsCtrl* panel = ctrl.Get())
            panel->RegGroupOption(title, options);
    }
};

} // namespace presentation
