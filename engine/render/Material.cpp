/*
 * Stores colours by property name and logs each set in call order.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetColor(const std::string& property, const Color& value) {
    m_colors[property] = value;
    // Repeated sets add entries here, while the map keeps the latest value.
    m_sets.push_back(ColorSet{property, value});
}

Color Material::GetColor(const std::string& property) const {
    auto found = m_colors.find(property);
    return found == m_colors.end() ? Color(0.0f, 0.0f, 0.0f, 0.0f) : found->second;
}

std::shared_ptr<Material> Material::CreateInstance() const {
    auto instance = std::make_shared<Material>(m_name + " (Instance)");
    // The set log is not carried over.
    instance->m_colors = m_colors;
    return instance;
}

} // namespace engine
