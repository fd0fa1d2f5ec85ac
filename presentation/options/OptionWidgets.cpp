/*
 * Turns option descriptors into working controls. Each Build casts the shared descriptor to its
 * widget's class, fills in the title and starting state, and attaches listeners that carry user
 * input to the descriptor's callbacks. Numeric edits all pass through one clamp-and-show step, the
 * slider maps between a 0 to 1 position and the descriptor's range, and the button group clones a
 * template. Build must succeed before a handler runs, because handlers read m_data unchecked. A
 * control whose handle resolves to nothing is skipped and the widget still counts as built.
 */
#include "presentation/options/OptionWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Invariant.h"

namespace presentation {

namespace {

// How the slider widget shows its current value.
constexpr const char* kSliderValueFormat = "0.##";

// The cast shares ownership with the caller's pointer. A null descriptor fails it just like one of
// another class, so both log the warning and make Build return false.
template <class Data>
std::shared_ptr<Data> Expect(const std::shared_ptr<IOptData>& data, const char* widget) {
    auto typed = std::dynamic_pointer_cast<Data>(data);
    if (!typed)
        engine::Log::Warning(std::string("Options: the ") + widget +
                             " widget was given a descriptor of another kind; it is not built");
    return typed;
}

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get())
        t->SetText(std::move(text));
}

} // namespace

// --- OptNum ---------------------------------------------------------------------------------

bool OptNum::Build(const std::shared_ptr<IOptData>& data) {
    m_data = Expect<OptNumData>(data, "numeric");
    if (!m_data)
        return false;
    SetText(_label, m_data->title);
    _value = m_data->value; // shown unclamped until the first change
    // With a range of 0 to 10 and a stored value of 50, the field shows 50 with plus disabled and
    // minus enabled; the first minus press makes 49, which the clamp brings to 10.
    ShowValue();
    if (engine::Button* left = _leftBtn.Get())
        left->onClick().AddListener(this, &OptNum::OnLeft);
    if (engine::Button* right = _rightBtn.Get())
        right->onClick().AddListener(this, &OptNum::OnRight);
    if (engine::InputField* field = _inputField.Get())
        field->onEndEdit().AddListener(this, &OptNum::OnEndEdit);
    // Without an apply label each accepted change is sent at once. With one, edits only update
    // _value and the display, and the callback waits for OnApply.
    if (m_data->applyLabel.empty()) {
        if (engine::Button* apply = _applyBtn.Get())
            apply->gameObject().SetActive(false);
        _onValueChanged = [this] {
            if (m_data->onChanged)
                m_data->onChanged(_value);
        };
    } else {
        _onValueChanged = [] {};
        SetText(_applyBtn_label, m_data->applyLabel);
        if (engine::Button* apply = _applyBtn.Get())
            apply->onClick().AddListener(this, &OptNum::OnApply);
    }
    return true;
}

// Each button is disabled when its step would leave the range, so both are off when the bounds are
// equal and the value sits on them.
void OptNum::ShowValue() {
    if (engine::Button* right = _rightBtn.Get())
        right->SetInteractable(_value < m_data->max);
    if (engine::Button* left = _leftBtn.Get())
        left->SetInteractable(_value > m_data->min);
    if (engine::InputField* field = _inputField.Get())
        field->SetText(engine::Invariant::ToText(_value));
}

void OptNum::OnLeft() {
    // Saturating: the clamp follows, so a value at the type's edge cannot wrap.
    _value = _value == INT32_MIN ? _value : _value - 1;
    SetValueClamped();
}

void OptNum::OnRight() {
    _value = _value == INT32_MAX ? _value : _value + 1;
    SetValueClamped();
}

// An empty field means the minimum, and a number outside the range is pulled in: with 0 to 10, 25
// becomes 10.
void OptNum::OnEndEdit(const std::string& text) {
    if (text.empty()) {
        _value = m_data->min;
    } else {
        const auto parsed = engine::Invariant::TryParseInt32(text);
        if (!parsed)
            return; // not a 32-bit decimal integer: nothing changes and the field keeps the text
        _value = *parsed;
    }
    SetValueClamped();
}

// Sends the current value, which is still the descriptor's unclamped one if nothing was edited
// before.
void OptNum::OnApply() {
    if (m_data->onChanged)
        m_data->onChanged(_value);
}

// Crossed bounds settle on max: with min 10 and max 5, 7 is below min and takes the smaller bound,
// 5, while 12 fails the first test and the second makes it 5. The callback runs even when the
// value ends up unchanged, and after ShowValue, so the display is already current.
void OptNum::SetValueClamped() {
    if (_value < m_data->min)
        _value = std::min(m_data->min, m_data->max);
    else if (_value > m_data->max)
        _value = m_data->max;
    ShowValue();
    if (_onValueChanged)
        _onValueChanged();
}

