#pragma once
// GapObj: a fall trigger in the track. Every entry of a body whose collider's object carries an
// IFallable (the leader) calls its OnFall; other bodies are ignored. No state. Main thread only.

#include "engine/object/Component.h"

namespace run {

class GapObj final : public engine::ComponentOf<GapObj> {
public:
    GapObj() = default;
    GapObj(const GapObj&) = default;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace run
