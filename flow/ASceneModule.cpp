/*
 * Connects a scene module to the global event stream while it is enabled. On the scene-start event
 * the module puts itself into the slot the sender supplied, posts an optional leading text and
 * begins the scene with the remaining arguments. Each way of finishing packs the result, alone or
 * with one more item, into a single finish event.
 */
#include "flow/ASceneModule.h"

#include <string>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Handle.h"
#include "engine/text/Invariant.h"

namespace flow {

namespace {

using Selvane::StreamEventType;
using Stream = Selvane::GameStream<StreamEventType>;

// Built anew for adding and for removing, so removal relies on listeners with the same object and
// method comparing equal.
Selvane::EventCallback StartListener(ASceneModule* module) {
    return engine::MakeListener(module, &ASceneModule::OnSceneStartEvent);
}

} // namespace

void ASceneModule::ClaimReward(float multiplier, ClaimRewardCallback) {
    if (engine().IsDebugBuild())
        engine::Log::Info("This scene has no reward to claim; multiplier " +
                          engine::Invariant::ToText(multiplier));
}

void ASceneModule::OnEnable() {
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart, StartListener(this));
}

void ASceneModule::OnDisable() {
    Stream::RemoveEventListener(StreamEventType::Global_OnSceneStart, StartListener(this));
}

void ASceneModule::OnSceneStartEvent(const Selvane::BaseEvent& event) {
    const Selvane::StreamEvent& start = Selvane::AsStreamEvent(event);
    // The enum type is tested first, so the value is read only as the type it holds.
    if (!start.Type().Is<StreamEventType>() ||
        start.Type().As<StreamEventType>() != StreamEventType::Global_OnSceneStart)
        return;
    const auto& pack = engine::As<Selvane::Pack>(start.Data());
    const auto& slot = pack.At<SceneModuleSlot>(0);
    // The slot is filled before any scene code runs, so the sender has the module by then.
    slot.SetValue(this);

    // Element 0 is the slot. After it, "abc", 5 posts "abc" and begins the scene with 5; a lone 5
    // posts nothing and is passed on.
    Arguments args(pack.Parameters->begin() + 1, pack.Parameters->end());
    if (!args.empty()) {
        if (const auto* text = engine::TryAs<std::string>(args.front())) {
            // Copied, because the erase below destroys the string that the pointer refers to.
            const std::string message = *text;
            args.erase(args.begin());
            DispatchEvent(Selvane::ERespond(StreamEventType::PostData, message));
        }
    }
    BeginScene(args);
}

void ASceneModule::FinishScene(SceneResult result) {
    PostFinish({result});
}

void ASceneModule::FinishScene(SceneResult result, presentation::AStopper& stopper) {
    PostFinish({result, engine::Handle<presentation::AStopper>(&stopper)});
}

void ASceneModule::FinishScene(SceneResult result, const Arguments& parameters) {
    // The parameters travel as one nested pack in second place, so the result stays first.
    PostFinish({result, Selvane::Pack(parameters)});
}

void ASceneModule::PostFinish(Arguments parameters) {
    DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, Selvane::Pack(std::move(parameters))));
}

} // namespace flow
