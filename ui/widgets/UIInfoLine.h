#pragma once
// UIInfoLine: a one-line information text of the HUD and the start screen. It finds the text on
// its own object at creation and resets its own scale to 1 whenever it is enabled. Owned by its
// scene object; main thread only.

#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui {

class UIInfoLine final : public engine::ComponentOf<UIInfoLine>, public IInfoLine {
public:
    UIInfoLine() = default;
    UIInfoLine(const UIInfoLine&) = default;

    // An absent text clears the line.
    void SetInfoText(const std::optional<std::string>& text) override {
        if (engine::Text* label = m_text.Get())
            label->SetText(text.value_or(std::string()));
    }

    void Awake() override { m_text = gameObject().GetComponent<engine::Text>(); }
    void OnEnable() override { transform().SetLocalScale(engine::Vector3(1.0f)); }
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(m_text); }

private:
    engine::Handle<engine::Text> m_text;
};

} // namespace ui
