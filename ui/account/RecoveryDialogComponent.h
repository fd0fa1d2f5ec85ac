#pragma once
// RecoveryDialogComponent: the warning before the recovery phrase is shown: continue can be
// pressed only while both confirmation toggles are on; it hides the dialog and then runs the
// action given by Init. Back hides it without continuing. Every Init starts with both toggles off.
// Owned by its scene object; main thread only.

#include <functional>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/ButtonComponent.h"

namespace ui::account {

class RecoveryDialogComponent final : public engine::ComponentOf<RecoveryDialogComponent, BaseComponent> {
public:
    RecoveryDialogComponent() = default;
    RecoveryDialogComponent(const RecoveryDialogComponent&) = default;

    // Set in content.
    engine::Handle<engine::Toggle> recoveryToggle1;
    engine::Handle<engine::Toggle> recoveryToggle2;
    engine::Handle<engine::Button> recoveryContinue;
    engine::Handle<ButtonComponent> back;

    RecoveryDialogComponent& Init(std::function<void()> callback);
    void OnToggleChanged(bool);
    void OnBackClick();
    void OnContinueClick();

    void OnEnable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(recoveryToggle1);
        visitor.Visit(recoveryToggle2);
        visitor.Visit(recoveryContinue);
        visitor.Visit(back);
    }

private:
    void Refresh();
    std::function<void()> m_onAccepted;
    bool m_bound = false;
};

} // namespace ui::account
