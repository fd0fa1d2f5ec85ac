#pragma once
// MagnetObj: a magnet pickup. The first leader (IMoneyCarrier) that touches it installs or extends
// its coin magnet by the pickup's life time; the pickup is then collected. Other bodies, and any
// contact after the first, are ignored. Main thread only.

#include "engine/object/Component.h"

namespace run {

class MagnetObj final : public engine::ComponentOf<MagnetObj> {
public:
    MagnetObj() = default;
    MagnetObj(const MagnetObj& other) : ComponentOf(other), _timeLife(other._timeLife) {}

    float TimeLife() const { return _timeLife; }
    void SetTimeLife(float seconds) { _timeLife = seconds; }
    bool Collected() const { return m_collected; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    float _timeLife = 0.0f;
    bool m_collected = false;
};

} // namespace run
