/*
 * Switches a wall from its plain model to a breakable one with a value, and reports bodies that
 * touch it. The wall decides nothing about a contact: it stores the hit point and dispatches an
 * event, and BombLastHitPos later uses that point. Every part is optional and is skipped when
 * null.
 */
#include "run/fight/WallObj.h"

#include <string>

#include "core/events/StreamEventType.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "run/contact/IGateUser.h"

namespace run {

namespace {
void Show(engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}
} // namespace

void WallObj::SetParts(const Parts& parts) {
    m_powerText = parts.powerText;
    m_greenBack = parts.greenBack;
    m_redBack = parts.redBack;
    m_bomb = parts.bomb;
    m_breakable = parts.breakable;
    m_wallMono = parts.wallMono;
}

void WallObj::Awake() {
    Show(GreenBack(), false);
    Show(RedBack(), false);
    if (engine::WorldText* text = PowerText())
        text->SetText("");
}

// Hides the breakable body until a value is assigned. AssignPowerValue has to come after this, or
// the body it shows would be hidden again.
void WallObj::Start() {
    if (engine::BreakableBody* body = Breakable())
        body->Hide();
}

void WallObj::AssignPowerValue(std::int32_t power, bool reachable) {
    Show(WallMono(), false);
    if (engine::BreakableBody* body = Breakable())
        body->Show();
    m_powerValue = power;
    if (engine::WorldText* text = PowerText())
        text->SetText(std::to_string(power));
    // Exactly one back is shown, also when a wall is given a new value.
    Show(GreenBack(), reachable);
    Show(RedBack(), !reachable);
}

// Needs an earlier contact; before one, the stored point is still the zero vector.
void WallObj::BombLastHitPos() {
    if (engine::Bomb* bomb = WallBomb()) {
        bomb->transform().SetPosition(m_lastHitPosition);
        bomb->Explode(0.0f);
    }
}

void WallObj::HideViewedPower() {
    if (engine::WorldText* text = PowerText())
        if (engine::Transform* plate = text->transform().parent())
            plate->gameObject().SetActive(false);
}

// Looked up on first use and then kept; while none is found, each call searches again.
engine::SplinePositioner* WallObj::SplPositioner() {
    if (!m_positioner)
        m_positioner = gameObject().GetComponent<engine::SplinePositioner>();
    return m_positioner.Get();
}

void WallObj::Init(engine::Spline* spline) {
    if (engine::SplinePositioner* positioner = SplPositioner())
        positioner->SetSpline(spline);
}

void WallObj::SetPos(float percent) {
    if (engine::SplinePositioner* positioner = SplPositioner())
        positioner->SetPercent(static_cast<double>(percent));
}

void WallObj::OnTriggerEnter(engine::Collider& other) {
    IGateUser* user = other.gameObject().GetComponent<IGateUser>();
    if (!user)
        return;
    // Stored before the dispatch, so a listener can set off the bomb at this contact's point while
    // handling the event.
    m_lastHitPosition = other.ClosestPointOnBounds(transform().position());
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_Start, engine::Boxed(user)));
}

void WallObj::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_powerText);
    visitor.Visit(m_greenBack);
    visitor.Visit(m_redBack);
    visitor.Visit(m_bomb);
    visitor.Visit(m_breakable);
    visitor.Visit(m_wallMono);
    visitor.Visit(m_positioner);
}

} // namespace run
