#pragma once
// PickupFeedback: what every collected pickup does: its object goes at the frame's end, the rise
// sound plays and the green puff shows where it was. Main thread only.

namespace engine {
class Component;
}

namespace run {

struct PickupFeedback {
    static void Collect(engine::Component& pickup);
};

} // namespace run
