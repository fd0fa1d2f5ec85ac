#pragma once
// DoubleGate: a gate with two sides (A and B) side by side; the first side passed closes both.
// See AGate for the life of a gate. Main thread only.

#include "run/gates/AGate.h"

namespace run {

class DoubleGate final : public engine::ComponentOf<DoubleGate, AGate> {
public:
    DoubleGate() = default;
    DoubleGate(const DoubleGate& other)
        : ComponentOf(other), _gate_A(other._gate_A), _gate_B(other._gate_B) {}

    // Editor values: sides A and B.
    GateData& GateA() { return _gate_A; }
    GateData& GateB() { return _gate_B; }

    std::vector<GateData*> Sides() override { return {&_gate_A, &_gate_B}; }
    std::vector<std::int32_t> FinalAmplValue() const override {
        return {_gate_A.AmplValue, _gate_B.AmplValue};
    }
    std::int32_t GateCount() const override { return 2; }

    void OnSideAPassed(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnSideBPassed(Selvane::Observable* sender, const Selvane::ERespond& response);

protected:
    void Register() override;
    void Unsubscribe() override;

private:
    GateData _gate_A;
    GateData _gate_B;
};

} // namespace run
