#pragma once
// GateCrowdCatcher: the trigger volume of one gate side. On every entry of a body whose collider's
// object carries an IGateUser it dispatches PostData with that IGateUser* to its own listeners (the
// gate); other bodies are ignored. It keeps no state. Main thread only.

#include "core/observer/EComponent.h"

namespace run {

class GateCrowdCatcher final : public engine::ComponentOf<GateCrowdCatcher, Selvane::EComponent> {
public:
    GateCrowdCatcher() = default;
    GateCrowdCatcher(const GateCrowdCatcher&) = default;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace run
