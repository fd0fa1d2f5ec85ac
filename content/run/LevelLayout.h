#pragma once
// LevelLayout: the plain-data description a level template is built from: its track sections
// (control points in level space and the lane half-width) and the templates placed along them.
// Read from content/data/Levels/<name>.json; BuildLevelTemplate turns it into a template whose root
// carries the LevelManagerObject. Main thread only for the building.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

struct LevelSection {
    std::vector<std::array<float, 3>> Points;
    float DeltaDeviation = 2.5f;

    ENGINE_JSON_DECLARE_RECORD(LevelSection)
};

struct LevelItem {
    // Resource path of the template placed here.
    std::string Template;
    std::array<float, 3> Position{0.0f, 0.0f, 0.0f};

    ENGINE_JSON_DECLARE_RECORD(LevelItem)
};

struct LevelLayout {
    std::string Name;
    std::vector<LevelSection> Sections;
    std::vector<LevelItem> Items;

    ENGINE_JSON_DECLARE_RECORD(LevelLayout)
};

// A level template: the root (named after the layout) with a LevelManagerObject whose sections
// are the layout's splines, one child per section, then one copy of each item's template.
// An item whose template is missing is logged and left out.
std::unique_ptr<engine::GameObject> BuildLevelTemplate(engine::Engine& engine, const LevelLayout& layout);

} // namespace content
