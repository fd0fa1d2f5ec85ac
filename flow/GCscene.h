#pragma once
// GCscene: the scene module of the memory-cleaning scene played between two levels. While
// enabled its spinner turns clockwise by 1 degree every 0.01 s; on the scene's start it releases
// the resources nobody holds and, once that unload has completed, finishes with Pass. Disabling
// it stops the spinner. Owned by its object; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "flow/ASceneModule.h"

namespace flow {

class GCscene final : public engine::ComponentOf<GCscene, ASceneModule> {
public:
    GCscene() = default;
    GCscene(const GCscene&) = default;

    void SetSpinner(engine::Transform* spinner) { m_spinner = engine::Handle<engine::Transform>(spinner); }
    engine::Transform* Spinner() const { return m_spinner.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void BeginScene(const Arguments& args) override;

private:
    engine::Handle<engine::Transform> m_spinner;
};

} // namespace flow
