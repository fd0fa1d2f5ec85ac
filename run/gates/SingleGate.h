#pragma once
// SingleGate: a gate with one side (A). See AGate for the life of a gate. Main thread only.

#include "run/gates/AGate.h"

namespace run {

class SingleGate final : public engine::ComponentOf<SingleGate, AGate> {
public:
    SingleGate() = default;
    SingleGate(const SingleGate& other) : ComponentOf(other), _gate_A(other._gate_A) {}

    // Editor value: side A.
    GateData& GateA() { return _gate_A; }

    std::vector<GateData*> Sides() override { return {&_gate_A}; }
    std::vector<std::int32_t> FinalAmplValue() const override { return {_gate_A.AmplValue}; }
    std::int32_t GateCount() const override { return 1; }

    void OnSideAPassed(Selvane::Observable* sender, const Selvane::ERespond& response);

protected:
    void Register() override;
    void Unsubscribe() override;

private:
    GateData _gate_A;
};

} // namespace run
