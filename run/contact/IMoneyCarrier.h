#pragma once
// IMoneyCarrier: what coins, magnet pickups, the magnet and obstacles call on the leader that
// carries the run's money. Implemented by a component on the object that owns the leader's
// collider; looked up on that object only. Main thread only.

#include <cstdint>

namespace run {

class IMoneyCarrier {
public:
    virtual ~IMoneyCarrier() = default;

    // Installs the coin magnet for lifeTime seconds, or adds the time to the working one.
    virtual void InstallMagnet(float lifeTime) = 0;
    // Adds the amount to the money carried in the run.
    virtual void AddMoney(std::int64_t amount) = 0;
    // Takes percent of the carried money away.
    virtual void RemMoney(float percent) = 0;
};

} // namespace run
