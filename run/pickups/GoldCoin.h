#pragma once
// GoldCoin: a coin of the track; it registers its value reference with the level when it starts.
// Only its first qualifying contact counts: the leader (IMoneyCarrier) is paid at once, a magnet's
// sphere (IMoneyAttractor) draws the coin, which pays on arrival within 1 unit; later contacts, in
// the same physics step or after, change nothing. A drawn coin whose magnet is gone is removed
// unpaid. Main thread only.

#include <cstdint>

#include "engine/object/Component.h"
#include "run/contact/ContactRef.h"
#include "run/contact/IMoneyAttractor.h"

namespace run {

class GoldCoin final : public engine::ComponentOf<GoldCoin> {
public:
    enum class State : std::uint8_t { Resting, Drawn, Collected };

    // The distance to the magnet's body under which a drawn coin has arrived.
    static constexpr float kArrivalDistance = 1.0f;
    // How fast the flight's rate grows, per second of flight.
    static constexpr float kDrawAcceleration = 20.0f;

    // A resting coin is out of the late walk: only a drawn one has a flight step to take.
    GoldCoin() { WantPhase(engine::kPhaseLateUpdate, false); }
    GoldCoin(const GoldCoin& other) : ComponentOf(other) { WantPhase(engine::kPhaseLateUpdate, false); }

    std::int64_t Value() const { return _value; }
    State CoinState() const { return m_state; }
    bool IsDrawn() const { return m_state == State::Drawn; }
    float DrawSpeed() const { return _drawSpeed; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The flight step, after every per-frame update of the frame.
    void LateUpdate() override;

private:
    void OnContact(engine::Collider& other);
    void StartDraw(IMoneyAttractor& attractor);
    void FlightStep(float deltaTime);
    void Collect();

    std::int64_t _value = 0;
    ContactRef<IMoneyAttractor> _attractor;
    float _drawSpeed = 1.0f;
    State m_state = State::Resting;
};

} // namespace run
