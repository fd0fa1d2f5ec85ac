#pragma once
// UIFinalPoints: the label of the run's final points on the stats panel, which the panel counts
// up. It is cleared each time it is enabled. Owned by its scene object; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {

class UIFinalPoints final : public engine::ComponentOf<UIFinalPoints> {
public:
    UIFinalPoints() = default;
    UIFinalPoints(const UIFinalPoints&) = default;

    // Set in content; the bar is only looked at.
    engine::Handle<engine::Image> _bar;
    engine::Handle<engine::Text> _value_tField;

    engine::Text* Value_tField() const { return _value_tField.Get(); }

    void OnEnable() override {
        if (engine::Text* text = _value_tField.Get())
            text->SetText("");
    }
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(_bar);
        visitor.Visit(_value_tField);
    }
};

} // namespace ui
