#pragma once
// SimpleWindow: the base of the season pop-ups. Each time it is enabled its body pops in from
// scale 0 (0.25 s, out-back; a pop-in still running starts again) and its close button is
// wired; the close button plays the click and dispatches Process_End_Finish to the window's
// listeners. Disabling drops the button handlers and the pop-in. Owned by its scene object;
// main thread only.

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace meta {

class SimpleWindow : public engine::ComponentOf<SimpleWindow, Selvane::EComponent> {
public:
    static constexpr float kPopInSeconds = 0.25f;

    SimpleWindow() = default;
    SimpleWindow(const SimpleWindow& other)
        : ComponentOf(other), _close_btn(other._close_btn), _body(other._body) {}

    // Set in content.
    engine::Handle<engine::Button> _close_btn;
    engine::Handle<engine::GameObject> _body;

    void OnCloseClick();
    const engine::Tween& PopIn() const { return m_popIn; }

    void OnEnable() override { WindowEnabled(); }
    void OnDisable() override { WindowDisabled(); }
    void OnDestroy() override { m_popIn.Kill(); }
    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    virtual void WindowEnabled();
    virtual void WindowDisabled();

private:
    engine::Tween m_popIn;
};

} // namespace meta
