#pragma once
// IGate: the level manager's view of a gate: it feeds one base value per side at the start of the
// run and reads back the amplified values. Implemented by AGate; the level keeps gates by handle.

#include <cstdint>
#include <vector>

namespace run {

class IGate {
public:
    virtual ~IGate() = default;

    // One base value per side (exactly GateCount values); the gate draws its stats at once.
    virtual void FeedValue(const std::vector<std::int32_t>& values) = 0;
    // The amplified value of each side, side A first.
    virtual std::vector<std::int32_t> FinalAmplValue() const = 0;
    // 1 for a single gate, 2 for a double gate.
    virtual std::int32_t GateCount() const = 0;
};

} // namespace run
