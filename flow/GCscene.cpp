/*
 * Ties an endless spinner tween to the time the module is enabled, and holds back the scene's end
 * until the asset unload reports completion.
 */
#include "flow/GCscene.h"

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace flow {

void GCscene::OnEnable() {
    ASceneModule::OnEnable();
    if (engine::Transform* spinner = m_spinner.Get())
        engine::TweenLocalEulerAngles(*spinner, engine::Vector3(0.0f, 0.0f, -1.0f), 0.01f)
            .SetLoops(-1, engine::LoopType::Incremental);
}

void GCscene::OnDisable() {
    ASceneModule::OnDisable();
    // The tween loops forever, so it is killed by the spinner's id; without completing, the angle
    // stays where it was.
    if (engine::Transform* spinner = m_spinner.Get())
        engine::TweenSystem::Of(engine()).Kill(engine::TweenId(*spinner), /*complete=*/false);
}

void GCscene::BeginScene(const Arguments&) {
    // Nothing to collect by hand here: the unload releases every cached resource nobody holds.
    auto unload = engine().System<engine::SceneManager>().UnloadUnusedAssets();
    // The unload may complete after this module is gone, so the callback holds a handle.
    engine::Handle<GCscene> self(this);
    unload->OnCompleted([self] {
        if (GCscene* module = self.Get())
            module->FinishScene(SceneResult::Pass);
    });
}

} // namespace flow
