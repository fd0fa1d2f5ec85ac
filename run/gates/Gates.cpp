#include "run/gates/DoubleGate.h"
#include "run/gates/SingleGate.h"

namespace run {

namespace {

template <class Gate, class Method> void Listen(GateData& side, Gate* gate, Method method, bool listen) {
    GateCrowdCatcher* catcher = side.Catcher.Get();
    if (!catcher)
        return;
    const auto handler = Selvane::ChangedEventHandler::Bind(gate, method);
    if (listen)
        catcher->AddEventListener(handler);
    else
        catcher->RemoveEventListener(handler);
}

} // namespace

void SingleGate::Register() {
    Listen(_gate_A, this, &SingleGate::OnSideAPassed, true);
    PostRegistration();
}

void SingleGate::Unsubscribe() {
    Listen(_gate_A, this, &SingleGate::OnSideAPassed, false);
}

void SingleGate::OnSideAPassed(Selvane::Observable*, const Selvane::ERespond& response) {
    OnSidePassed(_gate_A, response);
}

void DoubleGate::Register() {
    Listen(_gate_A, this, &DoubleGate::OnSideAPassed, true);
    Listen(_gate_B, this, &DoubleGate::OnSideBPassed, true);
    PostRegistration();
}

void DoubleGate::Unsubscribe() {
    Listen(_gate_A, this, &DoubleGate::OnSideAPassed, false);
    Listen(_gate_B, this, &DoubleGate::OnSideBPassed, false);
}

void DoubleGate::OnSideAPassed(Selvane::Observable*, const Selvane::ERespond& response) {
    OnSidePassed(_gate_A, response);
}

void DoubleGate::OnSideBPassed(Selvane::Observable*, const Selvane::ERespond& response) {
    OnSidePassed(_gate_B, response);
}

} // namespace run
