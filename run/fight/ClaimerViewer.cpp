/*
 * Drives the multiplier gauge through two states that hand over to each other. Launch on the idle
 * state passes the amount to the sweep, whose tween moves the pin's anchors back and forth, and
 * each step compares the pin with the zone borders. Claim reads the zone and returns the machine
 * to idle. The states keep a reference to the viewer and reach its rectangles and text through it,
 * so those may be absent.
 */
#include "run/fight/ClaimerViewer.h"

#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace run {

namespace {
constexpr auto kZonePrefix = core::HiddenStrings::Hide("x");
constexpr auto kZoneMiddle = core::HiddenStrings::Hide(" ");
constexpr auto kZoneEnding = core::HiddenStrings::Hide("");
constexpr auto kRunningPrefix = core::HiddenStrings::Hide("+");
constexpr auto kRunningMiddle = core::HiddenStrings::Hide(" ");
constexpr auto kMarkSeason = core::HiddenStrings::Hide("gems");
constexpr auto kMarkPlain = core::HiddenStrings::Hide("gold");

// A missing rectangle reads as 0, so an unset marker shifts a zone border instead of failing.
float AnchorX(const engine::RectTransform* rect) {
    return rect ? rect->anchorMin().x : 0.0f;
}
} // namespace

// --- States -----------------------------------------------------------------------------------

void ClaimerIdleState::Launch(std::int64_t amount) {
    GotoState<ClaimerSweepState>(Selvane::Pack::Of(amount));
}

// The positions are copied once, when Awake builds the state, so the markers must be set before
// that and later moves of them go unnoticed.
ClaimerSweepState::ClaimerSweepState(ClaimerViewer& owner)
    : ClaimerState(owner), m_start(AnchorX(owner.Pin())), m_x3(AnchorX(owner.X3Start())),
      m_x4(AnchorX(owner.X4Start())), m_x5(AnchorX(owner.X5Start())), m_end(AnchorX(owner.PinEndPoint())) {}

void ClaimerSweepState::Enabled(const Selvane::Pack& data) {
    m_amount = data.At<std::int64_t>(0);
    // The starting value for the comparison in ApplyPin, which rewrites the text only when the
    // zone changes. Until then the field stays blank.
    m_shownMultiplier = static_cast<std::int32_t>(Multiplier(/*stop=*/false));
    if (engine::Text* text = StateOwner().TextField())
        text->SetText("");
    Pass(/*towardEnd=*/true);
}

// The passes restart each other without end, so leaving the state must kill the tween. The anchors
// are left alone, and the pin rests where it was stopped.
void ClaimerSweepState::Disabled() {
    m_tween.Kill();
    if (engine::RectTransform* pin = StateOwner().Pin())
        pin->SetAnchoredPosition({0.0f, pin->anchoredPosition().y});
}

float ClaimerSweepState::Multiplier(bool stop) {
    const float x = PinX();
    std::int32_t multiplier = 5;
    if (x <= m_x3)
        multiplier = 2;
    else if (x < m_x4)
        multiplier = 3;
    else if (x < m_x5)
        multiplier = 4;
    // The zone is worked out before the switch, so the value returned is the one under the pin at
    // the claim.
    if (stop)
        GotoState<ClaimerIdleState>();
    return static_cast<float>(multiplier);
}

void ClaimerSweepState::Pass(bool towardEnd) {
    if (m_tween.IsActive())
        m_tween.Kill();
    ClaimerViewer& owner = StateOwner();
    m_tween = engine::TweenSystem::Of(owner.engine())
                  .FromTo<float>([this](float x) { ApplyPin(x); }, towardEnd ? m_start : m_end,
                                 towardEnd ? m_end : m_start, kPassSeconds)
                  .SetEase(towardEnd ? engine::Ease::InQuad : engine::Ease::OutQuad)
                  .SetTarget(owner)
                  .OnComplete([this, towardEnd] { Pass(!towardEnd); });
}

void ClaimerSweepState::ApplyPin(float x) {
    if (engine::RectTransform* pin = StateOwner().Pin()) {
        // Only the horizontal anchors move. Both get the same x, and the zero offset set next
        // keeps the pin on that point.
        pin->SetAnchors({x, pin->anchorMin().y}, {x, pin->anchorMax().y});
        pin->SetAnchoredPosition({0.0f, pin->anchoredPosition().y});
    }
    const auto now = static_cast<std::int32_t>(Multiplier(/*stop=*/false));
    if (now != m_shownMultiplier) {
        m_shownMultiplier = now;
        Refresh();
    }
}

