/*
 * Connects the catchers of both gate kinds to AGate::OnSidePassed. Each side has its own handler,
 * because the response names the user but not the side.
 */
#include "run/gates/DoubleGate.h"
#include "run/gates/SingleGate.h"

namespace run {

void SingleGate::Register() {
    Selvane::SetListening(_gate_A.Catcher, this, &SingleGate::OnSideAPassed, Selvane::Listening::Start);
    // Posted after listening has begun, so the gate already hears its catcher when the level
    // learns of it.
    PostRegistration();
}

void SingleGate::Unsubscribe() {
    Selvane::SetListening(_gate_A.Catcher, this, &SingleGate::OnSideAPassed, Selvane::Listening::Stop);
}

void SingleGate::OnSideAPassed(Selvane::Observable*, const Selvane::ERespond& response) {
    OnSidePassed(_gate_A, response);
}

void DoubleGate::Register() {
    Selvane::SetListening(_gate_A.Catcher, this, &DoubleGate::OnSideAPassed, Selvane::Listening::Start);
    Selvane::SetListening(_gate_B.Catcher, this, &DoubleGate::OnSideBPassed, Selvane::Listening::Start);
    PostRegistration();
}

// Runs when a side is passed and again on disable, so stopping twice has to be harmless. Each Stop
// names the same handler as its Start.
void DoubleGate::Unsubscribe() {
    Selvane::SetListening(_gate_A.Catcher, this, &DoubleGate::OnSideAPassed, Selvane::Listening::Stop);
    Selvane::SetListening(_gate_B.Catcher, this, &DoubleGate::OnSideBPassed, Selvane::Listening::Stop);
}

void DoubleGate::OnSideAPassed(Selvane::Observable*, const Selvane::ERespond& response) {
    OnSidePassed(_gate_A, response);
}

void DoubleGate::OnSideBPassed(Selvane::Observable*, const Selvane::ERespond& response) {
    OnSidePassed(_gate_B, response);
}

} // namespace run
