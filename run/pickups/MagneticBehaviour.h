#pragma once
// MagneticBehaviour: the leader's coin magnet, on a child object the leader makes. Init builds its
// three states: setup adds a trigger sphere of radius 4 and moves on at once; active catches coins,
// counts those in flight, pays each arrival to the carrier and counts its life time down; expire
// removes the sphere, pays the coins still in flight and removes the magnet's object once none is
// left. The carrier is held through a ContactRef, so a destroyed leader is never called. Main thread.

#include <cstdint>
#include <optional>

#include "core/state/ABaseState.h"
#include "engine/object/Component.h"
#include "run/contact/ContactRef.h"
#include "run/contact/IMoneyAttractor.h"
#include "run/contact/IMoneyCarrier.h"

namespace run {

class IMagnetState : public Selvane::IBaseState {
public:
    virtual void UpdateLifeTime(float seconds) = 0;
    virtual void OnMoneyStartDraw() = 0;
    virtual void OnMoneyReceived(std::int64_t amount) = 0;
    virtual void Tick() = 0;
};

class MagneticBehaviour;

// The base of the magnet's states: every operation does nothing.
class MagnetState : public Selvane::ABaseState<MagneticBehaviour, MagnetState, IMagnetState> {
public:
    using ABaseState::ABaseState;
    void Enabled() override {}
    void Enabled(const Selvane::Pack&) override {}
    void Disabled() override {}
    void UpdateLifeTime(float) override {}
    void OnMoneyStartDraw() override {}
    void OnMoneyReceived(std::int64_t) override {}
    void Tick() override {}
};

// Entered with [IMoneyCarrier*, life time as float].
class MagnetSetupState final : public MagnetState {
public:
    using MagnetState::MagnetState;
    void Enabled(const Selvane::Pack& data) override;
};

// Entered with [IMoneyCarrier*, life time as float].
class MagnetActiveState final : public MagnetState {
public:
    using MagnetState::MagnetState;
    void Enabled(const Selvane::Pack& data) override;
    void UpdateLifeTime(float seconds) override { _lifeTime += seconds; }
    void OnMoneyStartDraw() override { ++_coinsInFlight; }
    void OnMoneyReceived(std::int64_t amount) override;
    void Tick() override;

    float LifeTime() const { return _lifeTime; }
    std::int32_t CoinsInFlight() const { return _coinsInFlight; }

private:
    ContactRef<IMoneyCarrier> _carrier;
    float _lifeTime = 0.0f;
    std::int32_t _coinsInFlight = 0;
};

// Entered with [IMoneyCarrier*, coins in flight as int32].
class MagnetExpireState final : public MagnetState {
public:
    using MagnetState::MagnetState;
    void Enabled(const Selvane::Pack& data) override;
    void OnMoneyReceived(std::int64_t amount) override;

    std::int32_t CoinsInFlight() const { return _coinsInFlight; }

private:
    void RemoveWhenDone();

    ContactRef<IMoneyCarrier> _carrier;
    std::int32_t _coinsInFlight = 0;
};

class MagneticBehaviour final : public engine::ComponentOf<MagneticBehaviour>,
                                public IMoneyAttractor,
                                public Selvane::StateHolder<IMagnetState> {
public:
    // Radius of the catching sphere, in the magnet object's own space.
    static constexpr float kRadius = 4.0f;

    MagneticBehaviour() = default;
    // A copy starts without states; Init builds them.
    MagneticBehaviour(const MagneticBehaviour& other) : ComponentOf(other) {}
    ~MagneticBehaviour() override;

    // Builds and starts the state machine: setup, then active with the carrier and life time.
    void Init(IMoneyCarrier* carrier, float lifeTime);
    // Passes the seconds to the current state (only the active state adds them).
    void UpdateLifeTime(float lifeTime);
    // True while the current state is the active one.
    bool IsWorking() const;

    // IMoneyAttractor.
    engine::Transform& Body() override;
    void OnMoneyStartDraw() override;
    void OnMoneyReceived(std::int64_t amount) override;

    void Update() override;

private:
    // Kept inside the behaviour (a magnet is made mid-run, so its states take no memory of their own).
    std::optional<MagnetSetupState> m_setup;
    std::optional<MagnetActiveState> m_active;
    std::optional<MagnetExpireState> m_expire;
};

} // namespace run
