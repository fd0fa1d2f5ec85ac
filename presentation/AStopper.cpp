/*
 * Ends a process by sending one finish response, with an empty payload, to the stopper's
 * listeners.
 */
#include "presentation/AStopper.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"

namespace presentation {

void AStopper::FinishProcess() {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed{}));
}

} // namespace presentation