void ClaimerSweepState::Refresh() {
    // The shown multiplier is tracked even while the output is off, so switching it on takes
    // effect at the next change of zone.
    if (!IsOutputOn())
        return;
    if (engine::Text* text = StateOwner().TextField())
        text->SetText(ClaimerViewer::RunningText(StateOwner().CurrencyMark(), m_amount, m_shownMultiplier));
}

float ClaimerSweepState::PinX() const {
    return AnchorX(StateOwner().Pin());
}

// --- Viewer -----------------------------------------------------------------------------------

ClaimerViewer::ClaimerViewer(const ClaimerViewer& other)
    : engine::ComponentOf<ClaimerViewer>(other), m_pin(other.m_pin), m_x3Start(other.m_x3Start),
      m_x4Start(other.m_x4Start), m_x5Start(other.m_x5Start), m_pinEndPoint(other.m_pinEndPoint),
      m_tField(other.m_tField), m_claimerValues(other.m_claimerValues), m_currencyMark(other.m_currencyMark) {
}

void ClaimerViewer::SetMarkers(const Markers& markers) {
    m_pin = markers.pin;
    m_x3Start = markers.x3Start;
    m_x4Start = markers.x4Start;
    m_x5Start = markers.x5Start;
    m_pinEndPoint = markers.pinEndPoint;
}

void ClaimerViewer::SetZoneLabels(const std::vector<engine::Text*>& labels) {
    m_claimerValues.assign(labels.begin(), labels.end());
}

// Builds both states first and links them afterwards, since each needs the other's pointer. The
// guard keeps a second call from replacing states in use.
void ClaimerViewer::Awake() {
    if (IsBuilt())
        return;
    m_idle = std::make_unique<ClaimerIdleState>(*this);
    m_sweep = std::make_unique<ClaimerSweepState>(*this);
    m_idle->SetAvailableStates({m_sweep.get()});
    m_sweep->SetAvailableStates({m_idle.get()});
    SetCurrentState(m_idle.get());
    CurrentState()->Enable();
}

void ClaimerViewer::Launch(std::int64_t amount, bool season) {
    // Set before the launch because the sweep's text reads it.
    m_currencyMark = MarkFor(season);
    if (CurrentState())
        CurrentState()->Launch(amount);
    // The output flag belongs to a state, not to the viewer. After a launch from idle this reaches
    // the sweep, so ViewOutput(true) has to come after Launch.
    if (CurrentState())
        CurrentState()->SetOutput(false);
    // Labels are in zone order from 2 up: index 0 gets 2 and index 3 gets 5.
    for (std::size_t i = 0; i < m_claimerValues.size(); ++i)
        if (engine::Text* label = m_claimerValues[i].Get())
            label->SetText(ZoneLabel(static_cast<std::int32_t>(i) + 2, m_currencyMark));
}

// Gives 1 before the object has woken or when no sweep runs, so a second claim in a row also
// returns 1.
float ClaimerViewer::Claim() {
    return CurrentState() ? CurrentState()->Multiplier(/*stop=*/true) : 1.0f;
}

void ClaimerViewer::ViewOutput(bool on) {
    if (CurrentState())
        CurrentState()->SetOutput(on);
}

void ClaimerViewer::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_pin);
    visitor.Visit(m_x3Start);
    visitor.Visit(m_x4Start);
    visitor.Visit(m_x5Start);
    visitor.Visit(m_pinEndPoint);
    visitor.Visit(m_tField);
    for (auto& label : m_claimerValues)
        visitor.Visit(label);
}

std::string ClaimerViewer::RunningText(const std::string& mark, std::int64_t amount,
                                       std::int32_t multiplier) {
    // The product is taken in float, so large amounts are rounded before they are shortened for
    // display; 300 at multiplier 3 gives 900.
    const float value = static_cast<float>(amount) * static_cast<float>(multiplier);
    return kRunningPrefix.Text() + mark + kRunningMiddle.Text() + core::GameUtils::AbbreviateNumber(value);
}

std::string ClaimerViewer::ZoneLabel(std::int32_t multiplier, const std::string& mark) {
    return kZonePrefix.Text() + std::to_string(multiplier) + kZoneMiddle.Text() + mark + kZoneEnding.Text();
}

std::string ClaimerViewer::MarkFor(bool season) {
    return season ? kMarkSeason.Text() : kMarkPlain.Text();
}

} // namespace run
