#pragma once
// XPlatform: a marker standing on an end-game platform's track: a plate with a label and a
// hidden mesh that it reveals once, when the leader (a body carrying IGateUser) enters its
// trigger volume; its own collider is switched off then. Lives with its platform; main thread.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/object/Component.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"

namespace run {

class XPlatform final : public engine::ComponentOf<XPlatform> {
public:
    XPlatform() = default;

    engine::MeshRenderer* MeshRenderer() const { return m_meshRenderer.Get(); }
    void SetMeshRenderer(engine::MeshRenderer* renderer) { m_meshRenderer = renderer; }
    engine::WorldText* Label() const { return m_tField.Get(); }
    void SetLabel(engine::WorldText* label) { m_tField = label; }

    // Label = prefix + value, both colour properties of the mesh's own material = colour, mesh hidden.
    void Init(std::int32_t value, const engine::Color& color);
    void SetColor(const engine::Color& color);

    void OnTriggerEnter(engine::Collider& other) override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(m_meshRenderer);
        visitor.Visit(m_tField);
    }

private:
    engine::Handle<engine::MeshRenderer> m_meshRenderer;
    engine::Handle<engine::WorldText> m_tField;
};

} // namespace run
