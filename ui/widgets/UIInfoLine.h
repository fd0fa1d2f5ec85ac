#pragma once
// UIInfoLine: a one-line information text of the HUD and the start screen. It finds the text on
// its own object at creation and resets its own scale to 1 whenever it is enabled. Owned by its
// scene object; main thread only.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

namespace ui {

class UIInfoLine final : public engine::ComponentOf<UIInfoLine> {
public:
    UIInfoLine() = default;
    UIInfoLine(const UIInfoLine&) = default;

    void SetInfoText(const std::string& text) {
        if (engine::Text* label = m_text.Get())
            label->SetText(text);
    }

    void Awake() override { m_text = gameObject().GetComponent<engine::Text>(); }
    void OnEnable() override { transform().SetLocalScale(engine::Vector3(1.0f)); }
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_text); }

private:
    engine::Handle<engine::Text> m_text;
};

} // namespace ui
