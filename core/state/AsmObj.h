#pragma once
// AsmObj and AsmComponent: ready-made state owners (a plain object and a scene component) that
// wrap a Body and store the current and previous state. SetAsFirstState stores and enables a
// state without disabling anything. Main thread only.

#include "core/state/ABaseState.h"
#include "engine/object/Component.h"

namespace Selvane {

template <class TBody, class TState> class AsmObj : public StateHolder<TState> {
public:
    TBody Body{};

    void SetAsFirstState(TState* state) {
        this->SetCurrentState(state);
        state->Enable();
    }
};

template <class TBody, class TState>
class AsmComponent : public engine::Component, public StateHolder<TState> {
public:
    TBody Body{};

    void SetAsFirstState(TState* state) {
        this->SetCurrentState(state);
        state->Enable();
    }
};

} // namespace Selvane
