/*
 * Keeps a renderer's material list and tracks whether the first entry is shared or the renderer's
 * own. Assigning shared materials clears m_ownsFirst; material() then copies the first entry once
 * and returns that copy on later calls. While m_ownsFirst is set, the list has a non-null first
 * entry, which material() relies on.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) {
    m_materials.push_back(std::move(material));
}

// A copy shares the materials, its own instance included, until it asks for its own.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf(other), m_materials(other.m_materials), m_ownsFirst(false) {}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // The result is a reference, so an empty list needs a null pointer that outlives the call.
    static const std::shared_ptr<Material> none;
    return m_materials.empty() ? none : m_materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty())
        m_materials.push_back(std::move(material));
    else
        m_materials.front() = std::move(material);
    m_ownsFirst = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownsFirst = false;
}

Material& MeshRenderer::material() {
    if (!m_ownsFirst) {
        std::shared_ptr<Material> own = sharedMaterial() ? sharedMaterial()->CreateInstance()
                                                         : std::make_shared<Material>("Default-Material");
        if (m_materials.empty())
            m_materials.push_back(std::move(own));
        else
            m_materials.front() = std::move(own);
        m_ownsFirst = true;
    }
    return *m_materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // A null material leaves the flag false, so the next material() builds a default one instead
    // of dereferencing null.
    m_ownsFirst = m_materials.front() != nullptr;
}

} // namespace engine
