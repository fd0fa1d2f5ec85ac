#pragma once
// UIAuth: the sign-in button that offers season mode. Its button is hidden at creation; at start,
// outside season mode, a task waits (checking once per frame) until hosted authentication is
// ready, then shows the button and binds its click, which reports PostData [SwitchToSeasonMode]
// on the widget's own observer channel. The wait ends with the widget: destroying it cancels the
// task, so nothing touches a destroyed button. It never hides itself again. Owned by its scene
// object; main thread only.

#include "ui/screens/ScreenWidgets.h" // GameModeSwitch
#include <cstdint>

#include "core/observer/EComponent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/task/Cancellation.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui {

// GameModeSwitch (the data of the click report) is declared with the screens' widget interfaces.

class UIAuth final : public engine::ComponentOf<UIAuth, Selvane::EComponent> {
public:
    UIAuth() = default;
    UIAuth(const UIAuth&) = default;

    // Set in content.
    engine::Handle<engine::Button> authButton;

    void Awake() override;
    void Start() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(authButton); }

private:
    engine::Task<void> ShowWhenAuthReady(engine::CancellationToken token);
    void OnAuthClick();
};

} // namespace ui