void OptNum::OnDestroy() {
    if (engine::Button* left = _leftBtn.Get())
        left->onClick().RemoveListener(this, &OptNum::OnLeft);
    if (engine::Button* right = _rightBtn.Get())
        right->onClick().RemoveListener(this, &OptNum::OnRight);
    if (engine::Button* apply = _applyBtn.Get())
        apply->onClick().RemoveListener(this, &OptNum::OnApply);
    if (engine::InputField* field = _inputField.Get())
        field->onEndEdit().RemoveListener(this, &OptNum::OnEndEdit);
}

void OptNum::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_label);
    visitor.Visit(_inputField);
    visitor.Visit(_leftBtn);
    visitor.Visit(_rightBtn);
    visitor.Visit(_applyBtn);
    visitor.Visit(_applyBtn_label);
}

// --- OptSlider ------------------------------------------------------------------------------

bool OptSlider::Build(const std::shared_ptr<IOptData>& data) {
    m_data = Expect<OptSliderData>(data, "slider");
    if (!m_data)
        return false;
    SetText(_label, m_data->title);
    // Ordering the bounds accepts them either way round and keeps std::clamp valid, which is
    // undefined when low exceeds high. Bounds 10 and 2 with value 4 give low 2, span 8 and
    // position 0.25.
    m_low = std::min(m_data->min, m_data->max);
    const float high = std::max(m_data->min, m_data->max);
    m_span = high - m_low;
    const float value = std::clamp(m_data->value, m_low, high);
    engine::Slider* slider = _slider.Get();
    if (!slider)
        return true;
    // Attached before SetValue, so a change raised by the initial position already reaches
    // OnSliderMoved and fills the readout.
    slider->onValueChanged().AddListener(this, &OptSlider::OnSliderMoved);
    // Equal bounds leave no span to divide by: the slider stands at its left end, which is the
    // only value there is.
    slider->SetValue(m_span > 0.0f ? (value - m_low) / m_span : 0.0f);
    return true;
}

// Inverse of the mapping in Build: low 2 and span 8 turn position 0.75 into 8. The label gets
// formatted text, the callback the unformatted float.
void OptSlider::OnSliderMoved(float position) {
    const float result = m_low + m_span * position;
    SetText(_viewResultField, engine::FormatNumber(result, kSliderValueFormat));
    if (m_data->onChanged)
        m_data->onChanged(result);
}

void OptSlider::OnDestroy() {
    if (engine::Slider* slider = _slider.Get())
        slider->onValueChanged().RemoveListener(this, &OptSlider::OnSliderMoved);
}

void OptSlider::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_label);
    visitor.Visit(_slider);
    visitor.Visit(_viewResultField);
}

// --- OptBool --------------------------------------------------------------------------------

bool OptBool::Build(const std::shared_ptr<IOptData>& data) {
    m_data = Expect<OptBoolData>(data, "on/off");
    if (!m_data)
        return false;
    _toggle = engine::Handle<engine::Toggle>(gameObject().GetComponent<engine::Toggle>());
    if (engine::Toggle* toggle = _toggle.Get()) {
        toggle->SetIsOn(m_data->value); // before the handler: building sends nothing
        toggle->onValueChanged().AddListener(this, &OptBool::OnToggled);
    }
    SetText(_label, m_data->title);
    return true;
}

void OptBool::OnToggled(bool on) {
    if (m_data->onChanged)
        m_data->onChanged(on);
}

void OptBool::OnDestroy() {
    if (engine::Toggle* toggle = _toggle.Get())
        toggle->onValueChanged().RemoveListener(this, &OptBool::OnToggled);
}

// --- OptBtns --------------------------------------------------------------------------------

bool OptBtns::Build(const std::shared_ptr<IOptData>& data) {
    m_data = Expect<OptBtnsData>(data, "button group");
    if (!m_data)
        return false;
    engine::Button* pref = _btnPref.Get();
    if (!pref)
        return true;
    engine::Transform* parent = pref->transform().parent();
    for (const OptBtnsData::BtnStruct& entry : m_data->buttons) {
        auto& clone = engine().Instantiate(*pref, parent, false);
        // The descriptor outlives the button: this widget keeps it and the button dies with it.
        clone.onClick().AddListener(engine::UiEvent<>::ListenerType::From(
            [data = m_data, action = entry.action] {
                if (action)
                    action();
            },
            &clone));
        if (clone.gameObject().ChildCount() > 0)
            if (auto* caption = clone.gameObject().GetChild(0).GetComponent<engine::Text>())
                caption->SetText(entry.label);
    }
    // Destroyed only after the loop, since each clone is copied from it; an empty button list
    // leaves the widget without any button.
    engine().Destroy(pref->gameObject());
    return true;
}

} // namespace presentation
