#pragma once
// The widgets of the developer options panel, one per option kind, each built once from its
// descriptor by the row that creates it: OptNum (integer with −, + and an optional apply
// button), OptSlider (float between two bounds), OptBool (on/off) and OptBtns (plain buttons).
// A widget keeps its descriptor alive for its change handlers and removes every listener it put
// on its controls when it is destroyed. Owned by its object; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/options/OptData.h"

namespace presentation {

class ABaseOption : public engine::Component {
public:
    // Sets the widget up from its descriptor; false (with a logged warning) when the descriptor
    // is not of the widget's class, in which case the widget cannot be built.
    virtual bool Build(const std::shared_ptr<IOptData>& data) = 0;

protected:
    ABaseOption() = default;
    ABaseOption(const ABaseOption&) = default;
};

class OptNum final : public engine::ComponentOf<OptNum, ABaseOption> {
public:
    OptNum() = default;
    OptNum(const OptNum&) = default;

    engine::Handle<engine::Text> _label;
    engine::Handle<engine::InputField> _inputField;
    engine::Handle<engine::Button> _leftBtn;
    engine::Handle<engine::Button> _rightBtn;
    engine::Handle<engine::Button> _applyBtn;
    engine::Handle<engine::Text> _applyBtn_label;

    bool Build(const std::shared_ptr<IOptData>& data) override;
    std::int32_t Value() const { return _value; }

    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnLeft();
    void OnRight();
    void OnEndEdit(const std::string& text);
    void OnApply();
    void SetValueClamped();
    void ShowValue();

    std::shared_ptr<OptNumData> m_data;
    std::int32_t _value = 0;
    std::function<void()> _onValueChanged;
};

class OptSlider final : public engine::ComponentOf<OptSlider, ABaseOption> {
public:
    OptSlider() = default;
    OptSlider(const OptSlider&) = default;

    engine::Handle<engine::Text> _label;
    engine::Handle<engine::Slider> _slider;
    engine::Handle<engine::Text> _viewResultField;

    bool Build(const std::shared_ptr<IOptData>& data) override;

    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void OnSliderMoved(float position);

    std::shared_ptr<OptSliderData> m_data;
    float m_low = 0.0f;
    float m_span = 0.0f;
};

class OptBool final : public engine::ComponentOf<OptBool, ABaseOption> {
public:
    OptBool() = default;
    OptBool(const OptBool&) = default;

    engine::Handle<engine::Text> _label;

    bool Build(const std::shared_ptr<IOptData>& data) override;

    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(_label); }

private:
    void OnToggled(bool on);

    std::shared_ptr<OptBoolData> m_data;
    engine::Handle<engine::Toggle> _toggle; // the toggle on the widget's own object, found at build
};

class OptBtns final : public engine::ComponentOf<OptBtns, ABaseOption> {
public:
    OptBtns() = default;
    OptBtns(const OptBtns&) = default;

    // The button template inside the widget; the text on its first child is the caption.
    engine::Handle<engine::Button> _btnPref;

    bool Build(const std::shared_ptr<IOptData>& data) override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(_btnPref); }

private:
    std::shared_ptr<OptBtnsData> m_data;
};

} // namespace presentation
