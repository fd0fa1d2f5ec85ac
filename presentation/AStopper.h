#pragma once
// AStopper: the base of stopper objects, the objects at which a run's process ends. The run flow
// takes the stopper a run ended at and hands it to its win phase; FinishProcess tells the
// stopper's own listeners that the process is done. Derive concrete stoppers as
// engine::ComponentOf<Derived, AStopper>. Main thread only.

#include "core/observer/EComponent.h"

namespace presentation {

class AStopper : public Selvane::EComponent {
public:
    // Dispatches one Process_End_Finish response without data to this stopper's listeners.
    virtual void FinishProcess();

protected:
    AStopper() = default;
    AStopper(const AStopper&) = default;
};

} // namespace presentation
