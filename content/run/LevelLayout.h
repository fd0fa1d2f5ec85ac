#pragma once
// LevelLayout: the plain-data description a level template is built from: its track sections
// (control points in level space and the lane half-width, 0 for a section the runners cross
// without turning or steering) and the templates placed along them, either at a level-space
// position or at a place on a section (distance from its start and sideways offset, turned with
// the track). A moving obstacle may be given its own shuttle ends. Read from
// content/data/Levels/<name>.json; BuildLevelTemplate checks the sizes and numbers (a bad layout
// raises engine::JsonError) and turns it into a template whose root carries the
// LevelManagerObject. Main thread only for the building.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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

// A place on the track: `Distance` world units along section `Section` (0-based) from its start,
// `Offset` units to the right of its centre line.
struct LevelTrackPlace {
    std::int32_t Section = 0;
    float Distance = 0.0f;
    float Offset = 0.0f;

    ENGINE_JSON_DECLARE_RECORD(LevelTrackPlace)
};

// The two ends, in the obstacle's own space, between which a moving obstacle shuttles its part.
struct LevelShuttle {
    std::array<float, 3> Start{0.0f, 0.0f, 0.0f};
    std::array<float, 3> End{0.0f, 0.0f, 0.0f};

    ENGINE_JSON_DECLARE_RECORD(LevelShuttle)
};

struct LevelItem {
    // Resource path of the template placed here.
    std::string Template;
    // Level-space position, used when no track place is given.
    std::array<float, 3> Position{0.0f, 0.0f, 0.0f};
    std::optional<LevelTrackPlace> Track;
    std::optional<LevelShuttle> Shuttle;

    ENGINE_JSON_DECLARE_RECORD(LevelItem)
};

struct LevelLayout {
    std::string Name;
    std::vector<LevelSection> Sections;
    std::vector<LevelItem> Items;

    ENGINE_JSON_DECLARE_RECORD(LevelLayout)
};

// The bounds a layout is held to before anything is built.
inline constexpr std::size_t kMaxLevelSections = 64;
inline constexpr std::size_t kMaxSectionPoints = 256;
inline constexpr std::size_t kMaxLevelItems = 65536;
inline constexpr float kMaxLevelCoordinate = 1000000.0f;
inline constexpr float kMaxLaneHalfWidth = 100.0f;

// Raises engine::JsonError when the layout is past a bound: no track section, too many sections,
// points or items, a coordinate or width that is not a finite number in range, a negative width,
// a section with fewer than two points, or a track place on a section the layout does not have.
void CheckLevelLayout(const LevelLayout& layout);

// A level template: the root (named after the layout) with a LevelManagerObject whose sections
// are the layout's splines, one child per section, then one copy of each item's template.
// The layout is checked first (CheckLevelLayout). An item whose template is missing is logged
// and left out; a shuttle on an item that is no moving obstacle is logged and ignored.
std::unique_ptr<engine::GameObject> BuildLevelTemplate(engine::Engine& engine, const LevelLayout& layout);

} // namespace content
