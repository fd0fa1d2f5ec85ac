#pragma once
// Material: a named set of colour properties ("_Color", "_EmissionColor" ...) set by name, with a
// record of every set in order. Renderers share materials through shared_ptr; a renderer's own
// instance is a copy made on first request (MeshRenderer::material()). Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    struct ColorSet {
        std::string property;
        Color value;
    };

    Material() = default;
    explicit Material(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void SetColor(const std::string& property, const Color& value);
    // The property's colour; a property never set reads as clear (0, 0, 0, 0).
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return m_colors.contains(property); }
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(const Color& value) { SetColor("_Color", value); }

    // Every SetColor on this material, oldest first (a copy starts with an empty record).
    const std::vector<ColorSet>& ColorSets() const { return m_sets; }

    // A separate material with the same name (plus " (Instance)") and property values.
    std::shared_ptr<Material> CreateInstance() const;

private:
    std::string m_name;
    std::map<std::string, Color, std::less<>> m_colors;
    std::vector<ColorSet> m_sets;
};

} // namespace engine
