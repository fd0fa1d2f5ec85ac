#pragma once
// SwitchComponent: an on/off switch with an "on" and an "off" view. Init sets the state without
// calling back; a tap flips it, shows the matching view and then calls the callback. It plays no
// sound itself. Owned by its scene object; main thread only.

#include <functional>

#include "engine/object/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "ui/kit/BaseComponent.h"

namespace ui::account {

class SwitchComponent final : public engine::ComponentOf<SwitchComponent, BaseComponent>,
                              public engine::IPointerClickHandler {
public:
    SwitchComponent() = default;
    SwitchComponent(const SwitchComponent&) = default;

    // Set in content.
    engine::Handle<BaseComponent> stateOn;
    engine::Handle<BaseComponent> stateOff;

    void Init(bool on) {
        m_switchedOn = on;
        ApplyState();
    }
    void SetCallback(std::function<void()> callback) { m_onSwitched = std::move(callback); }
    bool IsOn() const { return m_switchedOn; }
    // What a tap does.
    void Tap() {
        m_switchedOn = !m_switchedOn;
        ApplyState();
        if (m_onSwitched) {
            const auto callback = m_onSwitched;
            callback();
        }
    }

    void OnPointerClick(engine::PointerEventData&) override { Tap(); }
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(stateOn);
        visitor.Visit(stateOff);
    }

private:
    void ApplyState() {
        if (BaseComponent* on = stateOn.Get())
            m_switchedOn ? on->Show() : on->Hide();
        if (BaseComponent* off = stateOff.Get())
            m_switchedOn ? off->Hide() : off->Show();
    }

    std::function<void()> m_onSwitched;
    bool m_switchedOn = false;
};

} // namespace ui::account
