#pragma once
// MeshRenderer: draws a mesh with a list of materials (headless: keeps them for tests to read).
// sharedMaterial(s) are shared with other renderers; material() gives this renderer its own copy
// of the first material, made once on first request, so colour changes stay local. An
// Instantiate copy shares the original's materials until it asks for its own. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material);
    MeshRenderer(const MeshRenderer& other);

    // The first material as assigned (may be null).
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own instance of the first material (an empty material when none is set).
    Material& material();
    // Replaces the first material and takes it as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    bool m_ownsFirst = false;
};

} // namespace engine
