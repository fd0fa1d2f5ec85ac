#pragma once
// ClaimerViewer: the reward multiplier gauge of the win screen. A pin sweeps back and forth over
// the x2..x5 zones of a bar while a text shows the offered amount times the zone under the pin; a
// claim stops the sweep and hands back that zone's multiplier. Its behaviour is a two-state
// machine (idle, sweeping) built once when its object first becomes active and owned by the
// component. Positions are the horizontal min-anchor coordinates of its rectangles. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/state/ABaseState.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace run {

class ClaimerViewer;
class ClaimerState;

// How the viewer sees its current state.
class IClaimerState : public Selvane::IBaseState {
public:
    virtual void SetOutput(bool on) = 0;
    virtual bool IsOutputOn() const = 0;
    // The multiplier under the pin (1 when no sweep runs); with stop the sweep ends.
    virtual float Multiplier(bool stop) = 0;
    virtual void Launch(std::int64_t amount) = 0;
};

class ClaimerState : public Selvane::ABaseState<ClaimerViewer, ClaimerState, IClaimerState> {
public:
    using ABaseState::ABaseState;

    void Enabled() override {}
    void Enabled(const Selvane::Pack& /*data*/) override {}
    void Disabled() override {}
    void SetOutput(bool on) override { m_output = on; }
    bool IsOutputOn() const override { return m_output; }
    float Multiplier(bool /*stop*/) override { return 1.0f; }
    void Launch(std::int64_t /*amount*/) override {}

private:
    bool m_output = false;
};

class ClaimerIdleState final : public ClaimerState {
public:
    using ClaimerState::ClaimerState;
    // Goes to the sweep state with the amount.
    void Launch(std::int64_t amount) override;
};

class ClaimerSweepState final : public ClaimerState {
public:
    static constexpr float kPassSeconds = 0.75f;

    // Reads the pin's present anchor as the start and the markers' positions.
    explicit ClaimerSweepState(ClaimerViewer& owner);

    void Enabled(const Selvane::Pack& data) override;
    void Disabled() override;
    float Multiplier(bool stop) override;

    std::int64_t Amount() const { return m_amount; }
    std::int32_t ShownMultiplier() const { return m_shownMultiplier; }

private:
    void Pass(bool towardEnd);
    void ApplyPin(float x);
    void Refresh();
    float PinX() const;

    float m_start = 0.0f;
    float m_x3 = 0.0f;
    float m_x4 = 0.0f;
    float m_x5 = 0.0f;
    float m_end = 0.0f;
    std::int64_t m_amount = 0;
    std::int32_t m_shownMultiplier = 0;
    engine::Tween m_tween;
};

class ClaimerViewer final : public engine::ComponentOf<ClaimerViewer>,
                            public Selvane::StateHolder<IClaimerState> {
public:
    ClaimerViewer() = default;
    // A copy takes the editor fields; its states are built when it first wakes.
    ClaimerViewer(const ClaimerViewer& other);

    struct Markers {
        engine::RectTransform* pin = nullptr;
        engine::RectTransform* x3Start = nullptr;
        engine::RectTransform* x4Start = nullptr;
        engine::RectTransform* x5Start = nullptr;
        engine::RectTransform* pinEndPoint = nullptr;
    };
    void SetMarkers(const Markers& markers);
    void SetText(engine::Text* text) { m_tField = text; }
    void SetZoneLabels(const std::vector<engine::Text*>& labels);

    engine::RectTransform* Pin() const { return m_pin.Get(); }
    engine::RectTransform* X3Start() const { return m_x3Start.Get(); }
    engine::RectTransform* X4Start() const { return m_x4Start.Get(); }
    engine::RectTransform* X5Start() const { return m_x5Start.Get(); }
    engine::RectTransform* PinEndPoint() const { return m_pinEndPoint.Get(); }
    engine::Text* TextField() const { return m_tField.Get(); }
    const std::string& CurrencyMark() const { return m_currencyMark; }

    // Starts a showing: picks the currency mark, launches the sweep (from idle), switches the
    // output off and writes the zone labels.
    void Launch(std::int64_t amount, bool season);
    // The current state's multiplier with the sweep stopped.
    float Claim();
    // Sets the current state's output flag.
    void ViewOutput(bool on);

    // The machine exists once the object has woken.
    bool IsBuilt() const { return m_idle != nullptr; }

    void Awake() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    // The running text and zone labels.
    static std::string RunningText(const std::string& mark, std::int64_t amount, std::int32_t multiplier);
    static std::string ZoneLabel(std::int32_t multiplier, const std::string& mark);
    static std::string MarkFor(bool season);

private:
    engine::Handle<engine::RectTransform> m_pin;
    engine::Handle<engine::RectTransform> m_x3Start;
    engine::Handle<engine::RectTransform> m_x4Start;
    engine::Handle<engine::RectTransform> m_x5Start;
    engine::Handle<engine::RectTransform> m_pinEndPoint;
    engine::Handle<engine::Text> m_tField;
    std::vector<engine::Handle<engine::Text>> m_claimerValues;
    std::string m_currencyMark;

    std::unique_ptr<ClaimerIdleState> m_idle;
    std::unique_ptr<ClaimerSweepState> m_sweep;
};

} // namespace run
