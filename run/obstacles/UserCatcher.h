#pragma once
// UserCatcher: the hit zone of an obstacle. On every entry of a body whose collider's object
// carries an IMoneyCarrier it shows the hit effect at the contact point, plays the hit sound and
// dispatches PostData with that IMoneyCarrier* to its listeners (the obstacle, which cuts the
// money). The effect kind follows the season mode as it was when the zone started. Main thread.

#include "core/observer/EComponent.h"

namespace run {

class UserCatcher final : public engine::ComponentOf<UserCatcher, Selvane::EComponent> {
public:
    UserCatcher() = default;
    UserCatcher(const UserCatcher&) = default;

    bool SeasonFx() const { return _seasonFx; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _seasonFx = false;
};

} // namespace run
