/*
 * Translates animation clip events into observer responses. An event enters through
 * ReceiveAnimationEvent, is matched in the table from Methods and runs one of the handlers, which
 * dispatches a single response; value handlers send PostData, the clip start and end handlers send
 * process events.
 */
#include "presentation/AnimClipEventDispatcher.h"

#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"

namespace presentation {

using Selvane::StreamEventType;

// The kind goes first in the pack so that a listener can tell which type to read from the second
// place; the three value handlers must keep this order.
void AnimClipEventDispatcher::PassInt(std::int32_t value) {
    DispatchEvent(Selvane::ERespond(StreamEventType::PostData, Selvane::Pack::Of(ClipValueKind::Int, value)));
}

void AnimClipEventDispatcher::PassFloat(float value) {
    DispatchEvent(
        Selvane::ERespond(StreamEventType::PostData, Selvane::Pack::Of(ClipValueKind::Float, value)));
}

void AnimClipEventDispatcher::PassString(const std::string& value) {
    DispatchEvent(
        Selvane::ERespond(StreamEventType::PostData, Selvane::Pack::Of(ClipValueKind::String, value)));
}

void AnimClipEventDispatcher::OnClipStart() {
    DispatchEvent(Selvane::ERespond(StreamEventType::Process_Start, engine::Boxed{}));
}

void AnimClipEventDispatcher::OnClipEnd() {
    DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, engine::Boxed{}));
}

// The table is built on the first call and shared by all instances. The quoted names are what
// clips refer to, so renaming a C++ method must leave its text unchanged.
const engine::AnimationEventMethods<AnimClipEventDispatcher>& AnimClipEventDispatcher::Methods() {
    static const auto table = engine::AnimationEventMethods<AnimClipEventDispatcher>()
                                  .Method("PassInt", &AnimClipEventDispatcher::PassInt)
                                  .Method("PassFloat", &AnimClipEventDispatcher::PassFloat)
                                  .Method("PassString", &AnimClipEventDispatcher::PassString)
                                  .Method("OnClipStart", &AnimClipEventDispatcher::OnClipStart)
                                  .Method("OnClipEnd", &AnimClipEventDispatcher::OnClipEnd);
    return table;
}

bool AnimClipEventDispatcher::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    return Methods().Invoke(*this, event);
}

} // namespace presentation
