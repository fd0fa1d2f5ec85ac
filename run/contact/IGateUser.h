#pragma once
// IGateUser: what gates, walls and the end-of-track marker call on the leader. Implemented by a
// component on the object that owns the leader's collider; track objects look it up on that object
// only (never on parents or children). Main thread only; a caller keeps no pointer past its call.

#include <cstdint>

#include "catalog/StatKind.h"
#include "engine/math/Vector.h"

namespace run {

class IGateUser {
public:
    virtual ~IGateUser() = default;

    // Adds the unamplified signed value to the run's points of that stat and shows the change.
    virtual void Access(StatKind kind, std::int32_t value) = 0;
    // Pays the amount from the player's money; false when it could not.
    virtual bool CallPay(std::int32_t amount) = 0;
    // World position of the leader.
    virtual engine::Vector3 Position() const = 0;
    // The leader's power at the end of the run.
    virtual std::int32_t PowerAgainstGate() const = 0;
    virtual void SetPowerAgainstGate(std::int32_t power) = 0;
};

} // namespace run
