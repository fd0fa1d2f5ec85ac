#pragma once
// ASceneModule: the one component of a loaded scene that runs it for the run phase controller.
// While enabled it hears the global scene-start event: it writes itself into the reference slot
// at element 0 of the start pack (the controller's setter subscribes to it there), posts a
// leading text argument as PostData to its listeners, and begins with the rest. It ends its scene
// by posting Process_End_Finish with [SceneResult, extra] to its own listeners. The base claim
// writes a debug line and grants nothing. Owned by its object; main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/events/BaseEvent.h"
#include "core/observer/EComponent.h"
#include "core/singletons/Ref.h"
#include "engine/core/Boxed.h"
#include "flow/SceneResult.h"
#include "presentation/AStopper.h"

namespace flow {

// The slot of a start pack's element 0, filled by the module that hears the start.
using SceneModuleSlot = Selvane::Ref<Selvane::EComponent*>;

class ASceneModule : public Selvane::EComponent {
public:
    // (granted, amount, plain): plain is set when the claim had no multiplier and nothing more is
    // to be shown.
    using ClaimRewardCallback = std::function<void(bool granted, std::int64_t amount, bool plain)>;
    using Arguments = std::vector<engine::Boxed>;

    // Claims the level's reward with the multiplier; the callback may come at once or later.
    virtual void ClaimReward(float multiplier, ClaimRewardCallback onEnd);

    // Subclasses that override these call the base first.
    void OnEnable() override;
    void OnDisable() override;

    // The start's arguments after the slot (and a leading text) were taken off.
    virtual void BeginScene(const Arguments& args) = 0;

    void FinishScene() { FinishScene(SceneResult::Pass); }
    void FinishScene(SceneResult result);
    // The stopper travels as an engine::Handle<presentation::AStopper>.
    void FinishScene(SceneResult result, presentation::AStopper& stopper);
    void FinishScene(SceneResult result, const Arguments& parameters);

    // The global scene-start listener. A pack of another shape is a cast error for the stream,
    // raised before anything is touched.
    void OnSceneStartEvent(const Selvane::BaseEvent& event);

protected:
    ASceneModule() = default;
    ASceneModule(const ASceneModule& other) : Selvane::EComponent(other) {}

private:
    void PostFinish(Arguments parameters);
};

} // namespace flow
