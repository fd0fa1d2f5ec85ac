#include "run/pickups/GoldCoin.h"

#include <array>
#include <span>
#include <vector>

#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "core/singletons/Ref.h"
#include "core/singletons/Utilities.h"
#include "data/user/GlobalDataKind.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "run/contact/IMoneyCarrier.h"
#include "run/level/GameDataPosts.h"
#include "run/pickups/PickupFeedback.h"

namespace run {

void GoldCoin::Start() {
    // The level keeps the reference past this coin's life; through the handle a gone coin reads
    // 0 and ignores writes.
    engine::Handle<GoldCoin> self(this);
    Selvane::Ref<std::int64_t> value([self] { return self ? self->_value : 0; },
                                     [self](std::int64_t gold) {
                                         if (GoldCoin* coin = self.Get())
                                             coin->_value = gold;
                                     });
    gamedata::RegisterCoinGold::Post(std::move(value));
}

void GoldCoin::OnTriggerEnter(engine::Collider& other) {
    OnContact(other);
}

void GoldCoin::OnContact(engine::Collider& other) {
    // One qualifying contact per coin: its collider goes only at the frame's end, so further
    // contacts of this step still arrive and must not pay or draw it again.
    if (m_state != State::Resting)
        return;
    engine::GameObject& toucher = other.gameObject();
    if (auto* carrier = toucher.GetComponent<IMoneyCarrier>()) {
        carrier->AddMoney(_value);
        Collect();
        return;
    }
    if (auto* attractor = toucher.GetComponent<IMoneyAttractor>())
        StartDraw(*attractor);
}

void GoldCoin::StartDraw(IMoneyAttractor& attractor) {
    auto& world = engine();
    // The coin's components as they are now (destroying one may change the list); a coin has a
    // handful, so they fit a local array.
    constexpr std::size_t kLocalRoom = 16;
    std::array<engine::Component*, kLocalRoom> local{};
    std::vector<engine::Component*> many;
    const auto& components = gameObject().Components();
    std::span<engine::Component* const> own;
    if (components.size() <= kLocalRoom) {
        for (std::size_t i = 0; i < components.size(); ++i)
            local[i] = components[i].get();
        own = std::span<engine::Component* const>(local.data(), components.size());
    } else {
        many.reserve(components.size());
        for (const auto& component : components)
            many.push_back(component.get());
        own = many;
    }
    Selvane::Utilities::Each(own, [&](engine::Component* component, std::int32_t) {
        if (component != this && component != &transform())
            world.Destroy(*component);
    });
    _attractor = ContactRef<IMoneyAttractor>(&attractor);
    m_state = State::Drawn;
    WantPhase(engine::kPhaseLateUpdate, true);
    attractor.OnMoneyStartDraw();
}

void GoldCoin::LateUpdate() {
    if (m_state == State::Drawn)
        FlightStep(engine().time().deltaTime);
}

void GoldCoin::FlightStep(float deltaTime) {
    IMoneyAttractor* attractor = _attractor.Get();
    if (!attractor) {
        // The magnet went with its leader: nobody is left to pay.
        m_state = State::Collected;
        WantPhase(engine::kPhaseLateUpdate, false);
        engine().Destroy(gameObject());
        return;
    }
    const engine::Vector3 p = transform().position();
    const engine::Vector3 b = attractor->Body().position();
    const float t = engine::Mathf::Clamp01(deltaTime * _drawSpeed);
    transform().SetPosition(p + (b - p) * t);
    if (engine::Distance(transform().position(), attractor->Body().position()) < kArrivalDistance) {
        attractor->OnMoneyReceived(_value);
        Collect();
    }
    _drawSpeed += deltaTime * kDrawAcceleration;
}

void GoldCoin::Collect() {
    m_state = State::Collected;
    WantPhase(engine::kPhaseLateUpdate, false);
    PickupFeedback::Collect(*this);
}

} // namespace run
