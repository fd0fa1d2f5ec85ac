/*
 * Value changes from code, range setters and the pointer all end in one private setter that
 * clamps, compares, stores and then notifies if asked. Changing a bound or the whole-number flag
 * sends the current value through it again, so it is refitted at once.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float value) const {
    // std::clamp needs its bounds in order, so a minimum above the maximum is swapped here.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    float clamped = std::clamp(value, low, high);
    if (m_wholeNumbers)
        clamped = Mathf::RoundHalfEven(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    // NaN compares false with everything, so the equality test below would not stop it.
    if (std::isnan(value))
        return;
    const float next = ClampValue(value);
    if (next == m_value)
        return;
    // Stored before the call, so a listener that reads the slider sees the new value.
    m_value = next;
    if (notify)
        m_onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    if (m_maxValue == m_minValue)
        return 0.0f;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    // In a range of 10 to 20, 0.25 gives 12.5 before any rounding.
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFromPointer(const Vector2& position) {
    if (!CanReact())
        return;
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect)
        return;
    const Rect area = rect->WorldRect();
    if (area.width <= 0.0f)
        return;
    // A pointer beyond either edge gives a fraction outside 0..1, which the setter clamps to that
    // end.
    SetNormalizedValue((position.x - area.xMin()) / area.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    SetFromPointer(eventData.position);
}

} // namespace engine
