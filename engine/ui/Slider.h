#pragma once
// Slider: a value between minValue and maxValue (clamped; rounded when wholeNumbers), with
// onValueChanged called on each change of the value. A press or drag on the slider sets the value
// from the pointer's place along its rectangle (left to right). Owned by its object; main thread.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider final : public ComponentOf<Slider, Selectable>, public IPointerDownHandler, public IDragHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // The value is clamped into the new range (notifying when that changes it).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const { return m_value; }
    // Clamped into [minValue, maxValue]; NaN is refused (the value stays). Notifies on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    UiEvent<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void VisitHandles(HandleVisitor& visitor) override { m_onValueChanged.VisitHandles(visitor); }

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(const Vector2& position);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    UiEvent<float> m_onValueChanged;
};

} // namespace engine
