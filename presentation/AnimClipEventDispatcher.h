#pragma once
// AnimClipEventDispatcher: re-posts the keyed events of the animation clips on its object as
// observer responses to the listeners registered on this component. The method names are the
// contract with the clips, which call them by name (see Methods). Stateless; main thread only.

#include <cstdint>
#include <string>

#include "core/observer/EComponent.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/object/Component.h"

namespace presentation {

// What the second parameter of a value event holds.
enum class ClipValueKind : std::int32_t {
    Int = 0,
    String = 1,
    Float = 2,
};

class AnimClipEventDispatcher final
    : public engine::ComponentOf<AnimClipEventDispatcher, Selvane::EComponent>,
      public engine::AnimationEventReceiver {
public:
    AnimClipEventDispatcher() = default;
    AnimClipEventDispatcher(const AnimClipEventDispatcher&) = default;

    // PostData with a Pack of [ClipValueKind, value].
    void PassInt(std::int32_t value);
    void PassFloat(float value);
    void PassString(const std::string& value);
    // Process_Start and Process_End_Finish, without data.
    void OnClipStart();
    void OnClipEnd();

    static const engine::AnimationEventMethods<AnimClipEventDispatcher>& Methods();
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
};

} // namespace presentation
