/*
 * Runs the upgrade feedback as a chain of tweens, each step started by the completion of the one
 * before. A reply reaches OnResponse, which unpacks the landing point and the widget and hands
 * them to OnStatBuy. That flies a copy there, then PulseHost swells the widget and lets it shrink
 * back.
 */
#include "presentation/StatUpgradeFx.h"

#include "core/observer/Pack.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TransformTweens.h"

namespace run {

namespace {
constexpr float kFlightTime = 0.4f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.25f;
constexpr float kReturnTime = 0.1f;
} // namespace

void StatUpgradeFx::OnStatBuy(StatKind, engine::Transform* host, engine::GameObject* item,
                              const engine::Vector3& target) {
    if (!host || !item)
        return;
    engine::GameObject& copy = engine().Instantiate(*item, host->parent(), false);
    copy.SetActive(true);
    // The copy hangs under the widget's parent, so it is moved to the item's position to start the
    // flight there.
    copy.transform().SetPosition(item->transform().position());
    // The completion runs 0.4 s later, when any of these objects may be gone, so it captures
    // handles and resolves each on its own.
    engine::Handle<engine::GameObject> flying(copy);
    engine::Handle<engine::Transform> widget(host);
    engine::Handle<StatUpgradeFx> self(this);
    engine::TweenPosition(copy.transform(), target, kFlightTime)
        .SetEase(engine::Ease::InSine)
        .OnComplete([flying, widget, self] {
            if (engine::GameObject* object = flying.Get())
                object->engine().Destroy(*object);
            if (StatUpgradeFx* fx = self.Get())
                fx->PulseHost(widget.Get());
        });
}

void StatUpgradeFx::PulseHost(engine::Transform* host) {
    if (!host)
        return;
    engine::Handle<engine::Transform> widget(host);
    // Both scales are absolute, so a widget ends at 1.0 whatever scale it had before.
    engine::TweenLocalScale(*host, kPulseScale, kPulseTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([widget] {
            if (engine::Transform* transform = widget.Get())
                engine::TweenLocalScale(*transform, 1.0f, kReturnTime).SetEase(engine::Ease::OutBack);
        });
}

Selvane::ERespond::Reply StatTargetRequest::Callback() const {
    // The reply carries its own copy, so it can outlive this request.
    StatTargetRequest request = *this;
    return [request](const engine::Boxed& reply) { request.OnResponse(reply); };
}

void StatTargetRequest::OnResponse(const engine::Boxed& reply) const {
    const auto* pack = engine::TryAs<Selvane::Pack>(reply);
    if (!pack || pack->Count() < 2)
        return;
    const auto* target = engine::TryAs<engine::Vector3>((*pack)[0]);
    engine::Transform* host = nullptr;
    // The host may arrive as a handle or a raw pointer; anything else leaves it null, and
    // OnStatBuy then does nothing.
    if (const auto* handle = engine::TryAs<engine::Handle<engine::Transform>>((*pack)[1]))
        host = handle->Get();
    else if (const auto* pointer = engine::TryAs<engine::Transform*>((*pack)[1]))
        host = *pointer;
    if (!target)
        return;
    StatUpgradeFx::Instance().OnStatBuy(statType, host, fxItemPref.Get(), *target);
}

} // namespace run
